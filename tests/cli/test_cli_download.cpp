// The download command against the loopback server.
#include "support/httpserver.h"
#include "support/testsupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Exit code and the JSON object from standard output. json is empty if the output is not JSON.
struct DownloadRun {
    int status = -1;
    QJsonObject json;
};

// Prepends the download command to the given arguments and waits up to 120 seconds.
DownloadRun download(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(QUORVEL_CLI), QStringList{QStringLiteral("download")} + args);
    p.waitForFinished(120000);
    return {p.exitCode(), QJsonDocument::fromJson(p.readAllStandardOutput()).object()};
}

// Bytes of the real archive of that name in the test data.
QByteArray realArchive(const QString& name)
{
    return ReadAll(RealData(QStringLiteral("lzh/") + name));
}

} // namespace

// For a given day, the command fetches that day's program and the previous day's results. For
// example, 2024-01-02 gives b240102.lzh and k240101.lzh, under /od2/B/202401 and /od2/K/202401.
TEST(CliDownload, ProgramOfTheDayAndResultsOfTheDayBefore)
{
    LoopbackServer server;
    server.Serve(QStringLiteral("/od2/B/202401/b240102.lzh"), realArchive(QStringLiteral("b240102.lzh")));
    server.Serve(QStringLiteral("/od2/K/202401/k240101.lzh"), realArchive(QStringLiteral("k240101.lzh")));
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("dl"));

    DownloadRun r = download({QStringLiteral("2024-01-02"), folder, QStringLiteral("--web-origin"), server.origin()});
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(r.json.value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(r.json.value(QStringLiteral("programDay")).toString(), QStringLiteral("2024-01-02"));
    EXPECT_EQ(r.json.value(QStringLiteral("resultsDay")).toString(), QStringLiteral("2024-01-01"));
    const QJsonArray files = r.json.value(QStringLiteral("files")).toArray();
    ASSERT_EQ(files.size(), 2);
    // The program file is listed first and the results file second. Each entry gives the full
    // address on the origin and the saved path inside the folder.
    EXPECT_EQ(files.at(0).toObject().value(QStringLiteral("address")).toString(), server.origin() + QStringLiteral("/od2/B/202401/b240102.lzh"));
    EXPECT_EQ(files.at(1).toObject().value(QStringLiteral("path")).toString(), QDir(folder).filePath(QStringLiteral("k240101.lzh")));
    EXPECT_EQ(ReadAll(QDir(folder).filePath(QStringLiteral("b240102.lzh"))), realArchive(QStringLiteral("b240102.lzh")));
    EXPECT_EQ(ReadAll(QDir(folder).filePath(QStringLiteral("k240101.lzh"))), realArchive(QStringLiteral("k240101.lzh")));

    // A day the site does not have: the defined message, no file.
    r = download({QStringLiteral("2024-01-09"), folder, QStringLiteral("--web-origin"), server.origin()});
    // 2024-01-09 is not served, so the run exits 1 with the fixed message and writes no program
    // file for that day.
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.json.value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(r.json.value(QStringLiteral("message")).toString(), QStringLiteral("番組ファイルのダウンロードが失敗しました。"));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("b240109.lzh"))));

    // "now" follows the clock rule: one of two program days, either way a request for each archive.
    r = download({QStringLiteral("now"), folder, QStringLiteral("--web-origin"), server.origin()});
    // Which program day "now" picks depends on the clock, so the run's status is not checked. Only
    // the one-day gap between the two days is.
    const QDate program = QDate::fromString(r.json.value(QStringLiteral("programDay")).toString(), Qt::ISODate);
    const QDate results = QDate::fromString(r.json.value(QStringLiteral("resultsDay")).toString(), Qt::ISODate);
    EXPECT_TRUE(program.isValid());
    EXPECT_EQ(results, program.addDays(-1));
}

// A month of 13, a non-HTTP origin and a missing folder each exit 2.
TEST(CliDownload, UsageErrors)
{
    QTemporaryDir dir;
    const QStringList bad[] = {
        {QStringLiteral("2024-13-01"), dir.path()},
        {QStringLiteral("2024-01-02"), dir.path(), QStringLiteral("--web-origin"), QStringLiteral("ftp:/x")},
        {QStringLiteral("2024-01-02")},
    };
    for (const QStringList& args : bad)
        EXPECT_EQ(download(args).status, 2) << args.join(QLatin1Char(' ')).toStdString();
}

// fan-edition reads the demo folder's racer file and compares it with the newest edition for the
// --today date. The switch falls between 31 October and 1 November 2020, from fan2004 to fan2010.
// A folder with no racer file exits 1.
TEST(CliFanEdition, DemoRacerFileAgainstTheDay)
{
    // The demo folder sits two levels above the test data folder.
    const QString demo = TestDataDir() + QStringLiteral("/../../demo");
    struct Case {
        const char* today;
        const char* latest;
        bool newer;
    };
    // The demo's racer file is the 2020 second-half statistics: edition fan2004.lzh.
    for (const Case& c : {Case{"2020-10-31", "fan2004.lzh", false}, Case{"2020-11-01", "fan2010.lzh", true},
                          Case{"2024-01-06", "fan2310.lzh", true}}) {
        QProcess p;
        p.start(QStringLiteral(QUORVEL_CLI), {QStringLiteral("fan-edition"), demo, QStringLiteral("--today"), QLatin1String(c.today)});
        p.waitForFinished(120000);
        const QJsonObject json = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        EXPECT_EQ(p.exitCode(), 0) << c.today;
        EXPECT_EQ(json.value(QStringLiteral("version")).toString(), QStringLiteral("2020年後期"));
        EXPECT_EQ(json.value(QStringLiteral("loaded")).toString(), QStringLiteral("fan2004.lzh"));
        EXPECT_EQ(json.value(QStringLiteral("latest")).toString(), QLatin1String(c.latest)) << c.today;
        EXPECT_EQ(json.value(QStringLiteral("newer")).toBool(), c.newer) << c.today;
    }
    QTemporaryDir empty;
    QProcess p;
    p.start(QStringLiteral(QUORVEL_CLI), {QStringLiteral("fan-edition"), empty.path()});
    p.waitForFinished(120000);
    EXPECT_EQ(p.exitCode(), 1); // no racer file
}
