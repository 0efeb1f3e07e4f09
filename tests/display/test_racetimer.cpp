// The clock part of the race card window's timer on the real program of 6 January 2024 (大村,
// race 1 closes at 17:41:00), with a fixed clock and closing times set by hand.
#include "engine/engine.h"
#include "display/racecarddisp.h"
#include "display/racetimer.h"
#include "platform/programfolder.h"
#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RaceTimerTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    ProgramFolder folder{tmp.path()};
    RecordingUi ui;
    Engine e{folder, ui};
    RaceWindows w;

    void SetUp() override
    {
        w.raceCard.Load(0);
        const QString copy = tmp.filePath(QStringLiteral("B240106.TXT"));
        ASSERT_TRUE(QFile::copy(RealData(QStringLiteral("program/B240106.TXT")), copy));
        ASSERT_TRUE(e.Bangumi.FileConv(copy));
        ASSERT_TRUE(e.Bangumi.FileLoad(QStringLiteral("24")));
        e.SelectedRaceNo = 1;
        at(QTime(10, 0));
    }

    // Replaces the engine's clock with a lambda that always returns one fixed moment, dated by
    // default on the program's day; each call installs a new lambda rather than changing the old
    // one.
    void at(const QTime& t, const QDate& d = QDate(2024, 1, 6))
    {
        const QDateTime now(d, t);
        e.now = [now] { return now; };
    }

    // Ticks until the pass comes due, counting the ticks in between (-1 if not within 100).
    int ticksUntilDue()
    {
        // The result n is the number of ticks that returned false before the due one. After a due
        // tick resets the countdown, the tests expect 20 here.
        for (int n = 0; n < 100; ++n)
            if (RaceTimerTick(e, w.raceCard, e.SelectedRaceNo))
                return n;
        return -1;
    }
};

} // namespace

TEST_F(RaceTimerTest, ClosingTimeLabelAndTitleColourFollowTheClock)
{
    // The raw closing time is checked before it is overwritten, so the override below provably
    // replaces a real value.
    ASSERT_EQ(e.Bangumi.ClosingHour(1), QStringLiteral("17:41:00")); // raw program line of race 1
    e.Bangumi.ClosingHour(1, QStringLiteral("10:25:00"));
    // The label is set to the stale program value so the loop proves each tick rewrites it from
    // the overridden closing time, keeping hours and minutes only.
    w.raceCard.lblClosingHour[1].Caption = QStringLiteral("17:41"); // what the race card showed
    // An arbitrary colour, so the first case proves the tick writes the title colour rather than
    // leaving it.
    w.raceCard.lblRaceNoTitle.ForeColor = Rgb(1, 2, 3);

    struct Case {
        QTime now;
        ColorRef title;
    };
    // Exactly 10:25:00 already counts as closed. The last case comes after 16:00 and shows the
    // colour is worked out afresh on every tick, not latched once closed.
    const Case cases[] = {
        {QTime(10, 24, 59), kRaceTitleOpen},
        {QTime(10, 25, 0), kRaceTitleClosed},
        {QTime(10, 25, 1), kRaceTitleClosed},
        {QTime(16, 0, 0), kRaceTitleClosed},
        {QTime(9, 0, 0), kRaceTitleOpen}, // the clock set back: open again
    };
    for (const Case& c : cases) {
        at(c.now);
        RaceTimerTick(e, w.raceCard, e.SelectedRaceNo);
        EXPECT_EQ(w.raceCard.lblClosingHour[1].Caption, QStringLiteral("10:25")) << c.now.toString().toStdString();
        EXPECT_EQ(w.raceCard.lblRaceNoTitle.ForeColor, c.title) << c.now.toString().toStdString();
    }
}

TEST_F(RaceTimerTest, YesterdaysProgramIsGreyAtAnyHour)
{
    // The clock is one day past the program date, and early in the morning. The label still shows
    // the program's own closing time, since nothing overrode it.
    at(QTime(8, 0), QDate(2024, 1, 7));
    RaceTimerTick(e, w.raceCard, e.SelectedRaceNo);
    EXPECT_EQ(w.raceCard.lblRaceNoTitle.ForeColor, kRaceTitleClosed);
    EXPECT_EQ(w.raceCard.lblClosingHour[1].Caption, QStringLiteral("17:41"));
}

TEST_F(RaceTimerTest, RaceWithoutClosingTimeKeepsLabelAndColour)
{
    // With an empty closing time the tick writes neither label nor colour. Both colours are tried
    // at 23:59:59 so that neither could be a value the tick happened to set.
    e.Bangumi.ClosingHour(1, QString());
    w.raceCard.lblClosingHour[1].Caption = QStringLiteral("１２：３４");
    for (const ColorRef colour : {kRaceTitleClosed, kRaceTitleOpen}) {
        w.raceCard.lblRaceNoTitle.ForeColor = colour;
        at(QTime(23, 59, 59));
        RaceTimerTick(e, w.raceCard, e.SelectedRaceNo);
        EXPECT_EQ(w.raceCard.lblRaceNoTitle.ForeColor, colour);
        EXPECT_EQ(w.raceCard.lblClosingHour[1].Caption, QStringLiteral("１２：３４"));
    }
}

TEST_F(RaceTimerTest, NetworkPassOnFirstTickThenEveryTwentyFirst)
{
    // A due tick records the race number and stadium code it refreshed for, and restarts the
    // countdown.
    EXPECT_TRUE(RaceTimerTick(e, w.raceCard, e.SelectedRaceNo)); // the window just opened: countdown 0
    EXPECT_EQ(w.raceCard.RefreshCountdown, kRaceTimerCountdown);
    EXPECT_EQ(w.raceCard.RefreshRaceNo, 1);
    EXPECT_EQ(w.raceCard.RefreshKyoteijyoCode, QStringLiteral("24"));
    EXPECT_EQ(ticksUntilDue(), 20); // 20 quiet ticks, then the 21st is due
    EXPECT_EQ(ticksUntilDue(), 20);
}

TEST_F(RaceTimerTest, ChangeOfRaceOrStadiumMakesTheNextTickDue)
{
    ASSERT_TRUE(RaceTimerTick(e, w.raceCard, e.SelectedRaceNo));
    for (int i = 0; i < 5; ++i)
        ASSERT_FALSE(RaceTimerTick(e, w.raceCard, e.SelectedRaceNo));

    // A race number different from the recorded one makes the tick due at once despite the running
    // countdown. The following tick is quiet again.
    e.SelectedRaceNo = 7;
    EXPECT_TRUE(RaceTimerTick(e, w.raceCard, e.SelectedRaceNo));
    EXPECT_EQ(w.raceCard.RefreshRaceNo, 7);
    EXPECT_FALSE(RaceTimerTick(e, w.raceCard, e.SelectedRaceNo));

    // Same race number at another stadium of the day.
    ASSERT_TRUE(e.Bangumi.FileLoad(QStringLiteral("12")));
    EXPECT_TRUE(RaceTimerTick(e, w.raceCard, e.SelectedRaceNo));
    EXPECT_EQ(w.raceCard.RefreshKyoteijyoCode, QStringLiteral("12"));
    EXPECT_EQ(w.raceCard.RefreshRaceNo, 7);
    // After the forced pass the countdown restarts in full.
    EXPECT_EQ(ticksUntilDue(), 20);
}

TEST_F(RaceTimerTest, NoRaceSelectedIsQuiet)
{
    w.raceCard.lblClosingHour[1].Caption = QStringLiteral("００：００");
    // Race 0 never comes due even past the 21-tick period, writes no label and raises no message.
    e.SelectedRaceNo = 0;
    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE(RaceTimerTick(e, w.raceCard, e.SelectedRaceNo));
    EXPECT_EQ(w.raceCard.lblClosingHour[1].Caption, QStringLiteral("００：００"));
    EXPECT_TRUE(ui.messages.isEmpty());
    // Choosing a race afterwards starts a pass at once.
    e.SelectedRaceNo = 3;
    EXPECT_TRUE(RaceTimerTick(e, w.raceCard, e.SelectedRaceNo));
}

TEST_F(RaceTimerTest, ClosingTimeThatIsNotATimeIsShownAsItIs)
{
    // Text that does not parse as a time goes to the label unchanged.
    e.Bangumi.ClosingHour(2, QStringLiteral("ab:cd"));
    e.SelectedRaceNo = 2;
    RaceTimerTick(e, w.raceCard, e.SelectedRaceNo);
    EXPECT_EQ(w.raceCard.lblClosingHour[1].Caption, QStringLiteral("ab:cd"));
}
