// The two record windows on a hand-made meeting (records) and on a real day with the fan
// handbook (figures per entry course).
#include "display/recorddisp.h"
#include "display/mdiResultState.h"
#include "engine/test_recommend_fixture.h"

#include <gtest/gtest.h>

using namespace rectest;

namespace {

// Collects the cells of one column from firstRow to lastRow inclusive.
QStringList column(const cGrid& g, int col, int firstRow, int lastRow)
{
    QStringList cells;
    for (int r = firstRow; r <= lastRow; ++r)
        cells << g.CellValue(r, col);
    return cells;
}

// TestEngine supplies e() and the program loaders. The record window state is only loaded by the
// test itself, or by RecordDisp.
class RecordDispTest : public ::testing::Test, public TestEngine {
protected:
    mdiRecordState w;

    // Race 1 with racers 9001..9006, race 2 with 9006..9001; the meeting in day `totalDay`.
    void load(int totalDay)
    {
        // In race 2 the numbers run backwards, so 9006 sits in frame 1 there and frame 6 in race
        // 1. The meeting holds records for days 1 to totalDay - 1, each stamped with its racer's
        // number; for example, totalDay 4 gives days 1 to 3.
        ProgramSpec spec;
        spec.totalDay = totalDay;
        QVector<EntrySpec> r1, r2;
        for (int f = 1; f <= 6; ++f) {
            EntrySpec a;
            a.no = QString::number(9000 + f);
            r1 << a;
            a.no = QString::number(9007 - f);
            r2 << a;
        }
        spec.races = {r1, r2};
        ASSERT_TRUE(LoadHandMade(spec));
        e().Meeting.Reset(e().Bangumi.ParticipationNumbers(), totalDay - 1);
        for (int i = 1; i <= e().Bangumi.ParticipationNumbers(); ++i)
            for (int d = 1; d < totalDay; ++d)
                e().Meeting.Record(i, d)->SensyuNo = e().Bangumi.ParticipationSenyuNo(i);
    }
};

TEST_F(RecordDispTest, TitlesAreTwoLinesAndOddDaysAreColoured)
{
    w.Load();
    const cGrid& g = w.grdRecord;
    EXPECT_EQ(g.CellValue(0, 0), QStringLiteral(" 選 手 名 "));
    EXPECT_EQ(g.CellValue(0, 2), QStringLiteral("1日\r\n①"));
    EXPECT_EQ(g.CellValue(0, 3), QStringLiteral(" 　\r\n②"));
    EXPECT_EQ(g.CellValue(0, 13), QStringLiteral(" 　\r\n②"));
    // Columns 2 to 13 are two per day: c / 2 maps 2 and 3 to day 1 and 12 and 13 to day 6. Row 5
    // serves as a sample.
    for (int c = 2; c < 14; ++c) {
        const int day = c / 2;
        EXPECT_EQ(g.CellBackColor(5, c) == mdiRecordState::kOddDayBackColor, day % 2 == 1) << c;
    }
}

TEST_F(RecordDispTest, FirstDayWritesNamesTitlesAndColoursOnly)
{
    // With totalDay 1 there are no earlier days, so the grid has only the fixed texts.
    load(1);
    RecordDisp(e(), w, 1);
    const cGrid& g = w.grdRecord;
    for (int f = 1; f <= 6; ++f) {
        // Each frame takes three rows starting at 3f - 2: frame 1 uses rows 1 to 3, frame 6 rows
        // 16 to 18.
        const int top = 3 * f - 2;
        EXPECT_EQ(g.CellValue(top, 0), e().Bangumi.SensyuName(1, f));
        EXPECT_EQ(g.CellBackColor(top, 0), mdiResultState::FrameBackColor(f));
        EXPECT_EQ(g.CellForeColor(top, 0), mdiResultState::FrameForeColor(f));
        EXPECT_EQ(column(g, 1, top, top + 2), QStringList({"着順", "ST", "進入"}));
        EXPECT_EQ(column(g, 0, top + 1, top + 2), QStringList({"", ""}));
        for (int c = 2; c < 14; ++c)
            EXPECT_EQ(column(g, c, top, top + 2), QStringList({"", "", ""})) << f << " " << c;
    }
}

TEST_F(RecordDispTest, DaysGoToTheirColumnsAndARaceShownBeforeLeavesNothing)
{
    load(4);
    Engine& en = e();
    // Each day's record fills that day's two columns: first and second finish, the two STs, then
    // the two courses. The results below show this layout, with day 1 at columns 2 and 3. An empty
    // second finish leaves the second column blank. The average shows as ST to two decimals and
    // the second figure to one.
    const int a = en.Bangumi.SensyuNoToIndex(QStringLiteral("9001"));
    *en.Meeting.Record(a, 1) = {QStringLiteral("9001"), QStringLiteral("1"), QStringLiteral("4"), 0.12f, 0.2f, 1, 3};
    *en.Meeting.Record(a, 2) = {QStringLiteral("9001"), QStringLiteral("F"), QString(), -0.01f, 0, 2, 0};
    *en.Meeting.Average(a) = {0.103f, 2.0f};
    const int b = en.Bangumi.SensyuNoToIndex(QStringLiteral("9006"));
    *en.Meeting.Record(b, 2) = {QStringLiteral("9006"), QStringLiteral("2"), QStringLiteral("1"), 0.15f, 0.08f, 6, 5};
    *en.Meeting.Record(b, 3) = {QStringLiteral("9006"), QStringLiteral("3"), QString(), 0.2f, 0, 4, 0};
    *en.Meeting.Average(b) = {0.143f, 5.0f};

    RecordDisp(en, w, 2); // 9006 in frame 1: both races of day 2, one of day 3
    const cGrid& g = w.grdRecord;
    EXPECT_EQ(column(g, 0, 1, 3), QStringList({en.Bangumi.SensyuName(2, 1), "0.14", "5.0"}));
    EXPECT_EQ(column(g, 4, 1, 3), QStringList({"2", "0.15", "6"}));
    EXPECT_EQ(column(g, 5, 1, 3), QStringList({"1", "0.08", "5"}));
    EXPECT_EQ(column(g, 6, 1, 3), QStringList({"3", "0.20", "4"}));
    EXPECT_EQ(column(g, 7, 1, 3), QStringList({"", "", ""}));
    EXPECT_EQ(column(g, 2, 1, 3), QStringList({"", "", ""})); // did not ride on day 1

    // Columns 5 and 6 were filled by race 2 but must now be blank, so every cell of the grid is
    // rewritten on each display.
    RecordDisp(en, w, 1); // 9001 in frame 1: once on day 2
    EXPECT_EQ(column(g, 0, 1, 3), QStringList({en.Bangumi.SensyuName(1, 1), "0.10", "2.0"}));
    EXPECT_EQ(column(g, 2, 1, 3), QStringList({"1", "0.12", "1"}));
    EXPECT_EQ(column(g, 3, 1, 3), QStringList({"4", "0.20", "3"}));
    EXPECT_EQ(column(g, 4, 1, 3), QStringList({"F", "-0.01", "2"}));
    EXPECT_EQ(column(g, 5, 1, 3), QStringList({"", "", ""}));
    EXPECT_EQ(column(g, 6, 1, 3), QStringList({"", "", ""}));
    // 9006 now in frame 6: its averages moved with it.
    EXPECT_EQ(column(g, 0, 17, 18), QStringList({"0.14", "5.0"}));
    EXPECT_EQ(column(g, 4, 16, 18), QStringList({"2", "0.15", "6"}));
}

// Unload drops the drawing surface. The next RecordDisp loads the window again with its 14 columns
// and fixed texts.
TEST_F(RecordDispTest, ClosingReleasesTheGridAndTheNextDispLoadsItAgain)
{
    load(2);
    RecordDisp(e(), w, 1);
    w.Unload();
    EXPECT_FALSE(w.Loaded());
    EXPECT_EQ(w.grdRecord.Surface(), nullptr);
    RecordDisp(e(), w, 1);
    EXPECT_EQ(w.grdRecord.Cols(), 14);
    EXPECT_EQ(w.grdRecord.CellValue(1, 1), QStringLiteral("着順"));
}

class RecordByCourseTest : public ::testing::Test, public TestEngine {
protected:
    mdiRecordByCourseState w;
};

// Rows 1 to 8 carry the eight figures and columns 1 to 6 the courses. Rows 3, 5 and 8 are compared
// with the racer file. someStarts makes sure the file really held starts, so the comparison is not
// all zeros.
TEST_F(RecordByCourseTest, EightFiguresPerCourseFromTheRacerFile)
{
    ASSERT_TRUE(LoadProgram(RealData(QStringLiteral("program/B240102.TXT")), QStringLiteral("24")));
    RecordByCourseDisp(e(), w, 1);
    const cSensyuFile& s = e().Sensyu;
    bool someStarts = false;
    for (int f = 1; f <= 6; ++f) {
        const cGrid& g = w.grdCourse[size_t(f - 1)];
        const QString no = e().Bangumi.SensyuNo(1, f);
        EXPECT_EQ(g.CellValue(0, 0), e().Bangumi.SensyuName(1, f));
        EXPECT_EQ(column(g, 0, 1, 8),
                  QStringList({"ＳＴ", "Ｓ発順", "回数", "２連率", "３連率", "１着", "２着", "３着"}));
        EXPECT_EQ(g.CellValue(0, 1), QStringLiteral(" 1ｺｰｽ "));
        for (int c = 1; c <= 6; ++c) {
            EXPECT_EQ(g.CellValue(3, c), QString::number(s.CourseSyussoTimes(no, c)));
            EXPECT_EQ(g.CellValue(5, c), QString::number(s.CourseRentairitu3(no, c), 'f', 2));
            EXPECT_EQ(g.CellValue(8, c), QString::number(s.Course3FinishTimes(no, c)));
            someStarts = someStarts || s.CourseSyussoTimes(no, c) > 0;
        }
    }
    EXPECT_TRUE(someStarts);
}

// Frame 6 is grid index 5 and course 6 is column 6. The zeros follow each row's format: two
// decimals for ST and the rates, one for the start order, none for counts.
TEST_F(RecordByCourseTest, ARacerMissingFromTheFileShowsZeros)
{
    ProgramSpec spec;
    spec.races = {QVector<EntrySpec>(6)}; // 9991 is not in the handbook
    ASSERT_TRUE(LoadHandMade(spec));
    RecordByCourseDisp(e(), w, 1);
    const cGrid& g = w.grdCourse[5];
    EXPECT_EQ(column(g, 6, 1, 8), QStringList({"0.00", "0.0", "0", "0.00", "0.00", "0", "0", "0"}));
}

} // namespace
