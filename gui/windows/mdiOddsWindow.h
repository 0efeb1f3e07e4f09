#pragma once
// The forecast odds window ("予想オッズ"): the caption line and the six tables of its state in
// RaceWindows, which OddsDisp fills; closing the window releases its grids.
#include <QWidget>

class mdiOddsState;
struct Engine;
class GridView;
class QLabel;

class mdiOddsWindow : public QWidget {
    Q_OBJECT
public:
    mdiOddsWindow(Engine& engine, mdiOddsState& state, QWidget* parent = nullptr);
    ~mdiOddsWindow() override;

    // Raises like OddsDisp; the window shows what was written.
    void OddsDisp(int raceNo);
    GridView* view(int index) const { return views_[index]; }
    QLabel* raceLabel() const { return lblRaceNo_; }

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void render();

    Engine& engine_;
    mdiOddsState& state_;
    QLabel* lblRaceNo_ = nullptr;
    GridView* views_[6] = {};
};
