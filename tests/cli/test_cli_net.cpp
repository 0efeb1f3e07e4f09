// The web page commands, against saved pages and the loopback server.
#include "net/net_fixture.h"
#include "support/httpserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Exit code and the JSON object from standard output. json is empty if the output is not JSON.
struct NetRun {
    int status = -1;
    QJsonObject json;
};

// Runs the binary named by QUORVEL_CLI and waits up to 120 seconds.
NetRun cli(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(QUORVEL_CLI), args);
    p.waitForFinished(120000);
    return {p.exitCode(), QJsonDocument::fromJson(p.readAllStandardOutput()).object()};
}

// Each test gets a fresh temporary folder holding a BANGUMI.QVL program built from the fixture's
// 2026-07-25 Omura lines. The commands take the folder as their first argument.
class CliNet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT inside SetUp stops the test if the program file cannot be written.
        ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("BANGUMI.QVL")), EncodeLines(net_fixture::Omura20260725())));
    }
    // Path of a saved page under the html test data.
    QString page(const char* relative) const { return RealData(QStringLiteral("html/") + QLatin1String(relative)); }
    QTemporaryDir dir;
};

// Path and query for race 4 at stadium 24 on 20260725, matching the stadium and race arguments
// below and the program's date.
const QString kBefore = QStringLiteral("/owpc/pc/race/beforeinfo?rno=4&jcd=24&hd=20260725");

} // namespace

// With --page, the saved file is parsed but url still names the public site. With --web-origin,
// the url uses that origin and the page is requested once. On a server error the run exits 1, and
// ClosingHour falls back to the program's value.
TEST_F(CliNet, BeforeInfoFromASavedPageAndFromTheServer)
{
    NetRun r = cli({QStringLiteral("beforeinfo"), dir.path(), QStringLiteral("24"), QStringLiteral("4"), QStringLiteral("--page"),
                 page("beforeinfo/beforeinfo_24_4R_20260725.html")});
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(r.json.value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(r.json.value(QStringLiteral("url")).toString(), QStringLiteral("https://www.boatrace.jp") + kBefore);
    EXPECT_EQ(r.json.value(QStringLiteral("ClosingHour")).toString(), QStringLiteral("19:03:00"));
    const QJsonObject first = r.json.value(QStringLiteral("exhibition")).toArray().at(0).toObject();
    EXPECT_EQ(first.value(QStringLiteral("racer")).toString(), QStringLiteral("4803"));
    // Compared with a tolerance because the time is read as a double.
    EXPECT_NEAR(first.value(QStringLiteral("exhibitionTime")).toDouble(), 6.99, 1e-4);
    EXPECT_EQ(r.json.value(QStringLiteral("startExhibition")).toArray().at(0).toObject().value(QStringLiteral("timing")).toString(),
              QStringLiteral(".27"));

    LoopbackServer server;
    server.Serve(kBefore, ReadAll(page("beforeinfo/beforeinfo_24_4R_20260725.html")));
    r = cli({QStringLiteral("beforeinfo"), dir.path(), QStringLiteral("24"), QStringLiteral("4"), QStringLiteral("--web-origin"),
             server.origin()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.json.value(QStringLiteral("url")).toString(), server.origin() + kBefore);
    EXPECT_EQ(r.json.value(QStringLiteral("ClosingHour")).toString(), QStringLiteral("19:03:00"));
    EXPECT_EQ(server.RequestCount(kBefore), 1);

    server.SetFault(kBefore, LoopbackServer::Fault::ServerError);
    r = cli({QStringLiteral("beforeinfo"), dir.path(), QStringLiteral("24"), QStringLiteral("4"), QStringLiteral("--web-origin"),
             server.origin()});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.json.value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(r.json.value(QStringLiteral("ClosingHour")).toString(), QStringLiteral("17:41:00")); // the program's own
}

TEST_F(CliNet, OddsFromPagesAndFromTheServer)
{
    NetRun r = cli({QStringLiteral("odds"), dir.path(), QStringLiteral("24"), QStringLiteral("4"), QStringLiteral("--page"),
                 page("odds/odds3t_24_4R_20260725.html")});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.json.value(QStringLiteral("UpdateDate")).toString(), QStringLiteral("20260725"));
    EXPECT_EQ(r.json.value(QStringLiteral("AsOfText")).toString(), QStringLiteral("締切時オッズ"));
    const QJsonArray trifecta = r.json.value(QStringLiteral("Trifecta")).toArray();
    // Trifecta is indexed first, second, third from zero, so [0][1][2] is 1-2-3. Odds are kept as
    // the page's strings.
    EXPECT_EQ(trifecta.at(0).toArray().at(1).toArray().at(2).toString(), QStringLiteral("33.1")); // 1-2-3
    // [0][0][0] would be 1-1-1, a combination that cannot occur, and it stays an empty string.
    EXPECT_EQ(trifecta.at(0).toArray().at(0).toArray().at(0).toString(), QString());
    // Win has one entry per boat, six in all.
    EXPECT_EQ(r.json.value(QStringLiteral("Win")).toArray().size(), 6);
    EXPECT_FALSE(r.json.value(QStringLiteral("FlashKnown")).toBool());

    // From the server: the 3連単 page is there, the others answer 404 and stay empty.
    LoopbackServer server;
    server.Serve(QStringLiteral("/owpc/pc/race/odds3t?rno=4&jcd=24&hd=20260725"), ReadAll(page("odds/odds3t_24_4R_20260725.html")));
    r = cli({QStringLiteral("odds"), dir.path(), QStringLiteral("24"), QStringLiteral("4"), QStringLiteral("--web-origin"), server.origin()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.json.value(QStringLiteral("Trifecta")).toArray().at(0).toArray().at(1).toArray().at(2).toString(), QStringLiteral("33.1"));
    // The exacta page is not served, so its odds stay empty strings and the run still exits 0.
    EXPECT_EQ(r.json.value(QStringLiteral("Exacta")).toArray().at(0).toArray().at(1).toString(), QString());
    // The odds command also requests the race result page, once.
    EXPECT_EQ(server.RequestCount(QStringLiteral("/owpc/pc/race/raceresult?rno=4&jcd=24&hd=20260725")), 1);

    // The old page source: nothing there, nothing read.
    r = cli({QStringLiteral("odds"), dir.path(), QStringLiteral("24"), QStringLiteral("4"), QStringLiteral("--legacy"),
             QStringLiteral("--web-origin"), server.origin()});
    // --legacy reads /od/O/24/ON04.html for race 4. With nothing served there, the run exits 1,
    // but the Trifecta table still has its six rows.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(server.RequestCount(QStringLiteral("/od/O/24/ON04.html")), 1);
    EXPECT_EQ(r.json.value(QStringLiteral("Trifecta")).toArray().size(), 6);
}

TEST_F(CliNet, UsageErrors)
{
    // Race 13 is out of range, and an origin without a scheme is rejected; both exit 2. Stadium
    // 23, with a valid page, exits 1.
    EXPECT_EQ(cli({QStringLiteral("odds"), dir.path(), QStringLiteral("24"), QStringLiteral("13")}).status, 2);
    EXPECT_EQ(cli({QStringLiteral("beforeinfo"), dir.path(), QStringLiteral("24"), QStringLiteral("4"), QStringLiteral("--web-origin"),
                   QStringLiteral("127.0.0.1")}).status, 2);
    EXPECT_EQ(cli({QStringLiteral("odds"), dir.path(), QStringLiteral("23"), QStringLiteral("4"), QStringLiteral("--page"),
                   page("odds/odds3t_24_4R_20260725.html")}).status, 1); // no such stadium in the program
}
