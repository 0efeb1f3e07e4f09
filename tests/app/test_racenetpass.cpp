// The network pass of the race card timer over the demo folder, with the real pages of the
// race-information site moved onto the demo's day.
#include "app/racedisp.h"
#include "app/racenetpass.h"
#include "app/selection.h"
#include "display/racewindows.h"
#include "engine/engine.h"
#include "engine/forecastdata.h"
#include "net/mOdds.h"
#include "platform/programfolder.h"
#include "platform/websites.h"
#include "support/demopages.h"
#include "support/httpserver.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Hooks records user index redraws and the bets window's visibility; the bool goes through arg as
// 1 or 0, so showing the window records "focus1".
class Hooks : public RaceHooks {
public:
    void ShowUserSisu(int raceNo) override { calls << QStringLiteral("user%1").arg(raceNo); }
    void FocusWindowShown(bool visible) override { calls << QStringLiteral("focus%1").arg(visible); }
    QStringList calls;
};

// Every fetch tag and every moved page uses the demo's stadium, day and race.
const QString kDemoCode = QStringLiteral("24");
const QString kDemoDate = QStringLiteral("20240106");
constexpr int kRace = 4;

// An unreadable page file gives an empty body, which the apply step refuses.
QByteArray realPage(const QString& name)
{
    QFile f(TestDataDir() + QStringLiteral("/real/html/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The demo folder in a temporary program folder, stadium 24 loaded and race 4 chosen.
struct Demo {
    // The constructor copies the demo folder, loads stadium 24 and chooses race 4. It then fixes
    // the clock at 10:00 on the demo day and clears the hooks, so a test sees only the calls its
    // own applies make.
    explicit Demo(const QStringList& leaveOut = {})
    {
        const QDir demo(TestDataDir() + QStringLiteral("/../../demo"));
        for (const QString& name : demo.entryList(QDir::Files))
            if (!leaveOut.contains(name))
                QFile::copy(demo.filePath(name), tmp.filePath(name));
        // The folder and engine are created after the copy, so they see the copied files.
        folder = std::make_unique<ProgramFolder>(tmp.path());
        e = std::make_unique<Engine>(*folder, ui);
        w.raceCard.Load(0);
        w.focus.EnsureGrids();
        e->st.ForecastDataVersion = ValueOrShow(ui, ForecastDataLoad(QString(), e->st.ForecastData, *folder), -1);
        // The load result is kept, and each test asserts it.
        loaded = LoadStadium(*e, 24, tmp.path());
        ChooseRace(*e, w, hooks, kRace);
        // The clock is set after the choice, so only the plans depend on the fixed hour.
        e->now = [] { return QDateTime(QDate(2024, 1, 6), QTime(10, 0)); };
        hooks.calls.clear();
    }
    // Takes the six racer numbers of the race from the program, so that the moved pages name the
    // demo's racers.
    QStringList racers(int raceNo) const
    {
        QStringList r;
        for (int f = 1; f <= 6; ++f)
            r << e->Bangumi.SensyuNo(raceNo, f).trimmed();
        return r;
    }
    // A page served for the demo's race.
    QByteArray page(const QString& name, int raceNo = kRace) const
    {
        // MovePage rewrites a real page onto the demo's race, stadium, day and racers.
        return MovePage(realPage(name), raceNo, kDemoCode, kDemoDate, racers(raceNo));
    }
    // Builds a successful 200 completion tagged with the demo's stadium, day and the given race
    // and kind.
    FetchCompletion completion(NetPage kind, const QByteArray& body, int raceNo = kRace) const
    {
        FetchCompletion c;
        c.tag = FetchTag{kDemoCode, raceNo, kDemoDate, int(kind)};
        c.result.ok = true;
        c.result.status = 200;
        c.result.body = body;
        return c;
    }
    // Runs a completion through ApplyNetResult against the demo's engine, odds, windows and hooks.
    NetApplied apply(const FetchCompletion& c) { return ApplyNetResult(*e, odds, w, hooks, c); }

    QTemporaryDir tmp;
    RecordingUi ui;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<Engine> e;
    RaceWindows w;
    Hooks hooks;
    mOdds odds;
    WebSites sites;
    bool loaded = false;
};

const QString kBeforeInfo = QStringLiteral("beforeinfo/beforeinfo_24_4R_20260725.html");

// Reduces a plan to its page kinds, in order.
QList<int> kindsOf(const std::vector<FetchRequest>& plan)
{
    QList<int> kinds;
    for (const FetchRequest& r : plan)
        kinds << r.tag.kind;
    return kinds;
}

} // namespace

// The plan depends on being online, the two exhibition flags, the hour, a known flash result and
// the old odds site.
TEST(RaceNetPass, PlanFollowsTheFlagsTheClockAndTheFlashResult)
{
    Demo d;
    ASSERT_TRUE(d.loaded);
    // This is the order the pass asks for the odds pages and the result, after the before-race
    // page when that is still needed.
    const QList<int> odds{int(NetPage::OddsTrifecta), int(NetPage::OddsTrio), int(NetPage::OddsExactaQuinella),
                          int(NetPage::OddsWide), int(NetPage::OddsWinPlace), int(NetPage::RaceResult)};
    const int before = int(NetPage::BeforeInfo);
    // Reading the cases: before nine only the before-race page is asked for; both flags set drop
    // it; a known flash result asks for nothing; on the old odds site one request replaces the
    // odds pages.
    struct Case {
        const char* name;
        bool online, exhibition, start;
        int hour;
        bool flash, legacy;
        QList<int> kinds;
    } cases[] = {
        {"offline", false, false, false, 10, false, false, {}},
        {"nothing read yet", true, false, false, 10, false, false, QList<int>{before} + odds},
        {"before nine", true, false, false, 8, false, false, {before}},
        {"only one flag", true, true, false, 10, false, false, QList<int>{before} + odds},
        {"both flags", true, true, true, 10, false, false, odds},
        {"flash known", true, true, true, 10, true, false, {}},
        {"old odds page", true, true, true, 9, false, true, {int(NetPage::LegacyOdds)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.e->st.ExhibitionLoaded = c.exhibition;
        d.e->st.StartExhibitionLoaded = c.start;
        // Each case sets the clock to its hour on the demo day.
        d.e->now = [h = c.hour] { return QDateTime(QDate(2024, 1, 6), QTime(h, 0)); };
        d.odds.Odds[kRace].FlashKnown = c.flash;
        d.sites.LegacyOdds = c.legacy;
        const auto plan = PlanNetworkPass(*d.e, d.odds, d.sites, c.online);
        EXPECT_EQ(kindsOf(plan), c.kinds);
        // Every request carries the demo's stadium, race and day.
        for (const FetchRequest& r : plan)
            EXPECT_EQ(r.tag, (FetchTag{kDemoCode, kRace, kDemoDate, r.tag.kind}));
    }
    d.sites.LegacyOdds = false;
    d.odds.Odds[kRace].FlashKnown = false;
    const auto plan = PlanNetworkPass(*d.e, d.odds, d.sites, true);
    ASSERT_FALSE(plan.empty());
    // The first request is the trifecta odds page, with the race, stadium and day in its query.
    EXPECT_EQ(plan.front().address,
              d.sites.Origin(WebSite::RaceInfo) + QStringLiteral("/owpc/pc/race/odds3t?rno=4&jcd=24&hd=20240106"));

    // A flash result of another stadium's day is forgotten when the day changes.
    QString day;
    // Trace: the first call records the day and returns true; the same day returns false and keeps
    // the odds; after stadium 22 is loaded it returns true and clears the flash result and odds.
    EXPECT_TRUE(KeepOddsOfTheDay(d.odds, day, *d.e));
    d.odds.Odds[kRace].FlashKnown = true;
    d.odds.Odds[kRace].Exacta[1][2] = QStringLiteral("3.4");
    EXPECT_FALSE(KeepOddsOfTheDay(d.odds, day, *d.e));
    EXPECT_TRUE(d.odds.Odds[kRace].FlashKnown);
    ASSERT_TRUE(LoadStadium(*d.e, 22, d.tmp.path()));
    // The race is selected again after the load, so the pass has a race to plan for.
    d.e->SelectedRaceNo = kRace;
    EXPECT_TRUE(KeepOddsOfTheDay(d.odds, day, *d.e));
    EXPECT_FALSE(d.odds.Odds[kRace].FlashKnown);
    EXPECT_TRUE(d.odds.Odds[kRace].Exacta[1][2].isEmpty());
    // Seven requests: the before-race page plus the six of the odds list.
    EXPECT_EQ(kindsOf(PlanNetworkPass(*d.e, d.odds, d.sites, true)).size(), 7); // the new stadium has no before-race figures

    // With no race selected the pass plans nothing.
    d.e->SelectedRaceNo = 0;
    EXPECT_TRUE(PlanNetworkPass(*d.e, d.odds, d.sites, true).empty());
}

// A before-race page sets both exhibition flags, fills the card's exhibition columns, writes the
// closing time into the program and reruns the prediction.
TEST(RaceNetPass, BeforeInfoFillsTheCardAndRecomputesThePrediction)
{
    Demo d;
    ASSERT_TRUE(d.loaded);
    // Column 20 is empty before the page, so the later check shows the page filled it.
    EXPECT_TRUE(d.w.raceCard.flexBangumi.CellValue(1, 20).isEmpty());
    EXPECT_EQ(d.apply(d.completion(NetPage::BeforeInfo, d.page(kBeforeInfo))), NetApplied::BeforeInfo);
    EXPECT_TRUE(d.e->st.ExhibitionLoaded);
    EXPECT_TRUE(d.e->st.StartExhibitionLoaded);
    // The exhibition columns and the start exhibition are on the card.
    for (int f = 1; f <= 6; ++f) {
        SCOPED_TRACE(f);
        EXPECT_FALSE(d.w.raceCard.flexBangumi.CellValue(f, 20).isEmpty());
        EXPECT_FALSE(d.w.raceCard.flexBangumi.CellValue(f, 21).isEmpty());
        EXPECT_FALSE(d.w.raceCard.flexBangumi.CellValue(f, 17).isEmpty());
    }
    // The prediction ran again with the exhibition entry: each frame in its exhibition course.
    for (int f = 1; f <= 6; ++f) {
        const StartExhibitionRecord& s = d.e->st.StartExhibitionRec[size_t(f)];
        // Frames whose start exhibition course is 0 are skipped.
        if (s.Course > 0) {
            EXPECT_EQ(d.e->st.ExpectCourse[f], s.Course) << f;
        }
    }
    // The user index is redrawn for race 4, then the bets window is shown.
    EXPECT_EQ(d.hooks.calls, (QStringList{QStringLiteral("user4"), QStringLiteral("focus1")}));
    // The page's closing time of race 4 goes into the program.
    EXPECT_EQ(d.e->Bangumi.ClosingHour(kRace), QStringLiteral("19:03:00"));

    // Read once: a later copy changes nothing.
    d.hooks.calls.clear();
    // With both flags already set, a second copy is refused and fires no hook.
    EXPECT_EQ(d.apply(d.completion(NetPage::BeforeInfo, d.page(kBeforeInfo))), NetApplied::Refused);
    EXPECT_TRUE(d.hooks.calls.isEmpty());
}

// In the previous-day edition the page only fills the exhibition columns: the expected courses
// stay as they were and no hook fires.
TEST(RaceNetPass, PreviousEveningEditionOnlyFillsTheExhibitionColumns)
{
    Demo d;
    ASSERT_TRUE(d.loaded);
    d.e->PreviousDay = true;
    // Copies the expected courses before the apply, for comparison afterwards.
    const auto courses = d.e->st.ExpectCourse;
    const QString marks = d.w.raceCard.flexBangumi.CellValue(1, 1);
    EXPECT_EQ(d.apply(d.completion(NetPage::BeforeInfo, d.page(kBeforeInfo))), NetApplied::BeforeInfo);
    EXPECT_FALSE(d.w.raceCard.flexBangumi.CellValue(1, 20).isEmpty());
    EXPECT_EQ(d.e->st.ExpectCourse, courses);
    EXPECT_TRUE(d.hooks.calls.isEmpty());
}

// Dropped means the tag does not match the chosen race, stadium and day, or the fetch failed.
// Refused means the body is empty, cut short, for another race, another kind of page, or of an
// unknown kind.
TEST(RaceNetPass, ResultsForAnotherSelectionOrFailedFetchesAreDropped)
{
    Demo d;
    ASSERT_TRUE(d.loaded);
    const QByteArray page = d.page(kBeforeInfo);
    struct Case {
        const char* name;
        FetchCompletion c;
        NetApplied expected;
    } cases[] = {
        {"another race", d.completion(NetPage::BeforeInfo, page, 5), NetApplied::Dropped},
        {"another stadium", [&] { auto c = d.completion(NetPage::BeforeInfo, page); c.tag.kyoteijyoCode = QStringLiteral("23"); return c; }(), NetApplied::Dropped},
        {"another day", [&] { auto c = d.completion(NetPage::BeforeInfo, page); c.tag.raceDate = QStringLiteral("20240105"); return c; }(), NetApplied::Dropped},
        {"fetch failed", [&] { auto c = d.completion(NetPage::BeforeInfo, page); c.result.ok = false; return c; }(), NetApplied::Dropped},
        {"empty body", d.completion(NetPage::BeforeInfo, QByteArray()), NetApplied::Refused},
        {"cut short", d.completion(NetPage::BeforeInfo, page.left(page.size() / 2)), NetApplied::Refused},
        {"page of another race", d.completion(NetPage::BeforeInfo, MovePage(realPage(kBeforeInfo), 5, kDemoCode, kDemoDate, d.racers(4))), NetApplied::Refused},
        {"odds page as before-race page", d.completion(NetPage::BeforeInfo, d.page(QStringLiteral("odds/odds3t_24_4R_20260725.html"))), NetApplied::Refused},
        {"unknown kind", d.completion(NetPage(99), page), NetApplied::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(d.apply(c.c), c.expected);
        // Each case leaves nothing loaded, so every case starts from the same state.
        EXPECT_FALSE(d.e->st.ExhibitionLoaded);
        EXPECT_TRUE(d.w.raceCard.flexBangumi.CellValue(1, 20).isEmpty());
    }
}

TEST(RaceNetPass, OddsGoBesideTheUserBetsAndIntoTheBetsWindow)
{
    Demo d;
    ASSERT_TRUE(d.loaded);
    UserBetLine& line = d.w.raceCard.userBets[0];
    line.lblUserFunaken.Caption = QStringLiteral("1");
    line.lblUserFunaken2.Caption = QStringLiteral("2");
    line.lblUserOdds.Visible = false;
    // The bets window is visible, so the odds apply fills its grids.
    d.w.focus.Visible = true;

    EXPECT_EQ(d.apply(d.completion(NetPage::OddsTrifecta, d.page(QStringLiteral("odds/odds3t_24_4R_20260725.html")))),
              NetApplied::Odds);
    // An exacta-quinella page of another stadium and day is moved onto the demo's race.
    EXPECT_EQ(d.apply(d.completion(NetPage::OddsExactaQuinella, d.page(QStringLiteral("odds/odds2tf_04_1R_20260405.html")))),
              NetApplied::Odds);
    const OddsRec& rec = d.odds.Odds[kRace];
    ASSERT_FALSE(rec.Exacta[1][2].isEmpty());
    EXPECT_TRUE(line.lblUserOdds.Visible);
    // The label shows the 1-2 exacta odds to one decimal.
    EXPECT_EQ(line.lblUserOdds.Caption, QString::number(rec.Exacta[1][2].toDouble(), 'f', 1));
    EXPECT_FALSE(d.w.raceCard.sbStatusBar[4].isEmpty());
    // Status panel 4 shows the odds' as-of text.
    EXPECT_EQ(d.w.raceCard.sbStatusBar[4], rec.AsOfText);
    // Every bet the bets window lists has its odds beside it.
    const cGrid& g = d.w.focus.grdFocus;
    ASSERT_FALSE(g.CellValue(1, 0).isEmpty());
    const QString bet = g.CellValue(1, 0);
    // A listed bet reads like "1-2", so characters 0 and 2 are its frames; a trifecta "1-2-3" uses
    // characters 0, 2 and 4.
    EXPECT_EQ(g.CellValue(1, 1), QString::number(rec.Exacta[bet[0].digitValue()][bet[2].digitValue()].toDouble(), 'f', 1));
    const QString trifecta = g.CellValue(1, 2);
    ASSERT_FALSE(trifecta.isEmpty());
    EXPECT_EQ(g.CellValue(1, 3),
              QString::number(rec.Trifecta[trifecta[0].digitValue()][trifecta[2].digitValue()][trifecta[4].digitValue()].toDouble(), 'f', 1));
    // The second grid lists quinella bets beside their odds.
    const cGrid& g2 = d.w.focus.grdFocus2;
    const QString quinella = g2.CellValue(1, 0);
    ASSERT_FALSE(quinella.isEmpty());
    EXPECT_EQ(g2.CellValue(1, 1),
              QString::number(rec.Quinella[quinella[0].digitValue()][quinella[2].digitValue()].toDouble(), 'f', 1));

    // A page of another day is refused and leaves the user bets alone.
    line.lblUserOdds.Caption = QStringLiteral("x");
    // The page is moved to 5 January without racers, so its day does not match and it is refused.
    EXPECT_EQ(d.apply(d.completion(NetPage::OddsExactaQuinella,
                                   MovePage(realPage(QStringLiteral("odds/odds2tf_04_1R_20260405.html")), kRace, kDemoCode,
                                            QStringLiteral("20240105")))),
              NetApplied::Refused);
    // The refused page left the label as it was.
    EXPECT_EQ(line.lblUserOdds.Caption, QStringLiteral("x"));
}

// A flash result is shown in panel 4 while the official results are missing, and it stops further
// odds requests.
TEST(RaceNetPass, FlashResultShowsUntilTheOfficialResultIsLoaded)
{
    const QString result = QStringLiteral("raceresult/20260302_04_1R.html");
    {
        // Without the results file and the day's archive, no official results are loaded.
        Demo d({QStringLiteral("KEKKA.QVL"), QStringLiteral("k240106.lzh")});
        ASSERT_TRUE(d.loaded);
        ASSERT_FALSE(d.e->KekkaLoaded);
        EXPECT_EQ(d.apply(d.completion(NetPage::RaceResult, d.page(result))), NetApplied::FlashResult);
        EXPECT_TRUE(d.odds.Odds[kRace].FlashKnown);
        EXPECT_TRUE(d.w.raceCard.sbStatusBar[4].startsWith(QStringLiteral("速報：")));
        EXPECT_EQ(d.w.raceCard.sbStatusBar[4], FlashResultText(d.odds.Odds[kRace]));
        // Known now: the pass asks for no more odds.
        d.e->st.ExhibitionLoaded = d.e->st.StartExhibitionLoaded = true;
        EXPECT_TRUE(PlanNetworkPass(*d.e, d.odds, d.sites, true).empty());
        // A cancelled race gives none.
        Demo c({QStringLiteral("KEKKA.QVL"), QStringLiteral("k240106.lzh")});
        EXPECT_EQ(c.apply(c.completion(NetPage::RaceResult, c.page(QStringLiteral("raceresult/raceresult_03_8R_20180805_cancelled.html")))),
                  NetApplied::Refused);
        EXPECT_TRUE(c.w.raceCard.sbStatusBar[4].isEmpty());
    }
    {
        // With the day's official results loaded the panel keeps the official result.
        Demo d;
        // With the official results loaded, the flash result is still applied, but panel 4 keeps
        // the official text.
        ASSERT_TRUE(d.e->KekkaLoaded);
        const QString official = d.w.raceCard.sbStatusBar[4];
        EXPECT_EQ(d.apply(d.completion(NetPage::RaceResult, d.page(result))), NetApplied::FlashResult);
        EXPECT_EQ(d.w.raceCard.sbStatusBar[4], official);
    }
}

// The whole pass through the background fetcher against the loopback server: the results come
// back in the pass's order and apply as if they had been fetched on the spot.
TEST(RaceNetPass, PassThroughTheFetcherAgainstTheLoopbackServer)
{
    Demo d;
    ASSERT_TRUE(d.loaded);
    LoopbackServer server;
    // Every site is pointed at the loopback server.
    d.sites = WebSites::AllAt(server.origin());
    const QString q = QStringLiteral("?rno=4&jcd=24&hd=20240106");
    server.Serve(QStringLiteral("/owpc/pc/race/beforeinfo") + q, d.page(kBeforeInfo));
    server.Serve(QStringLiteral("/owpc/pc/race/odds3t") + q, d.page(QStringLiteral("odds/odds3t_24_4R_20260725.html")));
    server.Serve(QStringLiteral("/owpc/pc/race/odds2tf") + q, d.page(QStringLiteral("odds/odds2tf_04_1R_20260405.html")));
    // The trio page answers with a server error; the pages not served answer not found.
    server.SetFault(QStringLiteral("/owpc/pc/race/odds3f") + q, LoopbackServer::Fault::ServerError);
    // oddsk, oddstf, raceresult: not found.

    CompletionQueue queue;
    // The fetcher puts each completion into the queue, which the test drains.
    BackgroundFetcher fetcher(queue.Sink(), FetchOptions{}, NetPassFetch());
    const auto plan = PlanNetworkPass(*d.e, d.odds, d.sites, true);
    // Seven requests: the before-race page, five odds pages and the result.
    ASSERT_EQ(plan.size(), 7u);
    for (const FetchRequest& r : plan)
        fetcher.Submit(r);
    std::vector<FetchCompletion> done;
    // The queue is polled every 5 ms until one completion per request has arrived.
    while (done.size() < plan.size()) {
        for (FetchCompletion& c : queue.TakeAll())
            done.push_back(std::move(c));
        QThread::msleep(5);
    }
    QList<int> order;
    QList<NetApplied> applied;
    for (const FetchCompletion& c : done) {
        order << c.tag.kind;
        applied << d.apply(c);
    }
    // Completions come back in the plan's order.
    EXPECT_EQ(order, kindsOf(plan));
    // Only the served pages apply: the before-race page, then the trifecta and exacta-quinella
    // odds. The failed trio fetch and the three not-found pages are dropped.
    EXPECT_EQ(applied, (QList<NetApplied>{NetApplied::BeforeInfo, NetApplied::Odds, NetApplied::Dropped,
                                          NetApplied::Odds, NetApplied::Dropped, NetApplied::Dropped,
                                          NetApplied::Dropped}));
    EXPECT_TRUE(d.e->st.ExhibitionLoaded);
    EXPECT_FALSE(d.odds.Odds[kRace].Exacta[1][2].isEmpty());
}
