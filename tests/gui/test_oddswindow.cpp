// The forecast odds window through the main window's command on the demo day: it opens with
// its menu item, every full refresh fills it for the selected race, and it closes again.
#include "display/mdiOddsState.h"
#include "engine/figures.h"
#include "common/format.h"
#include "mainwindow_fixture.h"

#include <QLabel>
#include <QMdiSubWindow>

TEST_F(MainWindowTest, OddsWindowFollowsTheRaceAndClosesWithItsMenuItem)
{
    LoadDemoStadium();
    window->model().SelectRace(1);
    QAction* odds = window->action(QStringLiteral("mnuOdds"));
    ASSERT_TRUE(odds);
    EXPECT_TRUE(odds->isEnabled());
    odds->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(window->oddsWindow());
    EXPECT_TRUE(odds->isChecked());
    QMdiSubWindow* sub = window->subWindowOf(window->oddsWindow());
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("予想オッズ"));
    EXPECT_EQ(sub->y(), 0);

    Engine& e = app->engine;
    const mdiOddsState& s = app->windows.odds;
    auto expectRace = [&](int raceNo) {
        SCOPED_TRACE(raceNo);
        const RaceFigures f = RaceFiguresGet(e, raceNo);
        EXPECT_EQ(window->oddsWindow()->raceLabel()->text(),
                  s.lblRaceNo.Caption);
        EXPECT_TRUE(s.lblRaceNo.Caption.endsWith(QStringLiteral("Ｒ  ２連単")));
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(s.grdOdds[size_t(k - 1)].CellValue(0, 1), e.Bangumi.SensyuName(raceNo, k));
            const int other = k == 1 ? 2 : 1; // row 1: the lowest other boat
            EXPECT_EQ(s.grdOdds[size_t(k - 1)].CellValue(1, 1),
                      Format(f.ForecastOdds[size_t(k)][size_t(other)], QStringLiteral("0.0")));
        }
    };
    expectRace(1);
    EXPECT_EQ(s.lblRaceNo.Caption, QStringLiteral("１Ｒ  ２連単"));
    window->model().SelectRace(7);
    expectRace(7);
    EXPECT_EQ(s.lblRaceNo.Caption, QStringLiteral("７Ｒ  ２連単"));

    const QString target = qEnvironmentVariable("QUORVEL_SCREENSHOT");
    if (!target.isEmpty())
        window->oddsWindow()->grab().save(QString(target).replace(QStringLiteral(".png"), QStringLiteral("-odds.png")));

    odds->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(window->oddsWindow());
    EXPECT_FALSE(odds->isChecked());
    EXPECT_FALSE(s.Loaded());
    // Closed, the refresh leaves it closed; opened again it shows the selected race at once.
    window->model().SelectRace(3);
    EXPECT_FALSE(window->oddsWindow());
    odds->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(window->oddsWindow());
    expectRace(3);
}
