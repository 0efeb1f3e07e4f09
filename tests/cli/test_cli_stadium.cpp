// The stadium refresh command against the loopback server.
#include "support/httpserver.h"
#include "support/testsupport.h"

#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Exit code and parsed standard output of one command run.
struct RefreshRun {
    int status = -1;
    QJsonObject json;
};

// Runs the binary named by QUORVEL_CLI with "stadium-refresh" before the given arguments and waits
// up to two minutes. It parses standard output as one JSON document; output that is not a JSON
// object yields an empty object.
RefreshRun refresh(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(QUORVEL_CLI), QStringList{QStringLiteral("stadium-refresh")} + args);
    p.waitForFinished(120000);
    return {p.exitCode(), QJsonDocument::fromJson(p.readAllStandardOutput()).object()};
}

// Writes a KDATA.QVL whose LastUpdate is long past, so the command counts the data as stale and
// fetches. Returns the file's path.
QString Stale(const QTemporaryDir& dir)
{
    const QString kdata = dir.filePath(QStringLiteral("KDATA.QVL"));
    WriteAll(kdata, "[24#]\r\nLastUpdate=2010/01/01\r\n");
    return kdata;
}

} // namespace

TEST(CliStadiumRefresh, WritesTheStadiumsAndSaysWhereItStopped)
{
    LoopbackServer server;
    const QByteArray page = ReadAll(TestDataDir() + QStringLiteral("/net/stadium/stadium01.html"));
    // Only codes 01 to 03 get a page, padded to two digits (1 gives "jcd=01"). The request for 04
    // finds nothing, and that is where the run stops.
    for (int code = 1; code <= 3; ++code)
        server.Serve(QStringLiteral("/owpc/pc/data/stadium?jcd=%1").arg(code, 2, 10, QLatin1Char('0')), page);
    QTemporaryDir dir;
    const QString kdata = Stale(dir);
    RefreshRun r = refresh({dir.path(), QStringLiteral("--web-origin"), server.origin()});
    EXPECT_EQ(r.status, 1); // stadium 04 is missing
    EXPECT_TRUE(r.json.value(QStringLiteral("stale")).toBool());
    EXPECT_EQ(r.json.value(QStringLiteral("stadiums")).toArray(), (QJsonArray{QStringLiteral("01#"), QStringLiteral("02#"), QStringLiteral("03#")}));
    EXPECT_EQ(r.json.value(QStringLiteral("message")).toString(), QStringLiteral("ボートレース場データを更新できませんでした（04のページ）"));
    // Absolute paths are compared so that a path in the JSON written a different way still
    // matches.
    EXPECT_EQ(QDir(r.json.value(QStringLiteral("file")).toString()).absolutePath(), QDir(kdata).absolutePath());
    EXPECT_TRUE(ReadAll(kdata).contains("[03#]"));

    // Refreshed this month: nothing is asked.
    WriteAll(kdata, "[24#]\r\nLastUpdate=" + QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")).toLatin1() + "\r\n");
    // With LastUpdate set to today, the data is current and the command exits 0 without fetching.
    r = refresh({dir.path(), QStringLiteral("--web-origin"), server.origin()});
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.json.value(QStringLiteral("stale")).toBool());
    EXPECT_TRUE(r.json.value(QStringLiteral("addresses")).toArray().isEmpty());
    // Both an origin with a non-HTTP scheme and no arguments at all must exit with status 2.
    for (const QStringList& bad : {QStringList{dir.path(), QStringLiteral("--web-origin"), QStringLiteral("ftp://x")}, QStringList{}})
        EXPECT_EQ(refresh(bad).status, 2);
}
