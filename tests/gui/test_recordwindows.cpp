// The record windows through the main window's commands on the demo day (大村, day 4 of its
// meeting): they open with their menu items, follow the selected race and close again.
#include "display/mdiRecordState.h"
#include "gui/windows/gridview.h"
#include "mainwindow_fixture.h"

TEST_F(MainWindowTest, RecordWindowsOpenFollowTheRaceAndCloseWithTheirMenuItems)
{
    LoadDemoStadium();
    window->model().SelectRace(1);
    QAction* records = window->action(QStringLiteral("mnuRecords"));
    QAction* byCourse = window->action(QStringLiteral("mnuRecordByCourse"));
    ASSERT_TRUE(records && byCourse);
    records->trigger();
    byCourse->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(window->recordWindow() && window->recordByCourseWindow());
    EXPECT_TRUE(records->isChecked());
    EXPECT_TRUE(byCourse->isChecked());
    EXPECT_EQ(window->subWindowOf(window->recordWindow())->windowTitle(), QStringLiteral("今節の成績一覧"));
    EXPECT_EQ(window->subWindowOf(window->recordWindow())->pos(), QPoint(0, 0));

    const Engine& e = app->engine;
    const cGrid& g = app->windows.record.grdRecord;
    const cGrid& c = app->windows.recordByCourse.grdCourse[0];
    EXPECT_EQ(g.CellValue(1, 0), e.Bangumi.SensyuName(1, 1));
    EXPECT_EQ(c.CellValue(0, 0), e.Bangumi.SensyuName(1, 1));
    window->model().SelectRace(2);
    EXPECT_EQ(g.CellValue(1, 0), e.Bangumi.SensyuName(2, 1));
    EXPECT_EQ(c.CellValue(0, 0), e.Bangumi.SensyuName(2, 1));
    // Day 4: the earlier days carry results for the racers who rode.
    bool anyResult = false;
    for (int f = 1; f <= 6; ++f)
        for (int col = 2; col <= 7; ++col)
            anyResult = anyResult || !g.CellValue(3 * f - 2, col).isEmpty();
    EXPECT_TRUE(anyResult);

    const QString target = qEnvironmentVariable("QUORVEL_SCREENSHOT");
    if (!target.isEmpty()) {
        window->resize(1600, 900);
        QApplication::processEvents();
        window->recordWindow()->grab().save(QString(target).replace(QStringLiteral(".png"), QStringLiteral("-records.png")));
        window->recordByCourseWindow()->grab().save(
            QString(target).replace(QStringLiteral(".png"), QStringLiteral("-bycourse.png")));
    }

    records->trigger();
    byCourse->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(window->recordWindow());
    EXPECT_FALSE(records->isChecked());
    EXPECT_FALSE(byCourse->isChecked());
    EXPECT_FALSE(app->windows.record.Loaded());
    // Open again: a fresh grid with the selected race.
    records->trigger();
    QApplication::processEvents();
    EXPECT_EQ(app->windows.record.grdRecord.CellValue(1, 0), e.Bangumi.SensyuName(2, 1));
}
