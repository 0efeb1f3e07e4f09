#pragma once
// The racers' comments window ("選手コメント"): the six racers of the race with their photos,
// placing rates and comments. The page and the photos are fetched in the background when the
// window opens; until the page answers the window says "しばらくお待ちください！". The full
// refresh closes the window whenever a race is selected.
#include "app/commentwindow.h"
#include "platform/pagecache.h"

#include <QWidget>
#include <array>
#include <memory>

struct Engine;
class WebSites;
class BackgroundFetcher;
class QLabel;

class mdiComment : public QWidget {
    Q_OBJECT
public:
    static const QString kCaption; // "選手コメント"

    // Opens on race `raceNo` and starts fetching (GetWebComment). `fetch` replaces the transfer
    // (tests); by default the pages come over HTTP, photos from the page cache when the network
    // fails.
    mdiComment(const Engine& engine, const WebSites& sites, int raceNo, FetchFunction fetch = {},
               QWidget* parent = nullptr);
    ~mdiComment() override;

    const CommentWindowModel& model() const { return model_; }
    int Pending() const;

    // Controls by boat 1..6, for rendering checks.
    QLabel* lblNo(int boat) const { return lblNo_[size_t(boat)]; }
    QLabel* lblName(int boat) const { return lblName_[size_t(boat)]; }
    QLabel* lblRentanritu(int boat) const { return lblRentanritu_[size_t(boat)]; }
    QLabel* picPicture(int boat) const { return picPicture_[size_t(boat)]; }
    QLabel* lblComment(int boat) const { return lblComment_[size_t(boat)]; }
    QLabel* picMessage() const { return picMessage_; }

Q_SIGNALS:
    void updated(); // an answer changed what the window shows

private:
    void GetWebComment();
    void apply(const FetchCompletion& c);
    void render();
    void drawPicture(int boat);

    const Engine& engine_;
    CommentWindowModel model_;
    PageCache cache_;
    std::unique_ptr<BackgroundFetcher> fetcher_;
    std::array<QLabel*, 7> lblNo_{}, lblName_{}, lblRentanritu_{}, picPicture_{}, lblComment_{};
    QLabel* picMessage_ = nullptr;
};
