// The start-up refresh of the stadium data and forecast data files against the loopback server:
// the whole chain, stadium 01 unchanged (forecast data, then the index page), no home page, and
// the server's faults, which leave the files as they were and say so.
#include "app/stadiumrefresh.h"
#include "engine/forecastdata.h"
#include "net/stadiumpage.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "support/httpserver.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Swaps the first rate cell, 52.3, for "<code>.5", so after a refresh stadium 13's "1-1" value
// reads "13.5" and shows which page was saved where.
QByteArray StadiumPage(int code)
{
    // Each stadium's page has its own first cell, so the file shows which page went where.
    QByteArray page = ReadAll(TestDataDir() + QStringLiteral("/net/stadium/stadium01.html"));
    return page.replace("<td class=\"is-fColor1\">52.3</td>", QStringLiteral("<td class=\"is-fColor1\">%1.5</td>").arg(code).toUtf8());
}

// The forecast data file with another edition number (the last three bytes).
QByteArray ForecastData(int number)
{
    // The served file keeps the demo file's size, because exactly the three bytes it chops are
    // replaced: 7 becomes "007".
    QByteArray bytes = ReadAll(TestDataDir() + QStringLiteral("/../../demo/VDATA.QVL"));
    bytes.chop(3);
    return bytes + QByteArray::number(number).rightJustified(3, '0');
}

// The fixture serves all 24 stadium pages and the index page, and stores a last refresh date that
// counts as stale for setup.today.
class StadiumRefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int code = 1; code <= 24; ++code)
            server.Serve(StadiumPagePath(code), StadiumPage(code));
        server.Serve(StadiumIndexPath(), ReadAll(TestDataDir() + QStringLiteral("/net/stadium/index.html")));
        // Last refreshed in March, with stadium 01's period of the pages.
        ASSERT_TRUE(cIniFile::MySetString(kdata(), QStringLiteral("24#"), QStringLiteral("LastUpdate"), QStringLiteral("2024/03/30")));
        // setup keeps a pointer to folder, which is a fixture member and so outlives every
        // RunStadiumRefresh call in a test.
        setup.folder = &folder;
        // Every site's origin points at the loopback server, so nothing leaves the machine.
        setup.sites = WebSites::AllAt(server.origin());
        setup.today = QDate(2024, 4, 2);
        // A one-second transfer timeout lets the NeverAnswer fault end quickly.
        setup.options.transferTimeoutMs = 1000;
        // Each progress dot bumps the counter; the tests compare it against the number of dots the
        // run should give.
        setup.dot = [this] { ++dots; };
    }
    void periodUnchanged()
    {
        // Storing stadium 01's period as the same period the served pages show makes the refresh
        // stop after stadium 01 and go on to the forecast data and the index page.
        ASSERT_TRUE(cIniFile::MySetString(kdata(), QStringLiteral("01#"), QStringLiteral("Period"), QStringLiteral("2024/01/01～2024/03/31")));
    }
    // KDATA.QVL holds one section per stadium plus the "24#" LastUpdate key.
    QString kdata() const { return folder.AppFilePath(QStringLiteral("KDATA.QVL")); }
    QString value(int code, const char* key) const
    {
        return cIniFile::MyGetString(kdata(), StadiumSection(code), QLatin1String(key), {});
    }
    // server comes first, then dir, then folder, which is built from dir.path().
    LoopbackServer server;
    QTemporaryDir dir;
    ProgramFolder folder{dir.path()};
    StadiumRefreshSetup setup;
    int dots = 0;
    // The forecast data is fetched from this path on the home page origin.
    const QString vdataPath = QStringLiteral("/quorvel/vdata/VDATA.QVL");
};

} // namespace

TEST_F(StadiumRefreshTest, NotStaleAsksNothing)
{
    // With today moved back to within the stored date's range, the data counts as fresh: nothing
    // is fetched and no addresses are listed.
    setup.today = QDate(2024, 3, 31);
    const StadiumRefreshOutcome out = RunStadiumRefresh(setup);
    EXPECT_FALSE(out.stale);
    EXPECT_TRUE(out.addresses.isEmpty());
    EXPECT_EQ(server.RequestCount(StadiumPagePath(1)), 0);
}

TEST_F(StadiumRefreshTest, AllStadiumsThenStops)
{
    // No stored period matches, so every stadium page is fetched in turn.
    const StadiumRefreshOutcome out = RunStadiumRefresh(setup);
    EXPECT_TRUE(out.stale);
    EXPECT_FALSE(out.gaveUp) << out.status.toStdString();
    EXPECT_EQ(out.stadiums.size(), 24);
    // The odd codes 03, 05, …, 23 make eleven stadiums, one dot each.
    EXPECT_EQ(dots, 11); // one for each odd stadium from 03 to 23
    for (int code : {1, 13, 24})
        EXPECT_EQ(value(code, "1-1"), QStringLiteral("%1.5").arg(code)) << code;
    // A full run stores today as LastUpdate, which is why the data stops being stale.
    EXPECT_EQ(value(24, "LastUpdate"), QStringLiteral("2024/04/02"));
    EXPECT_FALSE(StadiumDataStale(kdata(), setup.today));
    // After stadium 24 neither the forecast data nor the index page is asked for.
    EXPECT_EQ(out.indexStadiums, -1);
    EXPECT_TRUE(out.forecastData.isEmpty());
    EXPECT_EQ(server.RequestCount(StadiumIndexPath()), 0);
}

TEST_F(StadiumRefreshTest, UnchangedPeriodChecksForecastDataThenIndex)
{
    periodUnchanged();
    struct Case {
        const char* name;
        QByteArray installed; // empty: none
        int served;
        const char* result;
        bool replaced;
    };
    // The served edition is 7: with nothing installed, or with edition 3, it is installed; with
    // edition 7 or 9 already there, the download is kept aside.
    const Case cases[] = {
        {"none installed", {}, 7, "installed", true},
        {"newer served", ForecastData(3), 7, "installed", true},
        {"same number", ForecastData(7), 7, "kept", false},
        {"older served", ForecastData(9), 7, "kept", false},
    };
    for (const Case& c : cases) {
        const QString installed = folder.AppFilePath(QStringLiteral("VDATA.QVL"));
        // Leftovers of the previous case are removed, so the existence checks below see only this
        // run's files.
        for (const char* name : {"VDATA.QVL", "VDATA.TMP", "vdata.bak"})
            QFile::remove(folder.AppFilePath(QLatin1String(name)));
        if (!c.installed.isEmpty()) {
            ASSERT_TRUE(WriteAll(installed, c.installed));
        }
        server.Serve(vdataPath, ForecastData(c.served));
        // The previous run advanced LastUpdate to today, so it is set back to keep the data stale.
        ASSERT_TRUE(cIniFile::MySetString(kdata(), QStringLiteral("24#"), QStringLiteral("LastUpdate"), QStringLiteral("2024/03/30")));
        dots = 0;
        const StadiumRefreshOutcome out = RunStadiumRefresh(setup);
        EXPECT_FALSE(out.gaveUp) << c.name << " " << out.status.toStdString();
        EXPECT_EQ(out.forecastData, QLatin1String(c.result)) << c.name;
        // stadiums stays empty: only stadium 01 was fetched, and its period had not changed.
        EXPECT_EQ(out.stadiums, QStringList()) << c.name; // only stadium 01 was asked
        EXPECT_EQ(ReadAll(installed), c.replaced ? ForecastData(c.served) : c.installed) << c.name;
        // A backup exists only when a file already there was replaced.
        EXPECT_EQ(QFile::exists(folder.AppFilePath(QStringLiteral("vdata.bak"))), c.replaced && !c.installed.isEmpty()) << c.name;
        // The download stays as VDATA.TMP when it was not installed, and is gone when it was.
        EXPECT_EQ(QFile::exists(folder.AppFilePath(QStringLiteral("VDATA.TMP"))), !c.replaced) << c.name;
        EXPECT_EQ(out.indexStadiums, 24) << c.name;
        // This path gives two dots per run.
        EXPECT_EQ(dots, 2) << c.name;
    }
    // Stadium 07's Url comes from the index page, not from a stadium page.
    EXPECT_EQ(value(7, "Url"), QStringLiteral("http://www.boatrace-07.example/"));
    EXPECT_EQ(server.RequestCount(StadiumPagePath(2)), 0);
}

TEST_F(StadiumRefreshTest, NoHomePageAsksNothingOfIt)
{
    periodUnchanged();
    // Only the race information origin is set, so the forecast download is skipped while the index
    // page is still read.
    WebSites sites; // the home page origin is empty by default
    for (WebSite s : {WebSite::RaceInfo})
        sites.SetOrigin(s, server.origin());
    setup.sites = sites;
    const StadiumRefreshOutcome out = RunStadiumRefresh(setup);
    EXPECT_EQ(out.forecastData, QStringLiteral("skipped"));
    EXPECT_FALSE(out.gaveUp);
    EXPECT_EQ(out.indexStadiums, 24);
    EXPECT_EQ(server.RequestCount(vdataPath), 0);
    // Every address the run reports must point at the loopback server.
    for (const QString& a : out.addresses)
        EXPECT_TRUE(a.startsWith(server.origin())) << a.toStdString();
}

TEST_F(StadiumRefreshTest, FaultsOnTheWayLeaveTheFileAndSaySo)
{
    using F = LoopbackServer::Fault;
    for (F fault : {F::NotFound, F::ServerError, F::CutShort, F::ShortLength, F::NeverAnswer, F::None}) {
        // None: a page of the site that only names stadiums in its head is no stadium page.
        server.Serve(StadiumPagePath(5), fault == F::None
                                             ? QByteArray("<html><head><title>ボートレース場データ</title></head><body>メンテナンス中</body></html>")
                                             : StadiumPage(5));
        // KDATA is rebuilt for each fault, so each run starts from the same two values.
        QFile::remove(kdata());
        ASSERT_TRUE(cIniFile::MySetString(kdata(), QStringLiteral("24#"), QStringLiteral("LastUpdate"), QStringLiteral("2024/03/30")));
        ASSERT_TRUE(cIniFile::MySetString(kdata(), QStringLiteral("05#"), QStringLiteral("1-1"), QStringLiteral("40.0")));
        server.SetFault(StadiumPagePath(5), fault);
        const StadiumRefreshOutcome out = RunStadiumRefresh(setup);
        const int f = int(fault);
        EXPECT_TRUE(out.gaveUp) << f;
        EXPECT_TRUE(out.status.contains(QStringLiteral("05"))) << f << out.status.toStdString();
        // Stadiums 01 to 04 were saved before stadium 05 failed.
        EXPECT_EQ(out.stadiums, (QStringList{QStringLiteral("01#"), QStringLiteral("02#"), QStringLiteral("03#"), QStringLiteral("04#")})) << f;
        EXPECT_EQ(value(5, "1-1"), QStringLiteral("40.0")) << f; // kept
        // The run stops at the first failing stadium, without asking for the next one.
        EXPECT_EQ(server.RequestCount(StadiumPagePath(6)), 0) << f;
        // LastUpdate stays where it was, so the next start counts the data as stale again.
        EXPECT_TRUE(StadiumDataStale(kdata(), setup.today)) << f; // tried again next start
    }
}

TEST_F(StadiumRefreshTest, ForecastDataOfAnotherSizeOrCutShortIsNotInstalled)
{
    periodUnchanged();
    const QString installed = folder.AppFilePath(QStringLiteral("VDATA.QVL"));
    ASSERT_TRUE(WriteAll(installed, ForecastData(3)));
    struct Case {
        QByteArray body;
        LoopbackServer::Fault fault;
    };
    // A file one byte too long, an HTML page, a body cut short and a 404 all count as failures.
    const Case cases[] = {
        {ForecastData(9) + "x", LoopbackServer::Fault::None},
        {"<html>moved</html>", LoopbackServer::Fault::None},
        {ForecastData(9), LoopbackServer::Fault::CutShort},
        {ForecastData(9), LoopbackServer::Fault::NotFound},
    };
    for (const Case& c : cases) {
        server.Serve(vdataPath, c.body);
        server.SetFault(vdataPath, c.fault);
        ASSERT_TRUE(cIniFile::MySetString(kdata(), QStringLiteral("24#"), QStringLiteral("LastUpdate"), QStringLiteral("2024/03/30")));
        const StadiumRefreshOutcome out = RunStadiumRefresh(setup);
        EXPECT_EQ(out.forecastData, QStringLiteral("failed"));
        EXPECT_TRUE(out.gaveUp);
        // The installed file stays byte for byte the same, and no VDATA.TMP is left behind.
        EXPECT_EQ(ReadAll(installed), ForecastData(3));
        EXPECT_FALSE(QFile::exists(folder.AppFilePath(QStringLiteral("VDATA.TMP"))));
        EXPECT_EQ(out.indexStadiums, -1); // the chain ends with the download
    }
}
