// The race card timer's network pass in the windows, against the loopback server serving the
// real pages of the race-information site moved onto the demo's day.
#include "mainwindow_fixture.h"

#include "app/racenetpass.h"
#include "display/racetimer.h"
#include "gui/main/racenetwork.h"
#include "gui/windows/mdiMainWindow.h"
#include "support/demopages.h"
#include "support/httpserver.h"
#include "platform/pagecache.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

QByteArray realPage(const QString& name)
{
    QFile f(TestDataDir() + QStringLiteral("/real/html/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the event loop until `done` holds; false when it still does not after `limitMs` (a
// guard against a hang, not a measurement).
bool runUntil(const std::function<bool()>& done, int limitMs = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class NetworkPassTest : public MainWindowTest {
protected:
    // The pages fetched are kept in the user's page cache: here a temporary one.
    NetworkPassTest() { qputenv("XDG_CACHE_HOME", cacheHome.path().toLocal8Bit()); }

    // Stadium 24 shown, race `raceNo` chosen, every site at the loopback server, online.
    void Open(int raceNo)
    {
        LoadDemoStadium();
        app->web = WebSites::AllAt(server.origin());
        window->raceNetwork().isOnline = [] { return true; };
        window->model().SelectRace(raceNo);
        ASSERT_EQ(app->engine.SelectedRaceNo, raceNo);
        ASSERT_NE(window->raceCardWindow(), nullptr);
    }
    QString target(const QString& page, int raceNo) const
    {
        return QStringLiteral("/owpc/pc/race/%1?rno=%2&jcd=24&hd=20240106").arg(page).arg(raceNo);
    }
    // The real page `name` served as page `page` of race `raceNo` of the demo.
    void Serve(const QString& page, const QString& name, int raceNo)
    {
        QStringList racers;
        for (int f = 1; f <= 6; ++f)
            racers << app->engine.Bangumi.SensyuNo(raceNo, f).trimmed();
        server.Serve(target(page, raceNo),
                     MovePage(realPage(name), raceNo, QStringLiteral("24"), QStringLiteral("20240106"), racers));
    }
    void ServeRace4()
    {
        Serve(QStringLiteral("beforeinfo"), QStringLiteral("beforeinfo/beforeinfo_24_4R_20260725.html"), 4);
        Serve(QStringLiteral("odds3t"), QStringLiteral("odds/odds3t_24_4R_20260725.html"), 4);
        Serve(QStringLiteral("odds2tf"), QStringLiteral("odds/odds2tf_04_1R_20260405.html"), 4);
    }
    bool settled()
    {
        // A completion is posted before the fetcher stops counting it: one more round of the
        // event loop applies the last ones.
        const bool done = runUntil([this] { return window->raceNetwork().Pending() == 0; });
        QCoreApplication::processEvents();
        return done;
    }

    QTemporaryDir cacheHome;
    LoopbackServer server;
};

} // namespace

TEST_F(NetworkPassTest, PagesArriveInTheRaceCardAndTheBetsWindow)
{
    Open(4);
    ServeRace4();
    mdiMainWindow& card = *window->raceCardWindow();
    EXPECT_TRUE(app->windows.raceCard.flexBangumi.CellValue(1, 20).isEmpty());
    card.timerTick(); // the first tick after a change of race is due
    ASSERT_TRUE(settled());
    EXPECT_TRUE(app->engine.st.ExhibitionLoaded);
    EXPECT_TRUE(app->engine.st.StartExhibitionLoaded);
    for (int f = 1; f <= 6; ++f)
        EXPECT_FALSE(app->windows.raceCard.flexBangumi.CellValue(f, 20).isEmpty()) << f;
    const OddsRec& rec = window->raceNetwork().odds().Odds[4];
    EXPECT_FALSE(rec.AsOfText.isEmpty());
    EXPECT_EQ(card.sbStatusBar(4).text(), rec.AsOfText);
    card.timerTick(); // the page's closing time shows from the next tick on
    EXPECT_EQ(card.lblClosingHour(1).text(), QStringLiteral("19:03"));
    // Every page fetched whole is in the page cache.
    EXPECT_FALSE(PageCache().UrlCacheFile(server.origin() + target(QStringLiteral("odds3t"), 4)).isEmpty());
    EXPECT_TRUE(PageCache().UrlCacheFile(server.origin() + target(QStringLiteral("oddsk"), 4)).isEmpty());
    // The bets window shows the exacta odds of its first bet.
    ASSERT_NE(window->focusWindow(), nullptr);
    const QString bet = app->windows.focus.grdFocus.CellValue(1, 0);
    ASSERT_EQ(bet.size(), 3);
    EXPECT_FALSE(app->windows.focus.grdFocus.CellValue(1, 1).isEmpty());

    // Read once: the next passes ask only for the odds.
    const int asked = server.RequestCount(target(QStringLiteral("beforeinfo"), 4));
    for (int i = 0; i <= kRaceTimerCountdown; ++i)
        card.timerTick();
    ASSERT_TRUE(settled());
    EXPECT_EQ(server.RequestCount(target(QStringLiteral("beforeinfo"), 4)), asked);
    EXPECT_EQ(server.RequestCount(target(QStringLiteral("odds3t"), 4)), 2);
}

TEST_F(NetworkPassTest, PagesOfARaceNoLongerSelectedAreDropped)
{
    Open(4);
    ServeRace4();
    window->raceCardWindow()->timerTick();
    // The answers are all in (posted, not yet applied) when the user moves on to race 5.
    QElapsedTimer t;
    t.start();
    while (window->raceNetwork().Pending() > 0 && t.elapsed() < 20000)
        QThread::msleep(5);
    window->model().SelectRace(5);
    const QString panel4 = app->windows.raceCard.sbStatusBar[4]; // race 5's official result
    ASSERT_TRUE(settled());
    EXPECT_FALSE(app->engine.st.ExhibitionLoaded);
    EXPECT_TRUE(app->windows.raceCard.flexBangumi.CellValue(1, 20).isEmpty());
    EXPECT_EQ(app->windows.raceCard.sbStatusBar[4], panel4);
    EXPECT_TRUE(window->raceNetwork().odds().Odds[5].AsOfText.isEmpty());
}

TEST_F(NetworkPassTest, PanelSixShowsTheOnlineState)
{
    LoadDemoStadium();
    bool online = true;
    window->raceNetwork().isOnline = [&online] { return online; };
    EXPECT_TRUE(runUntil([this] { return window->statusText(6) == QStringLiteral("ｵﾝ"); }));
    online = false;
    EXPECT_TRUE(runUntil([this] { return window->statusText(6) == QStringLiteral("ｵﾌ"); }));
    // Offline, the timer's pass asks for nothing.
    app->web = WebSites::AllAt(server.origin());
    window->model().SelectRace(4);
    window->raceCardWindow()->timerTick();
    ASSERT_TRUE(settled());
    EXPECT_EQ(server.RequestCount(target(QStringLiteral("beforeinfo"), 4)), 0);
}

// A site that accepts and never answers must not hold up the window: a 10 ms timer keeps
// firing while every page of the pass hangs. A fetch on this thread would stop the timer for
// the whole 2 seconds; the machine's own scheduling gives a rare single late tick, so the
// bound is on the 95th percentile gap, with the worst gap kept far below a blocked second.
TEST_F(NetworkPassTest, HangingSiteLeavesTheRaceCardResponsive)
{
    Open(4);
    for (const QString& page : {QStringLiteral("beforeinfo"), QStringLiteral("odds3t"), QStringLiteral("odds3f"),
                                QStringLiteral("odds2tf"), QStringLiteral("oddsk"), QStringLiteral("oddstf"),
                                QStringLiteral("raceresult")})
        server.SetFault(target(page, 4), LoopbackServer::Fault::NeverAnswer);
    window->raceCardWindow()->timerTick();
    ASSERT_GT(window->raceNetwork().Pending(), 0);

    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    std::vector<qint64> gaps;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        gaps.push_back(now - last);
        last = now;
    });
    probe.start(10);
    runUntil([&] { return clock.elapsed() >= 2000; });
    probe.stop();
    gaps.push_back(clock.elapsed() - last); // a timer that stopped firing shows here
    EXPECT_GT(window->raceNetwork().Pending(), 0) << "the pages still hang";
    ASSERT_GT(gaps.size(), 20u);
    std::sort(gaps.begin(), gaps.end());
    const qint64 p95 = gaps[gaps.size() * 95 / 100];
    RecordProperty("latency_p95_ms", int(p95));
    RecordProperty("latency_max_ms", int(gaps.back()));
    EXPECT_LT(p95, 50);
    EXPECT_LT(gaps.back(), 1000);
}
