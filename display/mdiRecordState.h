#pragma once
// The two record windows as state: the meeting records ("今節の成績一覧", one grid of three
// rows per frame) and the records by entry course ("進入コース別成績一覧", one table per frame).
// RecordDisp and RecordByCourseDisp (recorddisp.h) fill them; the Qt windows render them.
#include "display/cGrid.h"
#include "display/windowstate.h"

#include <array>
#include <memory>

class mdiRecordState {
public:
    static inline const QString kCaption = QStringLiteral("今節の成績一覧");
    static constexpr int kCols = 14;
    static constexpr int kRows = 19;
    static constexpr ColorRef kOddDayBackColor = 0xFFFFC0;

    explicit mdiRecordState(SurfaceFactory factory = HeadlessSurfaceFactory());

    // The window load: the grid created with its titles and day colours.
    void Load();
    bool Loaded() const { return loaded_; }
    // The window closed: the grid released until the next load.
    void Unload();

    GridSurface& picRecords() { return *picRecords_; }
    cGrid grdRecord;

private:
    std::unique_ptr<GridSurface> picRecords_;
    bool loaded_ = false;
};

class mdiRecordByCourseState {
public:
    static inline const QString kCaption = QStringLiteral("進入コース別成績一覧");
    static constexpr int kCols = 7;
    static constexpr int kRows = 9;

    explicit mdiRecordByCourseState(SurfaceFactory factory = HeadlessSurfaceFactory());

    void Load();
    bool Loaded() const { return loaded_; }
    void Unload();

    // Frame f's table is index f - 1.
    GridSurface& picRecordByCourse(int index) { return *pics_[size_t(index)]; }
    std::array<cGrid, 6> grdCourse;

private:
    std::array<std::unique_ptr<GridSurface>, 6> pics_;
    bool loaded_ = false;
};
