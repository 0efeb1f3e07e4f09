#pragma once
// The two record windows: the meeting records ("今節の成績一覧") and the records by entry
// course ("進入コース別成績一覧"). Each renders its state in RaceWindows, which RecordDisp /
// RecordByCourseDisp fill; closing a window releases its grids.
#include <QWidget>

class mdiRecordState;
class mdiRecordByCourseState;
struct Engine;
class GridView;
class QGroupBox;

class mdiRecordWindow : public QWidget {
    Q_OBJECT
public:
    mdiRecordWindow(const Engine& engine, mdiRecordState& state, QWidget* parent = nullptr);
    ~mdiRecordWindow() override;

    void RecordDisp(int raceNo);
    GridView* view() const { return view_; }

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    const Engine& engine_;
    mdiRecordState& state_;
    GridView* view_ = nullptr;
};

class mdiRecordByCourseWindow : public QWidget {
    Q_OBJECT
public:
    mdiRecordByCourseWindow(const Engine& engine, mdiRecordByCourseState& state, QWidget* parent = nullptr);
    ~mdiRecordByCourseWindow() override;

    void RecordByCourseDisp(int raceNo);
    GridView* view(int index) const { return views_[index]; }

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    const Engine& engine_;
    mdiRecordByCourseState& state_;
    GridView* views_[6] = {};
    QGroupBox* frames_[6] = {};
};
