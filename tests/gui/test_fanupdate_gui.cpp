// The fan handbook update in the main window: the timer's check against the loopback server
// (the question with the size, once per run), the download and install, the install command
// with a damaged archive, and the racer panel's warning.
#include "app/download.h"
#include "app/fanedition.h"
#include "app/fanupdate.h"
#include "mainwindow_fixture.h"
#include "gui/main/racenetwork.h"
#include "platform/programfolder.h"

#include <QTest>
#include <QTimer>

// Fixture for the timer-driven check. It sets the clock's day to 2019-06-01, makes the racer file
// older than fan1904, and serves fan1904.lzh on the loopback server. The online timer is left
// running at 10 ms, so every test here starts with a check already under way.
class FanUpdateWindowTest : public MainWindowTest {
protected:
    // The order of steps matters. The racer file and the served archive are in place before
    // Create, the web sites are pointed at the server only once app exists, and the timer starts
    // last so its first tick finds every hook set.
    void SetUp() override
    {
        // An older racer file than the edition published on the clock's day (fan1904 in June 2019).
        ASSERT_TRUE(WriteAll(demo.file(QStringLiteral("SENSYU.QVL")), ReadAll(RealData(QStringLiteral("fan/fan1810.txt")))));
        ASSERT_TRUE(WriteAll(demo.file(QStringLiteral("Quorvelq")), QByteArray()));
        // The same path is counted by RequestCount later, so it must match the exact path the
        // update check asks for.
        server.Serve(path, ReadAll(RealData(QStringLiteral("lzh/fan1904.lzh"))));
        Create(QDate(2019, 6, 1));
        app->web = WebSites::AllAt(server.origin());
        ASSERT_TRUE(SetDownloadFolder(app->folder, downloads.path()));
        // The download runs through DownloadArchives with the window's request as given, so the
        // archive lands in the temporary downloads folder.
        window->downloadTransfer = [](const DownloadRequest& r) { return DownloadArchives(r); };
        // Forced online, so each tick goes on to the check without a real network.
        window->raceNetwork().isOnline = [] { return true; };
        window->Load();
        window->onlineTimer()->start(10);
    }
    // Returns false after 10 s without enough messages. Callers ASSERT on it, so ui.shown is never
    // indexed past its end.
    bool waitForMessages(int count)
    {
        // Uses >= rather than ==, so an extra message cannot make the wait miss; the tests count
        // the messages themselves afterwards.
        return QTest::qWaitFor([&] { return ui.shown.size() >= count; }, 10000);
    }
    LoopbackServer server;
    QTemporaryDir downloads;
    const QString path = QStringLiteral("/static_extra/pc_static/download/data/kibetsu/fan1904.lzh");
};

TEST_F(FanUpdateWindowTest, QuestionWithTheSizeThenDownloadAndInstall)
{
    // One Yes is queued for the size question. The second message only reports the result and
    // takes no answer.
    ui.yesNoAnswers = {true};
    ASSERT_TRUE(waitForMessages(2));
    EXPECT_EQ(ui.shown[0].title, QStringLiteral("選手ファイルの更新"));
    EXPECT_EQ(ui.shown[0].text, NewFanEditionQuestion(180020));
    EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("ファイルサイズ： 180,020 Byte")));
    EXPECT_TRUE(ui.shown[1].text.endsWith(QStringLiteral("の選手ファイルに更新しました。"))) << ui.shown[1].text.toStdString();
    EXPECT_EQ(ReadAll(demo.file(QStringLiteral("SENSYU.QVL"))), ReadAll(RealData(QStringLiteral("fan/fan1904.txt"))));
    EXPECT_TRUE(QFile::exists(QDir(downloads.path()).filePath(QStringLiteral("fan1904.lzh"))));

    // Once per run: later online ticks ask nothing more.
    QTest::qWait(200);
    // At 10 ms a tick, the 200 ms wait gives about twenty more ticks, yet the server still saw
    // only these two requests.
    EXPECT_EQ(server.RequestCount(path), 2); // the check and the download
    EXPECT_EQ(ui.shown.size(), 2);
}

TEST_F(FanUpdateWindowTest, AnsweredNoLeavesTheRacerFile)
{
    ASSERT_TRUE(waitForMessages(1)); // answered No
    QTest::qWait(200);
    EXPECT_EQ(ui.shown.size(), 1);
    // Only the check reached the server. After No there is no download, so the downloads folder
    // stays empty and the racer file unchanged.
    EXPECT_EQ(server.RequestCount(path), 1);
    EXPECT_EQ(ReadAll(demo.file(QStringLiteral("SENSYU.QVL"))), ReadAll(RealData(QStringLiteral("fan/fan1810.txt"))));
    EXPECT_TRUE(QDir(downloads.path()).entryList(QDir::Files).isEmpty());
}

// A 1000-byte answer made of '<' characters on the check path for the 2024-01-06 clock. No
// question or message may follow.
TEST_F(MainWindowTest, SmallAnswerIsNoEdition)
{
    LoopbackServer server;
    server.Serve(QStringLiteral("/static_extra/pc_static/download/data/kibetsu/fan2310.lzh"), QByteArray(1000, '<'));
    ASSERT_TRUE(WriteAll(demo.file(QStringLiteral("Quorvelq")), QByteArray()));
    Create(QDate(2024, 1, 6));
    app->web = WebSites::AllAt(server.origin());
    window->raceNetwork().isOnline = [] { return true; };
    window->Load();
    window->onlineTimer()->start(10);
    // Waits on the request count rather than on messages, because success here means nothing is
    // shown at all.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.RequestCount(QStringLiteral("/static_extra/pc_static/download/data/kibetsu/fan2310.lzh")) == 1; }, 10000));
    QTest::qWait(200);
    EXPECT_TRUE(ui.shown.isEmpty());
}

// The install command is fed a picked file named like an archive but holding HTML text.
TEST_F(MainWindowTest, InstallCommandKeepsTheRacerFileOnADamagedArchive)
{
    ASSERT_TRUE(WriteAll(demo.file(QStringLiteral("Quorvelq")), QByteArray()));
    QTemporaryDir picked;
    const QString broken = QDir(picked.path()).filePath(QStringLiteral("fan2310.lzh"));
    ASSERT_TRUE(WriteAll(broken, "<html>not found</html>"));
    // Captured before the window loads, so the final comparison shows the failed install left the
    // file as it was on disk.
    const QByteArray before = ReadAll(demo.file(QStringLiteral("SENSYU.QVL")));
    CreateAndLoad();
    QStringList filters;
    // Replaces the file dialog: it records the filters it is given and always answers with the
    // broken file.
    window->openFileDialog = [&](const QString&, const QStringList& f) {
        filters = f;
        return broken;
    };
    // The Yes answers the confirmation. The second message is the archive error, so exactly two
    // messages are expected.
    ui.yesNoAnswers = {true};
    ASSERT_TRUE(window->action(QStringLiteral("mnuSensyuFileUpdate"))->isVisible());
    window->action(QStringLiteral("mnuSensyuFileUpdate"))->trigger();
    ASSERT_EQ(ui.shown.size(), 2);
    EXPECT_EQ(ui.shown[0].text, QStringLiteral("選手ﾌｧｲﾙを更新しますか。"));
    EXPECT_EQ(ui.shown[1].text, QStringLiteral("lzh形式のファイルでないか、又は壊れている可能性があります。"));
    EXPECT_EQ(filters.value(0), QStringLiteral("ﾌｧﾝ手帳ﾌｧｲﾙ (FAN*.txt;FAN*.lzh) (FAN*.txt FAN*.lzh)"));
    EXPECT_EQ(ReadAll(demo.file(QStringLiteral("SENSYU.QVL"))), before);
    // Status panel 1 stays empty when the install fails.
    EXPECT_TRUE(window->statusText(1).isEmpty());
}

TEST_F(MainWindowTest, RacerPanelWarnsWhenTheFileLagsTheProgram)
{
    LoadDemoStadium(); // 2020 racer file, races of January 2024
    QLabel* panel = window->statusBar()->findChild<QLabel*>(QStringLiteral("sbStatusBarPanel3"));
    ASSERT_NE(panel, nullptr);
    // The warning names the edition the file lags behind, fan2310.lzh. It is checked only as a
    // non-empty style sheet, not as a particular colour.
    EXPECT_TRUE(panel->toolTip().contains(QStringLiteral("fan2310.lzh"))) << panel->toolTip().toStdString();
    EXPECT_FALSE(panel->styleSheet().isEmpty());
}
