#pragma once
// The stadium data window ("ボートレース場データ"): the course statistics of the loaded stadium,
// its descriptive texts, the link to its page and the picture of its water surface, fetched in
// the background and shown at 85 %. Filled once, when it opens.
#include "display/kyoteijyodata.h"
#include "platform/fetcher.h"

#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>

class GridView;
class QTimer;

// The link: black, blue and underlined under the mouse, red while pressed; a release over it
// opens the address.
class HyperlinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit HyperlinkLabel(QWidget* parent = nullptr);
    std::function<void(const QString& address)> open;
    QColor color() const { return color_; }
    bool underlined() const { return font().underline(); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setLook(const QColor& color, bool underline);
    QColor color_;
    QTimer* hover_;
};

class mdiKyoteijyoData : public QWidget {
    Q_OBJECT
public:
    // `kdataCourse` are the place rates the forecast read for stadium `code`; the texts come
    // from `kdataPath`. `openAddress` opens the link in the user's browser.
    mdiKyoteijyoData(const std::array<std::array<float, 4>, 7>& kdataCourse, const QString& kdataPath, int code,
                     std::function<void(const QString&)> openAddress, QWidget* parent = nullptr);
    ~mdiKyoteijyoData() override;

    mdiKyoteijyoDataState& state() { return state_; }
    GridView* view() const { return view_; }
    QLabel* jyoNameLabel() const { return lblJyoName_; }
    QLabel* textLabel() const { return lblText_; }
    HyperlinkLabel* hyperlink() const { return lblHyperlink_; }
    QLabel* map() const { return webMap_; }

Q_SIGNALS:
    // The map picture arrived and is shown (or could not be shown: the map is hidden).
    void mapSettled(bool shown);
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void mapAnswered(const FetchCompletion& answer);
    mdiKyoteijyoDataState state_;
    GridView* view_ = nullptr;
    QLabel* lblJyoName_ = nullptr;
    QLabel* lblText_ = nullptr;
    HyperlinkLabel* lblHyperlink_ = nullptr;
    QLabel* webMap_ = nullptr;
    std::unique_ptr<BackgroundFetcher> fetcher_;
};
