// The back-test of 1-6 January 2024 from the real archives: hits and payouts checked by hand
// against the results files, and forecasts that no later file can change.
#include "app/backtestrun.h"
#include "app/tablebuilder.h"
#include "backtest/tables.h"
#include "platform/fileio.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every date in the suite falls in January 2024, so only the day of the month varies; day(4) is 4
// January 2024.
QDate day(int d)
{
    return QDate(2024, 1, d);
}

// The fixture shares one back-test run across its tests. SetUpTestSuite builds the archive folder
// and the forecast table once, and each TEST_F reads the static run instead of repeating the
// six-day run.
class BacktestJanuary : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The directory is allocated on the heap so it lives until TearDownTestSuite; a local
        // would be removed when setup returns, and the copied archives would go with it.
        dir = new QTemporaryDir;
        const QString lzh = RealData(QStringLiteral("lzh"));
        // Only the b2401 and k2401 archives are copied, so the folder holds January 2024 at most;
        // the run range below narrows this to six days.
        for (const QString& name : QDir(lzh).entryList({QStringLiteral("b2401*.lzh"), QStringLiteral("k2401*.lzh")}))
            QFile::copy(lzh + QLatin1Char('/') + name, dir->filePath(name));
        // The racer file is copied under its plain name; RunsEveryDayAndReportsTheLeak checks that
        // the run reports fan2004 as the racer file it used.
        QFile::copy(RealData(QStringLiteral("fan/fan2004.txt")), dir->filePath(QStringLiteral("fan2004.txt")));
        // The forecast data table of the same six days, as the demo's; its period says so.
        ForecastDataTable table;
        // The table is built from the same copied archives that the run then tests, which is why
        // the first test expects Leak to be set.
        ASSERT_TRUE(BuildForecastData(dir->path(), table));
        vdata = dir->filePath(QStringLiteral("VDATA.QVL"));
        ASSERT_TRUE(WriteFileAtomic(vdata, ForecastDataEncode(table, 1)));
        // The period 1 to 6 January is written into the table file after it exists, so it covers
        // exactly the range that the run below tests.
        ASSERT_TRUE(WriteVdataPeriod(vdata, day(1), day(6)));
        BacktestOptions o;
        o.Folder = dir->path();
        o.From = day(1);
        o.To = day(6);
        o.VdataFile = vdata;
        // The result is kept on the heap so every test reads the same run. Threads is left at its
        // default here, while OneThreadOrTwoGiveTheSameResult sets it explicitly.
        run = new BacktestRun(RunBacktest(o));
    }
    static void TearDownTestSuite()
    {
        // Deletes in reverse order of creation; deleting the temporary directory removes the
        // copied archives and VDATA.QVL.
        delete run;
        delete dir;
    }
    // Searches every race of the run in turn and returns the first that matches date, stadium and
    // race number, or nullptr when that race was not run. The pointer refers into run->Races and
    // stays valid until teardown.
    static const RaceOutcome* find(const QDate& d, int stadium, int race)
    {
        for (const RaceOutcome& r : run->Races)
            if (r.Date == d && r.Stadium == stadium && r.RaceNo == race)
                return &r;
        return nullptr;
    }

    static QTemporaryDir* dir;
    static QString vdata;
    static BacktestRun* run;
};
QTemporaryDir* BacktestJanuary::dir = nullptr;
QString BacktestJanuary::vdata;
BacktestRun* BacktestJanuary::run = nullptr;

// Counts the bets of a list that do, or do not, hold either frame in skip. With anyMain false the
// Main flag is ignored, as for the 連複 lists. Example: with skip {1,2} and refunded true, bet 3-1
// counts and 3-5 does not; with refunded false it is the other way round.
int count(const BetList& bets, bool main, bool anyMain, const std::array<int, 2>& skip, bool refunded)
{
    int n = 0;
    for (const Bet& b : bets) {
        if (anyMain && b.Main != main)
            continue;
        bool has = false;
        // Only the first Count frames are checked, so an unused third frame of a two-boat bet can
        // never match.
        for (int i = 0; i < b.Count; ++i)
            has = has || b.Frames[size_t(i)] == skip[0] || b.Frames[size_t(i)] == skip[1];
        // Adds one exactly when the bet's membership equals what is being counted, so the true and
        // false calls split the selected bets between them.
        n += has == refunded;
    }
    return n;
}

TEST_F(BacktestJanuary, RunsEveryDayAndReportsTheLeak)
{
    ASSERT_TRUE(run->Ok) << qPrintable(run->Error);
    EXPECT_EQ(run->Summary.Days, 6);
    EXPECT_GT(run->Races.size(), 1000);
    EXPECT_EQ(run->RacerFiles, QStringLiteral("fan2004"));
    EXPECT_TRUE(run->LeakKnown);
    EXPECT_TRUE(run->Leak); // the table was built from the tested days
    // Races come in date, stadium, race order whatever the threads did.
    for (qsizetype i = 1; i < run->Races.size(); ++i) {
        const RaceOutcome& a = run->Races.at(i - 1);
        const RaceOutcome& b = run->Races.at(i);
        EXPECT_TRUE(std::tie(a.Date, a.Stadium, a.RaceNo) < std::tie(b.Date, b.Stadium, b.RaceNo)) << i;
    }
}

// Places begins with a 0 entry, followed by the first, second and third boats, so {0,5,4,3} means
// the finish 5-4-3.
TEST_F(BacktestJanuary, HitsAndPayoutsAsInTheResultsFile)
{
    using L = BetListId;
    struct Case {
        int stadium, race;
        std::array<int, 4> places;
        int rentan2Main, rentan3Main, renfuku2, renfuku3; // yen paid, as printed in K240101
    } cases[] = {
        {6, 4, {0, 5, 4, 3}, 1280, 2220, 920, 300},  // 浜名湖 4R
        {17, 6, {0, 1, 5, 4}, 430, 1390, 320, 720},  // 宮島 6R
    };
    for (const Case& c : cases) {
        const RaceOutcome* r = find(day(1), c.stadium, c.race);
        ASSERT_TRUE(r) << c.stadium;
        EXPECT_EQ(r->Places, c.places);
        // Only the main ２連単 list has its hit count pinned to one; the other lists are checked by
        // payout alone.
        EXPECT_EQ(r->Lists[size_t(L::Rentan2Main)].Hits, 1);
        EXPECT_EQ(r->Lists[size_t(L::Rentan2Main)].Payout, c.rentan2Main);
        EXPECT_EQ(r->Lists[size_t(L::Rentan3Main)].Payout, c.rentan3Main);
        EXPECT_EQ(r->Lists[size_t(L::Renfuku2)].Payout, c.renfuku2);
        EXPECT_EQ(r->Lists[size_t(L::Renfuku3)].Payout, c.renfuku3);
        EXPECT_EQ(r->Lists[size_t(L::Rentan2Cover)].Payout, 0); // the covering rows missed
    }
}

TEST_F(BacktestJanuary, BetsOnFlyingBoatsAreRefunded)
{
    // 宮島 3R of 1 January: boats 1 and 2 flew; 3-5-4 paid 760 / 430 / 1020 / 130.
    const RaceOutcome* r = find(day(1), 17, 3);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Places, (std::array<int, 4>{0, 3, 5, 4}));
    using L = BetListId;
    // Pairs each outcome list with the bet list it was settled from. The main and cover ２連単 lists
    // share r->Bets.Rentan2 and are told apart by the Main flag, while the 連複 lists take every
    // bet.
    const struct {
        L list;
        const BetList& bets;
        bool main, anyMain;
    } lists[] = {{L::Rentan2Main, r->Bets.Rentan2, true, true}, {L::Rentan2Cover, r->Bets.Rentan2, false, true},
                 {L::Rentan3Main, r->Bets.Rentan3, true, true}, {L::Rentan3Cover, r->Bets.Rentan3, false, true},
                 {L::Renfuku2, r->Bets.Renfuku2, false, false}, {L::Renfuku3, r->Bets.Renfuku3, false, false}};
    int refunds = 0;
    for (const auto& l : lists) {
        const ListOutcome& o = r->Lists[size_t(l.list)];
        // A bet that names boat 1 or boat 2 is refunded because those boats flew; every other bet
        // counts as placed, so Refunds plus Bets equals the size of the selected list.
        EXPECT_EQ(o.Refunds, count(l.bets, l.main, l.anyMain, {1, 2}, true)) << int(l.list);
        EXPECT_EQ(o.Bets, count(l.bets, l.main, l.anyMain, {1, 2}, false)) << int(l.list);
        refunds += o.Refunds;
    }
    // Stops the loop from passing vacuously when every list has zero refunds.
    EXPECT_GT(refunds, 0);
    // The race type names boats 2 and 4: every main ２連単 bet held boat 2.
    EXPECT_EQ(r->Lists[size_t(L::Rentan2Main)].Bets, 0);
    EXPECT_EQ(r->Lists[size_t(L::Rentan2Main)].Refunds, 4);
}

// Runs day 4 twice: once on the original folder, and once on a copy whose day 4 results become 2
// January's and whose day 5 results become 1 January's. The forecast fields must match while the
// settled places differ.
TEST_F(BacktestJanuary, LaterFilesDoNotChangeTheForecast)
{
    BacktestOptions o;
    o.Folder = dir->path();
    o.VdataFile = vdata;
    // BacktestDay runs the single given day, so From and To are left unset.
    const QVector<RaceOutcome> before = BacktestDay(o, day(4));
    ASSERT_FALSE(before.isEmpty());

    // Another copy of the archive where the day's own results and the next day's are other
    // days' files (the text is taken before the archive).
    QTemporaryDir changed;
    for (const QString& name : QDir(dir->path()).entryList(QDir::Files))
        QFile::copy(dir->filePath(name), changed.filePath(name));
    ASSERT_TRUE(WriteAll(changed.filePath(QStringLiteral("k240104.txt")), ReadAll(RealData(QStringLiteral("results/K240102.TXT")))));
    ASSERT_TRUE(WriteAll(changed.filePath(QStringLiteral("k240105.txt")), ReadAll(RealData(QStringLiteral("results/K240101.TXT")))));
    o.Folder = changed.path();
    const QVector<RaceOutcome> after = BacktestDay(o, day(4));

    int compared = 0, settledDifferently = 0;
    // Races are matched by stadium and race number only, since both runs cover the same single
    // day; a race missing from either run is not compared.
    for (const RaceOutcome& a : before) {
        for (const RaceOutcome& b : after) {
            if (a.Stadium != b.Stadium || a.RaceNo != b.RaceNo)
                continue;
            ++compared;
            EXPECT_EQ(a.ExpectCourse, b.ExpectCourse) << a.Stadium << " " << a.RaceNo;
            EXPECT_EQ(a.Bets.Rentan3, b.Bets.Rentan3) << a.Stadium << " " << a.RaceNo;
            EXPECT_EQ(a.Bets.Renfuku2, b.Bets.Renfuku2) << a.Stadium << " " << a.RaceNo;
            EXPECT_EQ(a.Honmei, b.Honmei) << a.Stadium << " " << a.RaceNo;
            EXPECT_EQ(a.RaceType, b.RaceType);
            EXPECT_EQ(a.Confidence, b.Confidence);
            settledDifferently += a.Places != b.Places;
        }
    }
    // Requiring more than 100 matched races keeps the comparison from passing on a nearly empty
    // day.
    EXPECT_GT(compared, 100);
    EXPECT_GT(settledDifferently, 0); // the changed results did reach the settling
}

// Runs days 4 to 6 with one thread and with two, then compares every table built from the results
// as CSV text, so any difference in order or sums shows up as text.
TEST_F(BacktestJanuary, OneThreadOrTwoGiveTheSameResult)
{
    BacktestOptions o;
    o.Folder = dir->path();
    o.VdataFile = vdata;
    o.From = day(4);
    o.To = day(6);
    o.Threads = 1;
    const BacktestRun one = RunBacktest(o);
    o.Threads = 2;
    const BacktestRun two = RunBacktest(o);
    ASSERT_EQ(one.Races.size(), two.Races.size());
    const QVector<BacktestTable> a = BacktestTables(one.Summary, one.Races);
    const QVector<BacktestTable> b = BacktestTables(two.Summary, two.Races);
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i)
        EXPECT_EQ(TableCsv(a.at(i)), TableCsv(b.at(i))) << qPrintable(a.at(i).Name);
}

TEST(Backtest, RejectsBadRangesAndStopsOnCancel)
{
    QTemporaryDir empty;
    BacktestOptions o;
    o.Folder = empty.path();
    o.From = day(6);
    o.To = day(1);
    EXPECT_FALSE(RunBacktest(o).Ok);
    o.From = day(1);
    o.To = day(6);
    o.Folder = empty.filePath(QStringLiteral("missing"));
    EXPECT_FALSE(RunBacktest(o).Error.isEmpty());
    o.Folder = RealData(QStringLiteral("lzh"));
    // The flag is already true before the call, so the run must report Cancelled and not Ok.
    std::atomic<bool> cancel{true};
    const BacktestRun run = RunBacktest(o, {}, &cancel);
    EXPECT_TRUE(run.Cancelled);
    EXPECT_FALSE(run.Ok);
}

TEST(Backtest, BootstrapDrawCoversTheRacesEvenly)
{
    // Every draw names a race, at both ends of the random bits and for any number of races.
    const uint32_t top = ~uint32_t(0);
    // The values of n run from a single race up to the largest uint32_t, where bits times n
    // exceeds 32 bits.
    for (const uint32_t n : {1u, 2u, 3u, 7u, 68628u, 1u << 31, top}) {
        for (const uint32_t bits : {0u, 1u, top / 2, top - 1, top}) {
            ASSERT_LT(ScaledDraw(bits, n), n) << bits << " of " << n;
        }
        // The lowest bits map to the first race and the highest to the last; for n = 7, bits 0
        // give 0 and all-ones bits give 6.
        EXPECT_EQ(ScaledDraw(0, n), 0u);
        EXPECT_EQ(ScaledDraw(top, n), n - 1);
    }
    // And each race as often as the others, within five standard deviations.
    std::array<int, 7> seen{};
    // A fixed seed makes the 70000 draws the same on every run.
    uint64_t s = 12345;
    for (int i = 0; i < 70000; ++i) {
        // This is a 64-bit linear congruential step. Only the upper 32 bits are drawn from, since
        // the low bits of such a generator repeat with short periods.
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        ++seen[ScaledDraw(uint32_t(s >> 32), 7)];
    }
    for (const int count : seen) {
        // Each of the 7 races expects 10000 draws. The standard deviation is sqrt(70000 × 1/7 ×
        // 6/7), about 92.6, and five of them give about 463, rounded up to 465.
        EXPECT_GT(count, 10000 - 465);
        EXPECT_LT(count, 10000 + 465);
    }
}

TEST(Backtest, RacerFileEditionOfTheDay)
{
    QTemporaryDir d;
    // Each file holds only "x", so the choice rests on the file names; .txt, .lzh and an
    // upper-case .TXT are all accepted.
    for (const char* n : {"fan1904.txt", "fan1910.lzh", "fan2004.TXT"})
        WriteAll(d.filePath(QLatin1String(n)), "x");
    const struct {
        QDate date;
        const char* edition;
    } cases[] = {{QDate(2019, 4, 30), ""},
                 {QDate(2019, 5, 1), "fan1904.txt"},
                 {QDate(2019, 11, 1), "fan1910.lzh"},
                 {QDate(2020, 4, 30), "fan1910.lzh"},
                 {QDate(2024, 1, 1), "fan2004.TXT"}};
    for (const auto& c : cases) {
        const QString f = RacerFileFor(d.path(), c.date);
        // An empty result becomes a null QString and is compared against the empty edition "".
        EXPECT_EQ(f.isEmpty() ? QString() : QFileInfo(f).fileName(), QLatin1String(c.edition)) << qPrintable(c.date.toString());
    }
}

} // namespace
