// The download commands of the main window: the calendar, the folder dialog and a download by
// the clock from the loopback server, opened as the open command does.
#include "app/download.h"
#include "gui/windows/frmDownloadProgress.h"
#include "gui/windows/frmDownloadProperty.h"
#include "gui/windows/frmMonthView.h"
#include "mainwindow_fixture.h"
#include "platform/programfolder.h"
#include "platform/settingkeys.h"
#include "support/httpserver.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>

TEST(MonthView, TomorrowIsTheLastDayThatCloses)
{
    TestApplication();
    const QDate today(2024, 3, 10);
    struct Case {
        QDate day;
        bool closes;
    };
    // With today Mar 10: Mar 11, Mar 10 and Mar 9 close the view, accepted, but Mar 12 and Apr 9
    // leave it open with no day chosen.
    const Case cases[] = {
        {today.addDays(2), false}, {today.addDays(30), false}, {today.addDays(1), true}, {today, true}, {today.addDays(-1), true},
    };
    for (const Case& c : cases) {
        // A fresh view for each case, because a closing click leaves the previous view accepted.
        frmMonthView view(today);
        EXPECT_EQ(view.calendar()->selectedDate(), today);
        view.DayClicked(c.day);
        EXPECT_EQ(view.Chosen().isValid(), c.closes) << c.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(view.result() == QDialog::Accepted, c.closes);
    }
}

TEST(DownloadProgress, RunsOffTheWindowThreadAndCancels)
{
    TestApplication();
    LoopbackServer server;
    server.Serve(QStringLiteral("/od2/B/202401/b240102.lzh"), ReadAll(RealData(QStringLiteral("lzh/b240102.lzh"))));
    server.SetFault(QStringLiteral("/od2/K/202401/k240101.lzh"), LoopbackServer::Fault::NeverAnswer);
    QTemporaryDir dir;
    const WebSites sites = WebSites::AllAt(server.origin());
    DownloadRequest request;
    // Index 0 is the Jan 2 program, which is served. Index 1 is the Jan 1 results, whose request
    // never gets an answer.
    request.addresses = {ProgramArchiveAddress(sites, QDate(2024, 1, 2)), ResultsArchiveAddress(sites, QDate(2024, 1, 1))};
    request.folder = dir.path();

    frmDownloadProgress progress;
    // Cancel once the silent transfer has begun: the window's thread is free to take the click.
    QObject::connect(&progress, &frmDownloadProgress::transferStarted, &progress, [&progress](int index) {
        // The click is queued only once transfer 1, the hanging one, has started. Handling it on
        // the window's thread shows the transfer runs elsewhere.
        if (index == 1)
            QMetaObject::invokeMethod(&progress, [&progress] { progress.findChild<QPushButton*>()->click(); }, Qt::QueuedConnection);
    });
    const auto files = progress.Run(request);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(files[0].ok);
    EXPECT_FALSE(files[1].ok);
    EXPECT_EQ(files[1].error, QStringLiteral("ダウンロードを中止しました。")); // cancelled, not timed out
    // The cancelled file leaves nothing in the folder; only the finished program is there.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("b240102.lzh")});
}

class DownloadWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        server.Serve(QStringLiteral("/od2/B/202401/b240102.lzh"), ReadAll(RealData(QStringLiteral("lzh/b240102.lzh"))));
        server.Serve(QStringLiteral("/od2/K/202401/k240101.lzh"), ReadAll(RealData(QStringLiteral("lzh/k240101.lzh"))));
        CreateAndLoad();
        app->web = WebSites::AllAt(server.origin());
        ASSERT_TRUE(SetDownloadFolder(app->folder, downloads.path()));
        // The transfer hook calls `DownloadArchives` directly with the request the window builds.
        window->downloadTransfer = [](const DownloadRequest& r) { return DownloadArchives(r); };
        // The clock is fixed at 2024-01-02 09:00, which picks the Jan 2 program and the Jan 1
        // results served above.
        window->downloadClock = [] { return QDateTime(QDate(2024, 1, 2), QTime(9, 0)); };
    }
    LoopbackServer server;
    QTemporaryDir downloads;
};

TEST_F(DownloadWindowTest, ByTheClockAndOpened)
{
    // The two answers are used in order: yes to downloading, then yes to opening.
    ui.yesNoAnswers = {true, true}; // download?, open?
    window->action(QStringLiteral("mnuDownload"))->trigger();
    ASSERT_EQ(ui.shown.size(), 2);
    EXPECT_TRUE(ui.shown[0].text.contains(QStringLiteral("対象ファイル： 2024年1月2日")));
    EXPECT_EQ(ui.shown[1].text, QStringLiteral("番組ファイルのダウンロードが終了しました。すぐに開きますか。"));
    // The results of the day before are saved next to the program.
    EXPECT_TRUE(QFile::exists(QDir(downloads.path()).filePath(QStringLiteral("k240101.lzh"))));
    // Opened as the open command does: the folder is remembered and the program is loaded.
    EXPECT_EQ(QDir::fromNativeSeparators(settings.Get(SettingKeys::BangumiFile)), QDir(downloads.path()).absolutePath());
    EXPECT_TRUE(window->menu(MainMenu::Select)->menuAction()->isEnabled());
}

TEST_F(DownloadWindowTest, CalendarDayAndFailure)
{
    // The day after tomorrow is ignored, then a day the site lacks fails with the message.
    window->runDialog = [](QDialog& dialog) {
        auto& view = static_cast<frmMonthView&>(dialog);
        view.DayClicked(QDate(2024, 1, 4));
        EXPECT_FALSE(view.Chosen().isValid());
        view.DayClicked(QDate(2024, 1, 3));
    };
    window->action(QStringLiteral("mnuDownloadDate"))->trigger();
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown[0].text, QStringLiteral("番組ファイルのダウンロードが失敗しました。"));
    EXPECT_TRUE(QDir(downloads.path()).entryList(QDir::Files).isEmpty()); // nothing half-written
}

TEST_F(DownloadWindowTest, FolderDialogStoresSavePath)
{
    window->runDialog = [](QDialog& dialog) {
        auto& d = static_cast<frmDownloadProperty&>(dialog);
        // The spaces around the typed folder are trimmed before it is stored.
        d.txtFolder()->setText(QStringLiteral("  /tmp/quorvel-downloads  "));
        d.accept();
    };
    window->action(QStringLiteral("mnuDownloadProparty"))->trigger();
    EXPECT_EQ(DownloadFolder(app->folder), QStringLiteral("/tmp/quorvel-downloads"));

    // A folder typed and then cancelled is not stored; the earlier folder stays.
    window->runDialog = [](QDialog& dialog) {
        static_cast<frmDownloadProperty&>(dialog).txtFolder()->setText(QStringLiteral("/elsewhere"));
        dialog.reject();
    };
    window->action(QStringLiteral("mnuDownloadProparty"))->trigger();
    EXPECT_EQ(DownloadFolder(app->folder), QStringLiteral("/tmp/quorvel-downloads"));
}
