// The entry course editor's commands on the demo folder (大村, 6 January 2024): "Ok" makes the
// edited entry the race's entry and redoes tactics, course table, start diagram, user index
// and recommendation; "ｼｽﾃﾑ" only proposes the system's entry.
#include "app/appcontext.h"
#include "app/courseedit.h"
#include "app/selection.h"
#include "engine/mMermaid2.h"
#include "display/courseeditor.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Records the calls of the refresh that reach the windows, and what the course table showed
// when the user index display was asked for.
class RecordingContext : public AppContext {
public:
    using AppContext::AppContext;
    // Records the race number and, from the course table, the boat in course 1 (row is the course,
    // column 1 the boat) at the moment of the call. Then it runs the real display, so a test can
    // show that the table was redone before the user index.
    void ShowUserSisu(int raceNo) override
    {
        calls << QStringLiteral("user%1").arg(raceNo);
        courseTableAtUser = windows.raceCard.flexCourse.CellValue(1, 1);
        AppContext::ShowUserSisu(raceNo);
    }
    // Only recorded; its place in the calls marks the recommendation step.
    void FocusWindowShown(bool visible) override { calls << QStringLiteral("focus"); }
    QStringList calls;
    QString courseTableAtUser;
};

class CourseEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QDir demo(TestDataDir() + QStringLiteral("/../../demo"));
        for (const QString& name : demo.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(demo.filePath(name), tmp.filePath(name)));
        app = std::make_unique<RecordingContext>(tmp.path(), ui);
        app->Initialise(nullptr);
        app->windows.raceCard.Load(app->display.DispStyle);
        ASSERT_TRUE(LoadStadium(app->engine, 24, tmp.path()));
        ASSERT_EQ(ChooseRace(app->engine, app->windows, *app, kRace), kRace);
        ASSERT_TRUE(ui.messages.isEmpty());
        // Calls made while loading and choosing the race are cleared, so each test sees only those
        // of its own edit.
        app->calls.clear();
    }

    Engine& e() { return app->engine; }
    // Collects racer-grid columns 23 to 25 of rows 1 to 6; comparing them before and after shows
    // the edit leaves them as they were.
    QStringList marks()
    {
        QStringList m;
        for (int r = 1; r <= 6; ++r)
            for (int c = 23; c <= 25; ++c)
                m << app->windows.raceCard.flexSensyu.CellValue(r, c);
        return m;
    }

    static constexpr int kRace = 1;
    QTemporaryDir tmp;
    RecordingUi ui;
    std::unique_ptr<RecordingContext> app;
};

TEST_F(CourseEditTest, OkTakesTheDraggedEntryAndRedoesWhatDependsOnIt)
{
    // ExpectCourse is indexed by boat and gives a course; ExpectWaku is indexed by course and
    // gives a boat. Index 0 is not used.
    const std::array<int, 7> before = e().st.ExpectCourse;
    const int inside = e().st.ExpectWaku[1];
    // If boat 3 were already inside, the drag would change nothing.
    ASSERT_NE(inside, 3);
    const int course3 = before[3];
    const QStringList marksBefore = marks();

    CourseEditor ed;
    ed.Load(e().st.ExpectCourse);
    // Presses inside boat 3's row (course3 - 1, zero-based) and drops at the top, in row 1. Boat 3
    // takes course 1 and the boat that was inside takes course3.
    ASSERT_TRUE(ed.MouseDown(CourseEditor::PictureLeft() + 5, CourseEditor::RowTop(course3 - 1) + 5));
    ed.MouseMove(0, 5); // boat 3 up into row 1
    ed.MouseUp(0, 5);
    ApplyEditedCourses(app->engine, app->windows, *app, ed, kRace);

    EXPECT_EQ(e().st.ExpectCourse[3], 1);
    EXPECT_EQ(e().st.ExpectWaku[1], 3);
    EXPECT_EQ(e().st.ExpectCourse[size_t(inside)], course3);
    EXPECT_EQ(e().st.ExpectWaku[size_t(course3)], inside);
    // Only the two swapped boats change course.
    for (int f = 1; f <= 6; ++f) {
        if (f != 3 && f != inside) {
            EXPECT_EQ(e().st.ExpectCourse[size_t(f)], before[size_t(f)]) << f;
        }
    }

    // Course table and start diagram follow the new entry; the tactics are those of it.
    const cGrid& course = app->windows.raceCard.flexCourse;
    EXPECT_EQ(course.CellValue(1, 1), QStringLiteral("3"));
    EXPECT_EQ(course.CellValue(course3, 1), QString::number(inside));
    EXPECT_EQ(course.CellValue(1, 2), e().Bangumi.SensyuName(kRace, 3));
    EXPECT_EQ(app->windows.raceCard.picPool.imgBoat[3].Top, 1.5);
    const auto tactics = e().st.ExpectTactics;
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(course.CellValue(c, 11), tactics[size_t(c)]) << c;
    // Working the tactics out again gives the same values, so Ok already computed them for the new
    // entry.
    TacticsGet(e(), kRace);
    EXPECT_EQ(e().st.ExpectTactics, tactics);

    // The user index saw the new course table; the recommendation came after it.
    EXPECT_EQ(app->calls.value(0), QStringLiteral("user1"));
    EXPECT_EQ(app->courseTableAtUser, QStringLiteral("3"));
    EXPECT_TRUE(app->calls.mid(1).contains(QStringLiteral("focus")));
    EXPECT_EQ(marks(), marksBefore);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(CourseEditTest, FixedEntryThenOkGivesFrameOrderAndItsTactics)
{
    CourseEditor ed;
    ed.Load(e().st.ExpectCourse);
    ed.FixEntry();
    ApplyEditedCourses(app->engine, app->windows, *app, ed, kRace);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(e().st.ExpectCourse[size_t(i)], i);
        EXPECT_EQ(e().st.ExpectWaku[size_t(i)], i);
        EXPECT_EQ(app->windows.raceCard.flexCourse.CellValue(i, 1), QString::number(i));
    }
    const auto tactics = e().st.ExpectTactics;
    // Asked to keep the entry in force, the prediction returns frame order and leaves the tactics
    // as Ok set them.
    EXPECT_EQ(EntryCourseExpect(e(), kRace, true), QStringLiteral("123456"));
    EXPECT_EQ(e().st.ExpectTactics, tactics);
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(app->windows.raceCard.flexCourse.CellValue(c, 11), tactics[size_t(c)]) << c;
}

TEST_F(CourseEditTest, SystemProposesThePredictionWithoutTouchingTheEngine)
{
    // The user's entry in force: frame order.
    CourseEditor fixed;
    fixed.FixEntry();
    ApplyEditedCourses(app->engine, app->windows, *app, fixed, kRace);
    const EngineState st = e().st;

    CourseEditor ed;
    ed.Load(e().st.ExpectCourse);
    // The system's entry goes only into the editor; the engine fields are then compared one by
    // one.
    SystemCourses(e(), ed, kRace);
    EXPECT_EQ(e().st.ExpectCourse, st.ExpectCourse);
    EXPECT_EQ(e().st.ExpectWaku, st.ExpectWaku);
    EXPECT_EQ(e().st.ExpectTactics, st.ExpectTactics);
    EXPECT_EQ(e().st.CourseTarget, st.CourseTarget);

    EntryCourseExpect(e(), kRace, false);
    for (int f = 1; f <= 6; ++f)
        EXPECT_EQ(ed.EditCourse[size_t(f - 1)], e().st.ExpectCourse[size_t(f)] - 1) << f;
    EXPECT_NE(e().st.ExpectCourse, st.ExpectCourse) << "the demo race is predicted out of frame order";
}

} // namespace
