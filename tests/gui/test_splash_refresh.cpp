// The splash's stadium data refresh against the loopback server: progress in the message, the
// status when it gives up, and the start going on with the file as it was.
#include "gui/main/frmSplash.h"
#include "guiapp.h"
#include "net/stadiumpage.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "support/httpserver.h"
#include "support/testsupport.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct SplashRun {
    int result = -1;
    QString message;
    std::optional<StadiumRefreshOutcome> outcome;
};

SplashRun RunSplash(const ProgramFolder& folder, const WebSites& sites)
{
    frmSplash splash(SplashTimings{1, 1, 1, 1, 1, 1, 1});
    StadiumRefreshSetup setup;
    setup.folder = &folder;
    setup.sites = sites;
    setup.today = QDate(2024, 4, 2);
    setup.options.transferTimeoutMs = 2000;
    splash.refresh = setup;
    QTimer::singleShot(60000, &splash, &QDialog::reject); // never hangs the test run
    SplashRun r;
    r.result = splash.exec();
    r.message = splash.messageLabel()->text();
    r.outcome = splash.refreshOutcome;
    return r;
}

} // namespace

TEST(SplashRefresh, ProgressThenOkOrTheStatusOfAGiveUp)
{
    TestApplication();
    LoopbackServer server;
    const QByteArray page = ReadAll(TestDataDir() + QStringLiteral("/net/stadium/stadium01.html"));
    for (int code = 1; code <= 24; ++code)
        server.Serve(StadiumPagePath(code), page);
    server.SetFault(StadiumPagePath(20), LoopbackServer::Fault::NeverAnswer);
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    const QString kdata = folder.AppFilePath(QStringLiteral("KDATA.QVL"));
    ASSERT_TRUE(cIniFile::MySetString(kdata, QStringLiteral("20#"), QStringLiteral("1-1"), QStringLiteral("33.3")));

    // Stale (no date at all): stadiums 01..19 are read, 20 does not answer.
    SplashRun r = RunSplash(folder, WebSites::AllAt(server.origin()));
    EXPECT_EQ(r.result, QDialog::Accepted);
    ASSERT_TRUE(r.outcome.has_value());
    EXPECT_EQ(r.outcome->stadiums.size(), 19);
    EXPECT_EQ(r.message, QStringLiteral("初期化中 ．．．．．．．．．．．．\nボートレース場データを更新できませんでした（20のページ）"));
    EXPECT_EQ(cIniFile::MyGetString(kdata, QStringLiteral("20#"), QStringLiteral("1-1"), {}), QStringLiteral("33.3"));

    // Everything answers and stadium 01 has a new period: all 24, then "．Ok".
    server.SetFault(StadiumPagePath(20), LoopbackServer::Fault::None);
    server.Serve(StadiumPagePath(1), QByteArray(page).replace("2024/03/31", "2024/04/01"));
    r = RunSplash(folder, WebSites::AllAt(server.origin()));
    EXPECT_FALSE(r.outcome->gaveUp);
    EXPECT_EQ(r.outcome->stadiums.size(), 24);
    EXPECT_TRUE(r.message.endsWith(QStringLiteral("．Ok"))) << r.message.toStdString();

    // Current now: nothing fetched.
    const int asked = server.RequestCount(StadiumPagePath(1));
    r = RunSplash(folder, WebSites::AllAt(server.origin()));
    EXPECT_FALSE(r.outcome.has_value());
    EXPECT_EQ(r.message, QStringLiteral("初期化中 ．．．．Ok"));
    EXPECT_EQ(server.RequestCount(StadiumPagePath(1)), asked);
}
