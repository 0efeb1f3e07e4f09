// The race archive command against the loopback server serving the real archives under their
// real paths.
#include "support/httpserver.h"
#include "support/testsupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

namespace {

// Result of one command run: the exit code, and standard output parsed as a JSON object. If the
// output is not a JSON object, json is empty, and every key check below then fails on a default
// value.
struct ArchiveRun {
    int status = -1;
    QJsonObject json;
};

// Builds a fetch-archive command line: from, to and folder as positional arguments, then
// --web-origin with the origin and --pause 0, then any extra options. For example,
// fetchArgs("2024-01-01", "2024-01-06", f, o) gives eight arguments.
QStringList fetchArgs(const QString& from, const QString& to, const QString& folder, const QString& origin,
                      const QStringList& extra = {})
{
    return QStringList{QStringLiteral("fetch-archive"), from, to, folder, QStringLiteral("--web-origin"), origin,
                       QStringLiteral("--pause"), QStringLiteral("0")}
        + extra;
}

// Waits up to 120 seconds for the process to exit. It then pairs the exit code with the parsed
// standard output. The interrupt test reuses this on a process it has already signalled.
ArchiveRun finish(QProcess& p)
{
    p.waitForFinished(120000);
    return {p.exitCode(), QJsonDocument::fromJson(p.readAllStandardOutput()).object()};
}

// Runs the binary named by QUORVEL_CLI. It serves both fetch-archive and the backtest that reads
// the fetched folder.
ArchiveRun fetch(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(QUORVEL_CLI), args);
    return finish(p);
}

// Reads the array under key and takes each entry's name. Entries may be plain strings, or objects
// with a name field (the failed entries also carry an error). The names are sorted and joined with
// spaces, so the checks do not depend on report order; a missing key gives "".
std::string list(const QJsonObject& json, const char* key)
{
    QStringList names;
    for (const QJsonValue& v : json.value(QLatin1String(key)).toArray())
        names << (v.isObject() ? v.toObject().value(QStringLiteral("name")).toString() : v.toString());
    names.sort();
    return names.join(QLatin1Char(' ')).toStdString();
}

// Lists regular files, hidden and system ones included, so a leftover hidden or partial file would
// change the result. Directories are not listed.
std::string filesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names.join(QLatin1Char(' ')).toStdString();
}

// Maps an archive name to its path on the server. Names beginning with fan go under one fixed
// folder. Any other name goes under its upper-cased first letter and the year and month read from
// its six digits. For example, k240101.lzh becomes 20240101, then /od2/K/202401/k240101.lzh.
QString archivePath(const QString& name)
{
    if (name.startsWith(QLatin1String("fan")))
        return QStringLiteral("/static_extra/pc_static/download/data/kibetsu/") + name;
    // mid(1, 6) takes the digits after the letter, for example 240101. The "20" prefix makes them
    // a full yyyyMMdd date.
    const QDate day = QDate::fromString(QStringLiteral("20") + name.mid(1, 6), QStringLiteral("yyyyMMdd"));
    return QStringLiteral("/od2/%1/%2/%3").arg(name.left(1).toUpper(), day.toString(QStringLiteral("yyyyMM")), name);
}

// Each name is served with the bytes of the real archive of the same name from the test data.
void serveReal(LoopbackServer& server, const QStringList& names)
{
    for (const QString& name : names)
        server.Serve(archivePath(name), ReadAll(RealData(QStringLiteral("lzh/") + name)));
}

// The program (b) and results (k) archives of 1 to 6 January 2024, one pair per day in day order,
// so the first 2 * n entries cover the first n days.
const QStringList kJanuary{
    QStringLiteral("b240101.lzh"), QStringLiteral("k240101.lzh"), QStringLiteral("b240102.lzh"), QStringLiteral("k240102.lzh"),
    QStringLiteral("b240103.lzh"), QStringLiteral("k240103.lzh"), QStringLiteral("b240104.lzh"), QStringLiteral("k240104.lzh"),
    QStringLiteral("b240105.lzh"), QStringLiteral("k240105.lzh"), QStringLiteral("b240106.lzh"), QStringLiteral("k240106.lzh"),
};

std::string sortedJanuary(int days)
{
    QStringList names = kJanuary.mid(0, 2 * days);
    names.sort();
    return names.join(QLatin1Char(' ')).toStdString();
}

} // namespace

// A first run fetches all twelve January archives. It reports the absent December results and the
// edition as missing, not as errors. A second run over the same folder skips everything.
TEST(CliFetchArchive, RangeFetchedWholeThenNothing)
{
    LoopbackServer server;
    serveReal(server, kJanuary);
    QTemporaryDir dir;
    // This subfolder does not exist yet, so the command has to create it.
    const QString folder = dir.filePath(QStringLiteral("archive"));

    ArchiveRun r = fetch(fetchArgs(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-06"), folder, server.origin()));
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(r.json.value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(r.json.value(QStringLiteral("from")).toString(), QStringLiteral("2024-01-01"));
    EXPECT_EQ(list(r.json, "fetched"), sortedJanuary(6));
    // Not on this server: the edition of the range and the results of the six days before it.
    EXPECT_EQ(list(r.json, "missing"), "fan2310.lzh k231226.lzh k231227.lzh k231228.lzh k231229.lzh k231230.lzh k231231.lzh");
    // days counts days, not files: twelve archives make six days.
    EXPECT_EQ(r.json.value(QStringLiteral("days")).toObject().value(QStringLiteral("fetched")).toInt(), 6);
    EXPECT_EQ(filesIn(folder), sortedJanuary(6));
    // Each saved file must equal its source archive byte for byte.
    for (const QString& name : kJanuary)
        EXPECT_EQ(ReadAll(QDir(folder).filePath(name)), ReadAll(RealData(QStringLiteral("lzh/") + name))) << name.toStdString();
    // The folder is one the back-test reads as it is.
    const ArchiveRun backtest = fetch({QStringLiteral("backtest"), folder, QStringLiteral("20240101"), QStringLiteral("20240102")});
    // The backtest over 1 and 2 January finds two days in the fetched folder.
    EXPECT_EQ(backtest.status, 0);
    EXPECT_EQ(backtest.json.value(QStringLiteral("days")).toInt(), 2);

    // Again: nothing is fetched, nothing of January is asked for; dates as the back-test writes them.
    r = fetch(fetchArgs(QStringLiteral("20240101"), QStringLiteral("20240106"), folder, server.origin()));
    // A run with nothing left to fetch still exits 0.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(list(r.json, "fetched"), "");
    EXPECT_EQ(list(r.json, "skipped"), sortedJanuary(6));
    EXPECT_EQ(r.json.value(QStringLiteral("days")).toObject().value(QStringLiteral("skipped")).toInt(), 6);
    // A count of 1 after both runs shows that the second run asked for no January archive.
    // Requests for the missing December files are not checked.
    for (const QString& name : kJanuary)
        EXPECT_EQ(server.RequestCount(archivePath(name)), 1) << name.toStdString();
}

// For a single day the command asks for the edition file, the day's program, and the results of
// that day and the six days before it. Here only the edition and the day's results exist.
TEST(CliFetchArchive, AnEditionOfTheRangeAndADayWithoutProgram)
{
    // 5 October 2019 uses the April 2019 edition; this server has that day's results only.
    LoopbackServer server;
    serveReal(server, {QStringLiteral("fan1904.lzh"), QStringLiteral("k191005.lzh")});
    QTemporaryDir dir;
    ArchiveRun r = fetch(fetchArgs(QStringLiteral("2019-10-05"), QStringLiteral("2019-10-05"), dir.path(), server.origin()));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(list(r.json, "fetched"), "fan1904.lzh k191005.lzh");
    EXPECT_EQ(list(r.json, "missing"), "b191005.lzh k190929.lzh k190930.lzh k191001.lzh k191002.lzh k191003.lzh k191004.lzh");
    // The one day of the range counts as missing because its program is absent, even though two
    // files were fetched.
    EXPECT_EQ(r.json.value(QStringLiteral("days")).toObject().value(QStringLiteral("missing")).toInt(), 1);
    EXPECT_EQ(filesIn(dir.path()), "fan1904.lzh k191005.lzh");

    // An edition the site does not keep may come back as a small page: missing, not a failure.
    server.Serve(archivePath(QStringLiteral("fan1910.lzh")), "<html><body>ファイルが見つかりません</body></html>");
    r = fetch(fetchArgs(QStringLiteral("2019-11-01"), QStringLiteral("2019-11-01"), dir.path(), server.origin()));
    EXPECT_EQ(r.status, 0);
    // find is used because the missing list also holds that day's other unserved archives.
    EXPECT_TRUE(list(r.json, "missing").find("fan1910.lzh") != std::string::npos);
    EXPECT_EQ(list(r.json, "failed"), "");
    // No file was written for the HTML answer: the folder still holds only the first run's two
    // files.
    EXPECT_EQ(filesIn(dir.path()), "fan1904.lzh k191005.lzh");
}

// An HTML page in place of b240102 and a cut-short transfer of k240102 both count as failures. The
// run exits 1 and ok is false. Each failure carries a non-empty error, and the other days are
// still saved.
TEST(CliFetchArchive, BadAnswersLeaveNoFileAndAreReported)
{
    LoopbackServer server;
    serveReal(server, kJanuary);
    server.Serve(archivePath(QStringLiteral("b240102.lzh")), "<html><body>ただいまメンテナンス中です</body></html>");
    server.SetFault(archivePath(QStringLiteral("k240102.lzh")), LoopbackServer::Fault::CutShort);
    QTemporaryDir dir;
    const ArchiveRun r = fetch(fetchArgs(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-03"), dir.path(), server.origin()));
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.json.value(QStringLiteral("ok")).toBool());
    EXPECT_FALSE(r.json.value(QStringLiteral("stopped")).toBool()); // the other days still came
    EXPECT_EQ(list(r.json, "failed"), "b240102.lzh k240102.lzh");
    for (const QJsonValue& v : r.json.value(QStringLiteral("failed")).toArray())
        EXPECT_FALSE(v.toObject().value(QStringLiteral("error")).toString().isEmpty());
    // Neither faulty archive is left in the folder in any form, while days 1 and 3 are complete.
    EXPECT_EQ(filesIn(dir.path()), "b240101.lzh b240103.lzh k240101.lzh k240103.lzh");
}

// With k240102 never answering and --timeout 800, the run stops at that archive. It reports
// stopped with a message naming the archive, lists what came before as fetched, and lists the
// stalled archive and everything after it as notFetched.
TEST(CliFetchArchive, SilentServerTimesOutAndSaysWhatWasFetched)
{
    LoopbackServer server;
    serveReal(server, kJanuary);
    server.SetFault(archivePath(QStringLiteral("k240102.lzh")), LoopbackServer::Fault::NeverAnswer);
    QTemporaryDir dir;
    const ArchiveRun r = fetch(fetchArgs(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-03"), dir.path(), server.origin(),
                                         {QStringLiteral("--timeout"), QStringLiteral("800")}));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.json.value(QStringLiteral("stopped")).toBool());
    EXPECT_EQ(r.json.value(QStringLiteral("message")).toString(),
              QStringLiteral("k240102.lzh の取得中に止まりました： サーバーが時間内に応答しませんでした。"));
    // The order shows that day 2's program came before its results stalled. Day 1 was complete.
    EXPECT_EQ(list(r.json, "fetched"), "b240101.lzh b240102.lzh k240101.lzh");
    EXPECT_EQ(list(r.json, "notFetched"), "b240103.lzh k240102.lzh k240103.lzh");
    // The run stops at the first timeout instead of going on to day 3.
    EXPECT_EQ(server.RequestCount(archivePath(QStringLiteral("b240103.lzh"))), 0);
    EXPECT_EQ(filesIn(dir.path()), "b240101.lzh b240102.lzh k240101.lzh");
}

// Ctrl+C while b240103 is held open. The run reports cancelled and exits 1. The first two days are
// kept whole, and nothing of day 3 is written or, for k240103, even requested.
TEST(CliFetchArchive, InterruptMidRangeKeepsWhatArrivedWhole)
{
    LoopbackServer server;
    serveReal(server, kJanuary);
    server.SetFault(archivePath(QStringLiteral("b240103.lzh")), LoopbackServer::Fault::NeverAnswer);
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral(QUORVEL_CLI), fetchArgs(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-06"), dir.path(),
                                                   server.origin(), {QStringLiteral("--timeout"), QStringLiteral("600000")}));
    ASSERT_TRUE(p.waitForStarted());
    // Polls every 10 ms until the server has seen the request for b240103, so the signal lands
    // during that transfer. The loop also ends if the process has already exited.
    while (server.RequestCount(archivePath(QStringLiteral("b240103.lzh"))) == 0 && p.state() == QProcess::Running)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(pid_t(p.processId()), SIGINT); // Ctrl+C in the middle of a transfer
    const ArchiveRun r = finish(p);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.json.value(QStringLiteral("cancelled")).toBool());
    EXPECT_EQ(list(r.json, "fetched"), sortedJanuary(2));
    EXPECT_EQ(filesIn(dir.path()), sortedJanuary(2));
    EXPECT_EQ(server.RequestCount(archivePath(QStringLiteral("k240103.lzh"))), 0);
}

// Each command line must exit 2. The cases are: from after to, an impossible date, no folder, a
// non-HTTP origin, and a non-numeric timeout. Afterwards no file may exist in the folder.
TEST(CliFetchArchive, UsageErrors)
{
    QTemporaryDir dir;
    // A well-formed origin, so the timeout case is rejected on its timeout alone.
    const QString origin = QStringLiteral("http://127.0.0.1:9");
    const QStringList bad[] = {
        {QStringLiteral("fetch-archive"), QStringLiteral("2024-01-06"), QStringLiteral("2024-01-01"), dir.path()},
        {QStringLiteral("fetch-archive"), QStringLiteral("2024-02-30"), QStringLiteral("2024-03-01"), dir.path()},
        {QStringLiteral("fetch-archive"), QStringLiteral("2024-01-01"), QStringLiteral("2024-01-02")},
        fetchArgs(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-02"), dir.path(), QStringLiteral("ftp:/x")),
        fetchArgs(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-02"), dir.path(), origin, {QStringLiteral("--timeout"), QStringLiteral("x")}),
    };
    for (const QStringList& args : bad)
        EXPECT_EQ(fetch(args).status, 2) << args.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}
