/*
 * Lays out the two record windows. mdiRecordState owns one surface and one grid: Load formats the
 * title row, splits each day title onto two lines, gives row 0 two text lines, shades the columns
 * of days 1, 3 and 5 and sizes the grid. mdiRecordByCourseState does the same for six course
 * tables, one per frame, with row titles written into column 0. Each Unload replaces its grids
 * with empty ones and clears the loaded flag, so Load has to run again before the grids are used.
 */
#include "display/mdiRecordState.h"

mdiRecordState::mdiRecordState(SurfaceFactory factory) : picRecords_(factory(QStringLiteral("picRecords"))) {}

void mdiRecordState::Load()
{
    cGrid& g = grdRecord;
    g.Init(*picRecords_, kCols, kRows, true, false);
    g.RefreshFlg(false);
    g.SetFont(QStringLiteral("ＭＳ Ｐゴシック"), 11, false, false);
    g.FormatString(QStringLiteral(" 選 手 名 |^区分|^1日①|^ 　②|^2日①|^ 　②|^3日①|^ 　②|^4日①|^ 　②|^5日①|^ 　②|"
                                  "^6日①|^ 　②"));
    // Day titles on two lines: "1日" over "①".
    for (int c = 2; c < kCols; ++c) {
        const QString t = g.CellValue(0, c);
        g.CellValue(0, c, t.left(2) + QStringLiteral("\r\n") + t.right(1));
    }
    g.AllTextLine(1);
    // Row 0 gets two text lines to fit the titles split above; every other row keeps one.
    g.RowTextLine(0, 2);
    // Day d spans columns 2d and 2d + 1, so days 1, 3 and 5 shade columns 2-3, 6-7 and 10-11.
    for (int day : {1, 3, 5})
        for (int c = 2 * day; c <= 2 * day + 1; ++c)
            g.ColBackColor(c, kOddDayBackColor);
    g.AutoReSize();
    g.Refresh(true);
    loaded_ = true;
}

void mdiRecordState::Unload()
{
    grdRecord = cGrid();
    loaded_ = false;
}

mdiRecordByCourseState::mdiRecordByCourseState(SurfaceFactory factory)
{
    for (int i = 0; i < 6; ++i)
        pics_[size_t(i)] = factory(QStringLiteral("picRecordByCourse%1").arg(i));
}

void mdiRecordByCourseState::Load()
{
    // Entry 0 stays empty because row 0 holds the format's column titles; the loop below starts at
    // row 1.
    static const QString titles[kRows] = {QString(),
                                          QStringLiteral("ＳＴ"),
                                          QStringLiteral("Ｓ発順"),
                                          QStringLiteral("回数"),
                                          QStringLiteral("２連率"),
                                          QStringLiteral("３連率"),
                                          QStringLiteral("１着"),
                                          QStringLiteral("２着"),
                                          QStringLiteral("３着")};
    for (int i = 0; i < 6; ++i) {
        cGrid& g = grdCourse[size_t(i)];
        g.Init(*pics_[size_t(i)], kCols, kRows, true, true);
        g.RefreshFlg(false);
        g.FormatString(QStringLiteral("^　　　　| 1ｺｰｽ | 2ｺｰｽ | 3ｺｰｽ | 4ｺｰｽ | 5ｺｰｽ | 6ｺｰｽ "));
        g.AllTextLine(1);
        for (int r = 1; r < kRows; ++r)
            g.CellValue(r, 0, titles[r]);
        g.AutoReSize();
        g.Refresh(true);
    }
    loaded_ = true;
}

void mdiRecordByCourseState::Unload()
{
    for (cGrid& g : grdCourse)
        g = cGrid();
    loaded_ = false;
}
