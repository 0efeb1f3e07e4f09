// Exhibition times typed or clocked from the main window: shown at once, and kept only for
// their race day.
#include "mainwindow_fixture.h"

#include "gui/windows/frmTTClock.h"

#include <QAction>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace {

void PressBoatKeys(QWidget* dialog, const QString& keys)
{
    for (QChar c : keys) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
        QApplication::sendEvent(dialog, &press);
    }
}

} // namespace

TEST_F(MainWindowTest, ClockedTimesFromTheMenuShowOnTheRaceCardAtOnce)
{
    LoadDemoStadium();
    // Each reading of the clock is 6.75 s after the one before.
    qint64 now = 0;
    window->stopwatchClock = [&now] { return now += 6750; };
    ui.yesNoAnswers.push_back(true);
    QTimer::singleShot(0, [] {
        auto* clock = qobject_cast<frmTTClock*>(QApplication::activeModalWidget());
        ASSERT_NE(clock, nullptr);
        PressBoatKeys(clock, QStringLiteral("112233445566"));
        clock->cmdClose()->click();
    });
    window->action(QStringLiteral("mnuTenjiTimeClock"))->trigger();

    ASSERT_FALSE(ui.shown.isEmpty());
    EXPECT_EQ(ui.shown.last().text, QStringLiteral("展示タイムを更新しますか。"));
    EXPECT_FLOAT_EQ(app->engine.st.UserTenjiTime.Get(3, 1, 24), 6.75f);
    for (int frame = 1; frame <= 6; ++frame)
        EXPECT_EQ(app->windows.raceCard.flexBangumi.CellValue(frame, 20), QStringLiteral("6.75")) << frame;
}

TEST_F(MainWindowTest, TypedTimesBelongToTheirRaceDay)
{
    LoadDemoStadium();
    // Typed on 大村 1R of 6 January.
    app->engine.st.UserTenjiTime.Set(1, 1, 24, 6.75f);
    window->model().SelectRace(1);
    ASSERT_EQ(app->windows.raceCard.flexBangumi.CellValue(1, 20), QStringLiteral("6.75"));

    // The same day opened again keeps them.
    QTemporaryDir downloads;
    const QString sameDay = downloads.filePath(QStringLiteral("b240106.lzh"));
    ASSERT_TRUE(QFile::copy(RealData(QStringLiteral("lzh/b240106.lzh")), sameDay));
    window->OpenProgramFile(sameDay);
    ASSERT_EQ(app->engine.Bangumi.RaceDate(), QStringLiteral("2024/01/06"));
    EXPECT_FLOAT_EQ(app->engine.st.UserTenjiTime.Get(1, 1, 24), 6.75f);

    // 2 January does not show them on its 大村 1R.
    const QString otherDay = downloads.filePath(QStringLiteral("b240102.lzh"));
    ASSERT_TRUE(QFile::copy(RealData(QStringLiteral("lzh/b240102.lzh")), otherDay));
    window->OpenProgramFile(otherDay);
    ASSERT_EQ(app->engine.Bangumi.RaceDate(), QStringLiteral("2024/01/02"));
    ASSERT_EQ(app->engine.Bangumi.KyoteijyoCode(), QStringLiteral("24"));
    EXPECT_EQ(app->engine.st.UserTenjiTime.Get(1, 1, 24), 0.0f);
    EXPECT_NE(app->windows.raceCard.flexBangumi.CellValue(1, 20), QStringLiteral("6.75"));
}
