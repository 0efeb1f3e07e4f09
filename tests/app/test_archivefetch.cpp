// The race archive fetch against the loopback server serving the real archives of January 2024.
#include "app/archivefetch.h"
#include "app/download.h"
#include "platform/programfolder.h"
#include "support/httpserver.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

namespace {

// Reads a real archive from the test data's "lzh" folder; the same bytes are served and are
// compared with what lands in the folder.
QByteArray realArchive(const QString& name)
{
    return ReadAll(RealData(QStringLiteral("lzh/") + name));
}

// Maps an archive name to its server path from its letter and date: "b240103.lzh" gives the day
// 2024-01-03 and the path "/od2/B/202401/b240103.lzh".
QString pathOf(const QString& name)
{
    const QDate day = QDate::fromString(QStringLiteral("20") + name.mid(1, 6), QStringLiteral("yyyyMMdd"));
    return QStringLiteral("/od2/%1/%2/%3").arg(name.left(1).toUpper(), day.toString(QStringLiteral("yyyyMM")), name);
}

// The names in one line, sorted, so that a mismatch reads plainly.
std::string sorted(QStringList names)
{
    names.sort();
    return names.join(QLatin1Char(' ')).toStdString();
}

// Hidden and system files are listed too, so a temporary file left behind would show up in a
// comparison.
std::string filesIn(const QString& folder)
{
    return sorted(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System));
}

// Goes day by day, with the program archive before the results archive: january(1, 2) is b240101,
// k240101, b240102, k240102. Fetched names are compared in this order.
QStringList january(int from, int to)
{
    QStringList names;
    for (int d = from; d <= to; ++d)
        names << QStringLiteral("b2401%1.lzh").arg(d, 2, 10, QLatin1Char('0')) << QStringLiteral("k2401%1.lzh").arg(d, 2, 10, QLatin1Char('0'));
    return names;
}

class ArchiveFetch : public ::testing::Test {
protected:
    // Serves the twelve archives of 1 to 6 January; the edition and the results before the range
    // are never served, so they come back missing.
    void SetUp() override
    {
        for (const QString& name : january(1, 6))
            server.Serve(pathOf(name), realArchive(name));
        folder = dir.filePath(QStringLiteral("archive"));
    }
    ArchiveFetchRequest request(int from = 1, int to = 6) const
    {
        ArchiveFetchRequest r;
        r.sites = WebSites::AllAt(server.origin());
        r.from = QDate(2024, 1, from);
        r.to = QDate(2024, 1, to);
        r.folder = folder;
        // No pause between requests keeps the tests fast, and the five-second time-out bounds a
        // hung request.
        r.settings.pauseMs = 0;
        r.settings.timeoutMs = 5000;
        return r;
    }
    // Sums the request counts over the given names; the server keeps its counts across runs, so
    // the tests compare before and after.
    int requests(const QStringList& names) const
    {
        int n = 0;
        for (const QString& name : names)
            n += server.RequestCount(pathOf(name));
        return n;
    }
    LoopbackServer server;
    QTemporaryDir dir;
    QString folder;
};

} // namespace

TEST(ArchivePlan, EditionsAndAddressesOfARange)
{
    struct Case {
        QDate from, to;
        QStringList editions;
    };
    // In these cases the editions are those of April and October, each covering the days until the
    // next one. The range from 2023-10-31 to 2024-11-01 needs four, and a reversed range gets
    // none.
    const Case cases[] = {
        {QDate(2024, 1, 1), QDate(2024, 1, 6), {QStringLiteral("fan2310.lzh")}},
        {QDate(2024, 4, 30), QDate(2024, 5, 1), {QStringLiteral("fan2310.lzh"), QStringLiteral("fan2404.lzh")}},
        {QDate(2023, 10, 31), QDate(2024, 11, 1),
         {QStringLiteral("fan2304.lzh"), QStringLiteral("fan2310.lzh"), QStringLiteral("fan2404.lzh"), QStringLiteral("fan2410.lzh")}},
        {QDate(2024, 1, 6), QDate(2024, 1, 1), {}}, // reversed: nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(FanEditionsCovering(c.from, c.to), c.editions) << c.from.toString(Qt::ISODate).toStdString();
    // A reversed range or an invalid date gives an error text; a one-day range gives none.
    EXPECT_FALSE(ArchiveRangeError(QDate(2024, 1, 6), QDate(2024, 1, 1)).isEmpty());
    EXPECT_FALSE(ArchiveRangeError(QDate(), QDate(2024, 1, 1)).isEmpty());
    EXPECT_TRUE(ArchiveRangeError(QDate(2024, 1, 1), QDate(2024, 1, 1)).isEmpty());

    // Month folders of each day; the edition from the race-information site; the edition's day is
    // the first of the range that uses it; the results of the six days before the range.
    const WebSites sites;
    const auto plan = PlanArchiveFetch(sites, QDate(2024, 4, 30), QDate(2024, 5, 1), QStringLiteral("/x"));
    // Two days give 12 entries: two editions, the results of the six days before the range (24 to
    // 29 April), and a program and a results archive for each day.
    ASSERT_EQ(plan.size(), 12u);
    EXPECT_EQ(plan[0].address, sites.Origin(WebSite::RaceInfo) + QStringLiteral("/static_extra/pc_static/download/data/kibetsu/fan2310.lzh"));
    EXPECT_EQ(plan[0].day, QDate(2024, 4, 30));
    EXPECT_EQ(plan[1].name, QStringLiteral("fan2404.lzh"));
    EXPECT_EQ(plan[1].day, QDate(2024, 5, 1));
    EXPECT_EQ(plan[2].name, QStringLiteral("k240424.lzh"));
    EXPECT_EQ(int(plan[2].kind), int(ArchiveKind::EarlierResults));
    EXPECT_EQ(plan[7].name, QStringLiteral("k240429.lzh"));
    EXPECT_EQ(plan[8].address, sites.Origin(WebSite::Data) + QStringLiteral("/od2/B/202404/b240430.lzh"));
    EXPECT_EQ(plan[9].address, sites.Origin(WebSite::Data) + QStringLiteral("/od2/K/202404/k240430.lzh"));
    EXPECT_EQ(plan[11].path, QStringLiteral("/x/k240501.lzh"));
}

TEST(ArchivePlan, TimeLeftAndProgressTexts)
{
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{-1, "計算中"}, {0, "約 0 秒"}, {59, "約 59 秒"}, {60, "約 1 分 00 秒"}, {725, "約 12 分 05 秒"},
                 {3599, "約 59 分 59 秒"}, {3600, "約 1 時間 00 分"}, {7805, "約 2 時間 10 分"}};
    // Under a minute the text counts seconds, and under an hour it gives minutes with two-digit
    // seconds. Beyond that it gives hours and minutes and drops the seconds: 7805 s is 2 h 10 min
    // 5 s and reads as 2 hours 10 minutes.
    for (const auto& c : cases)
        EXPECT_EQ(TimeLeftText(c.seconds), QString::fromUtf8(c.text)) << c.seconds;

    // A fresh progress is in the checking phase, whose text shows only the count.
    ArchiveFetchProgress p;
    p.done = 4;
    p.total = 732;
    EXPECT_EQ(ArchiveFetchProgressText(p), QStringLiteral("保存先にあるファイルを確かめています (4/732)"));
    p.checking = false;
    p.current = QStringLiteral("k240103.lzh");
    // 1,500,000 bytes is 1464.8 KB, shown rounded and grouped as "1,465 KB"; 90 seconds reads as 1
    // minute 30 seconds.
    p.bytes = 1500000;
    p.secondsLeft = 90;
    EXPECT_EQ(ArchiveFetchProgressText(p), QStringLiteral("k240103.lzh を取得しています\n済み 4/732　受信 1,465 KB　残り時間 約 1 分 30 秒"));
}

TEST(ArchivePlan, SettingsFromTheDownloadersIni)
{
    QTemporaryDir root;
    const ProgramFolder folder(root.path());
    // With no downloader.ini written yet, the pause is 1000 ms and the time-out 30000 ms.
    EXPECT_EQ(ReadArchiveFetchSettings(folder).pauseMs, 1000);
    EXPECT_EQ(ReadArchiveFetchSettings(folder).timeoutMs, 30000);
    QDir().mkpath(root.filePath(QStringLiteral("sub")));
    struct Case {
        const char* pause;
        const char* timeout;
        int pauseMs, timeoutMs;
    };
    // Valid numbers are taken. A negative pause, a 50 ms time-out, text and empty values each fall
    // back to the defaults.
    const Case cases[] = {{"0", "2000", 0, 2000}, {"-5", "50", 1000, 30000}, {"abc", "", 1000, 30000}};
    for (const Case& c : cases) {
        // The ini is written into a subfolder of the program folder and is rewritten for each
        // case.
        WriteAll(root.filePath(QStringLiteral("sub/downloader.ini")),
                 QByteArray("[Settings]\r\nArchivePause=") + c.pause + "\r\nArchiveTimeout=" + c.timeout + "\r\n");
        const ArchiveFetchSettings s = ReadArchiveFetchSettings(folder);
        EXPECT_EQ(s.pauseMs, c.pauseMs) << c.pause;
        EXPECT_EQ(s.timeoutMs, c.timeoutMs) << c.timeout;
    }
}

TEST_F(ArchiveFetch, WholeRangeThenNothingThenOnlyTheDamagedCopy)
{
    std::vector<ArchiveFetchProgress> seen;
    ArchiveFetchRequest r = request();
    r.progress = [&seen](const ArchiveFetchProgress& p) { seen.push_back(p); };
    ArchiveFetchRun run = FetchArchives(r);
    EXPECT_TRUE(run.ok) << run.message.toStdString();
    // The archives are fetched in the order of january(1, 6), one program and one results archive
    // per day.
    EXPECT_EQ(run.Names(ArchiveState::Fetched), january(1, 6));
    // Not on this server: the edition and the results of the six days before.
    EXPECT_EQ(sorted(run.Names(ArchiveState::Missing)),
              "fan2310.lzh k231226.lzh k231227.lzh k231228.lzh k231229.lzh k231230.lzh k231231.lzh");
    // Days count only the range: six are fetched and none is missing, although seven files were
    // missing.
    EXPECT_EQ(run.daysFetched, 6);
    EXPECT_EQ(run.daysMissing, 0);
    for (const QString& name : january(1, 6))
        EXPECT_EQ(ReadAll(QDir(folder).filePath(name)), realArchive(name)) << name.toStdString();
    EXPECT_EQ(filesIn(folder), sorted(january(1, 6))); // no temporary file left beside them
    // Progress: the folder is looked at first, then 19 requests counted up with the bytes.
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.front().checking);
    EXPECT_FALSE(seen.back().checking);
    // There are 19 requests in all: the 12 archives fetched, plus the edition and the six earlier
    // results that were not found.
    EXPECT_EQ(seen.back().done, 19);
    EXPECT_EQ(seen.back().total, 19);
    EXPECT_EQ(seen.back().secondsLeft, 0);
    EXPECT_EQ(seen.back().bytes, run.bytes);
    EXPECT_GT(run.bytes, 400000);

    // Again: every archive is there and reads back, so only the missing ones are asked for.
    const int before = requests(january(1, 6));
    // The second run finds every archive whole, so the request counts of the twelve stay the same
    // and all six days are skipped.
    run = FetchArchives(request());
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(requests(january(1, 6)), before);
    EXPECT_EQ(run.daysSkipped, 6);
    EXPECT_TRUE(run.Names(ArchiveState::Fetched).isEmpty());

    // A copy cut short by an earlier crash, and one with its name in capitals: the first is
    // fetched again, the second kept.
    const QByteArray whole = realArchive(QStringLiteral("k240103.lzh"));
    ASSERT_TRUE(WriteAll(QDir(folder).filePath(QStringLiteral("k240103.lzh")), whole.left(whole.size() / 2)));
    ASSERT_TRUE(QFile::rename(QDir(folder).filePath(QStringLiteral("b240105.lzh")), QDir(folder).filePath(QStringLiteral("B240105.LZH"))));
    // The half-length copy is fetched again. The renamed B240105.LZH is accepted despite its
    // capital letters, so five days are skipped.
    run = FetchArchives(request());
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(run.Names(ArchiveState::Fetched), QStringList{QStringLiteral("k240103.lzh")});
    EXPECT_EQ(ReadAll(QDir(folder).filePath(QStringLiteral("k240103.lzh"))), whole);
    EXPECT_EQ(run.daysFetched, 1);
    EXPECT_EQ(run.daysSkipped, 5);
    EXPECT_FALSE(ArchiveFetchSummary(run).contains(QStringLiteral("※")));

    // A period the site has nothing of: not an error, but the message says it looks wrong.
    r = request();
    // February 1 is not served at all: the run still succeeds, the day counts as missing, and the
    // summary adds its warning line.
    r.from = r.to = QDate(2024, 2, 1);
    run = FetchArchives(r);
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(run.daysMissing, 1);
    EXPECT_TRUE(ArchiveFetchSummary(run).contains(QStringLiteral("\n※どの日のファイルもサーバーにありませんでした。")));
}

TEST_F(ArchiveFetch, FaultsOfOneArchive)
{
    const QString target = pathOf(QStringLiteral("b240103.lzh"));
    struct Case {
        const char* what;
        LoopbackServer::Fault fault;
        QByteArray body;     // served in its place when not empty
        ArchiveState state;  // of b240103.lzh
        bool stops;          // the run ends there; the later archives are not asked for
    };
    // Not found marks the archive missing, and a wrong body, a short body or a wrong length mark
    // it failed. A server error or no answer stops the run with the archive still pending.
    const Case cases[] = {
        {"no racing that day", LoopbackServer::Fault::NotFound, {}, ArchiveState::Missing, false},
        {"error page in place of the archive", LoopbackServer::Fault::None, "<html><body>メンテナンス中</body></html>",
         ArchiveState::Failed, false},
        {"body cut short", LoopbackServer::Fault::CutShort, {}, ArchiveState::Failed, false},
        {"wrong Content-Length", LoopbackServer::Fault::ShortLength, {}, ArchiveState::Failed, false},
        {"server error", LoopbackServer::Fault::ServerError, {}, ArchiveState::Pending, true},
        {"never answers", LoopbackServer::Fault::NeverAnswer, {}, ArchiveState::Pending, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder. The server's request counts and faults persist,
        // hence the count taken before the run and the reset at the end.
        QDir(folder).removeRecursively();
        server.Serve(target, c.body.isEmpty() ? realArchive(QStringLiteral("b240103.lzh")) : c.body);
        server.SetFault(target, c.fault);
        const int laterBefore = server.RequestCount(pathOf(QStringLiteral("k240104.lzh")));
        // Days 2 to 4, with a 700 ms time-out so that the never-answering case ends quickly.
        ArchiveFetchRequest r = request(2, 4);
        r.settings.timeoutMs = 700;
        const ArchiveFetchRun run = FetchArchives(r);

        const auto it = std::find_if(run.items.begin(), run.items.end(),
                                     [](const ArchiveItem& i) { return i.name == QLatin1String("b240103.lzh"); });
        ASSERT_NE(it, run.items.end());
        EXPECT_EQ(int(it->state), int(c.state));
        // The run is ok only when the archive was merely missing.
        EXPECT_FALSE(run.ok && c.state != ArchiveState::Missing);
        EXPECT_EQ(run.stopped, c.stops);
        // No case leaves b240103.lzh in the folder, not even a partial copy.
        EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("b240103.lzh"))));
        // Whatever arrived whole is kept; nothing else is in the folder.
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            EXPECT_EQ(ReadAll(QDir(folder).filePath(name)), realArchive(name)) << name.toStdString();
        EXPECT_EQ(sorted(run.Names(ArchiveState::Fetched)), filesIn(folder));
        const QString summary = ArchiveFetchSummary(run);
        if (c.stops) {
            EXPECT_EQ(server.RequestCount(pathOf(QStringLiteral("k240104.lzh"))), laterBefore);
            // Before the stop, the run had saved k240101 among the earlier results and both
            // archives of day 2; day 3's program archive came next.
            EXPECT_EQ(filesIn(folder), "b240102.lzh k240101.lzh k240102.lzh");
            EXPECT_TRUE(run.message.startsWith(QStringLiteral("b240103.lzh の取得中に止まりました： "))) << run.message.toStdString();
            EXPECT_TRUE(summary.startsWith(QStringLiteral("過去データの取得を中断しました。\n")));
            EXPECT_TRUE(summary.contains(QStringLiteral("取得した日： 1日"))) << summary.toStdString();
            EXPECT_TRUE(summary.contains(QStringLiteral("未取得のファイル： 4"))) << summary.toStdString();
        } else {
            // Six are fetched: k240101, both archives of days 2 and 4, and k240103.
            EXPECT_EQ(run.Names(ArchiveState::Fetched).size(), 6); // with k240101, the day before
            EXPECT_TRUE(summary.startsWith(QStringLiteral("過去データの取得が終了しました。")));
            if (c.state == ArchiveState::Missing) {
                EXPECT_TRUE(run.ok);
                EXPECT_EQ(run.daysMissing, 1);
                EXPECT_EQ(run.daysFetched, 2); // k240101 came for the meeting statistics, not as a day
                EXPECT_TRUE(summary.contains(QStringLiteral("\n前の6日の成績ファイル： 取得 1、既にあり 0、なし 5")))
                    << summary.toStdString();
            } else {
                EXPECT_TRUE(summary.contains(QStringLiteral("次のファイルは保存しませんでした：\n　b240103.lzh： ")))
                    << summary.toStdString();
                EXPECT_EQ(run.daysFetched, 2); // day 3 is neither fetched nor missing
            }
        }
        server.SetFault(target, LoopbackServer::Fault::None);
    }
}

TEST_F(ArchiveFetch, CancelBetweenArchivesAndDuringATransfer)
{
    // Between two archives: asked for once day 1 is in (after the edition and the six days before).
    std::atomic<bool> cancel{false};
    ArchiveFetchRequest r = request();
    r.cancel = &cancel;
    r.progress = [&cancel](const ArchiveFetchProgress& p) {
        // The first nine requests are the edition, the six earlier results and day 1's two
        // archives, so the flag is set right after day 1.
        if (!p.checking && p.done == 9)
            cancel = true;
    };
    ArchiveFetchRun run = FetchArchives(r);
    EXPECT_TRUE(run.cancelled);
    EXPECT_FALSE(run.ok);
    // Cancelling between archives keeps what was saved and never asks for b240102.lzh.
    EXPECT_EQ(run.Names(ArchiveState::Fetched).size(), 2); // b240101, k240101
    EXPECT_EQ(filesIn(folder), sorted(january(1, 1)));
    EXPECT_EQ(server.RequestCount(pathOf(QStringLiteral("b240102.lzh"))), 0);
    EXPECT_TRUE(ArchiveFetchSummary(run).startsWith(QStringLiteral("過去データの取得を中止しました。")));

    // During a transfer that would otherwise wait for the whole time-out.
    server.SetFault(pathOf(QStringLiteral("b240102.lzh")), LoopbackServer::Fault::NeverAnswer);
    cancel = false;
    // Dropping the callback leaves the thread as the only one that sets the flag.
    r.progress = {};
    r.settings.timeoutMs = 600000;
    // Sets the flag once the hanging request has reached the server, so the cancel lands during
    // the transfer.
    std::thread canceller([&] {
        while (server.RequestCount(pathOf(QStringLiteral("b240102.lzh"))) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        cancel = true;
    });
    run = FetchArchives(r);
    canceller.join();
    EXPECT_TRUE(run.cancelled);
    // A cancel is not reported as a stop, and nothing of the interrupted transfer remains in the
    // folder.
    EXPECT_FALSE(run.stopped);
    EXPECT_EQ(filesIn(folder), sorted(january(1, 1)));
}
