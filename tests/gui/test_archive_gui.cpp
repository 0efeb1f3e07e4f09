// "過去データの取得": the dialog, the progress window with its cancel button, the main window's
// command and the back-test window's button, against the loopback server.
#include "app/archivefetch.h"
#include "app/download.h"
#include "gui/windows/frmArchiveFetch.h"
#include "gui/windows/frmBacktest.h"
#include "mainwindow_fixture.h"
#include "platform/inifile.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Builds the path the loopback server answers for one archive file. For "b240102.lzh", characters
// 1 to 6 give "240102", which with "20" in front parses as 2024-01-02, so the result is
// "/od2/B/202401/b240102.lzh".
QString archivePath(const QString& name)
{
    const QDate day = QDate::fromString(QStringLiteral("20") + name.mid(1, 6), QStringLiteral("yyyyMMdd"));
    return QStringLiteral("/od2/%1/%2/%3").arg(name.left(1).toUpper(), day.toString(QStringLiteral("yyyyMM")), name);
}

// Lists the program ("b") and result ("k") archive names of each January day from `from` to `to`,
// zero-padded to two digits. It sorts them so they compare equal to `filesIn`, which lists by
// name; days(1, 2) gives b240101, b240102, k240101, k240102.
QStringList days(int from, int to)
{
    QStringList names;
    for (int d = from; d <= to; ++d)
        names << QStringLiteral("b2401%1.lzh").arg(d, 2, 10, QLatin1Char('0')) << QStringLiteral("k2401%1.lzh").arg(d, 2, 10, QLatin1Char('0'));
    names.sort();
    return names;
}

void serveJanuary(LoopbackServer& server)
{
    // Only days 1 to 6 of January are served, so requests for any other day find no file here.
    for (const QString& name : days(1, 6))
        server.Serve(archivePath(name), ReadAll(RealData(QStringLiteral("lzh/") + name)));
}

QStringList filesIn(const QString& folder)
{
    // Hidden and system files are listed too, so a leftover partial or temporary file would make
    // the comparisons with `days` fail.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

void screenshot(QWidget& w, const char* name)
{
    // Does nothing unless QUORVEL_SCREENSHOT_DIR is set and not empty.
    if (const QByteArray dir = qgetenv("QUORVEL_SCREENSHOT_DIR"); !dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
}

} // namespace

TEST(ArchiveFetchDialog, PeriodAndFolderDecideWhetherItCanStart)
{
    TestApplication();
    // Jan 1 to Jan 6 is six days with two files each, which gives the 12 files the note counts.
    // The fourth argument becomes the latest date `dtpTo` may take.
    frmArchiveFetch dialog(QDate(2024, 1, 1), QDate(2024, 1, 6), QStringLiteral("/tmp/archive"), QDate(2024, 1, 7));
    EXPECT_TRUE(dialog.cmdOk()->isEnabled());
    EXPECT_TRUE(dialog.lblNote()->text().startsWith(
        QStringLiteral("6日分の番組表と競走成績（12 ファイル）、前の6日の競走成績（今節成績のため）と、その期間のファン手帳 1 件")));
    EXPECT_EQ(dialog.dtpTo()->maximumDate(), QDate(2024, 1, 7)); // tomorrow's program at the latest
    screenshot(dialog, "archive_dialog.png");

    // A start after the end disables Ok and replaces the note with the error text.
    dialog.dtpFrom()->setDate(QDate(2024, 1, 7));
    EXPECT_FALSE(dialog.cmdOk()->isEnabled());
    EXPECT_EQ(dialog.lblNote()->text(), QStringLiteral("開始日が終了日より後になっています。"));
    dialog.dtpFrom()->setDate(QDate(2024, 1, 2));
    // A folder of spaces only counts as empty and also disables Ok.
    dialog.txtFolder()->setText(QStringLiteral("   "));
    EXPECT_FALSE(dialog.cmdOk()->isEnabled());
    // The `chooseFolder` hook stands in for the folder picker, so the browse click returns at once
    // with this path.
    dialog.chooseFolder = [](const QString&) { return QStringLiteral("/tmp/elsewhere"); };
    dialog.findChild<QPushButton*>(QStringLiteral("cmdBrowse"))->click();
    EXPECT_EQ(dialog.Folder(), QStringLiteral("/tmp/elsewhere"));
    EXPECT_TRUE(dialog.cmdOk()->isEnabled());
}

TEST(ArchiveFetchProgress, ShowsTheTimeLeftAndCancelsMidRange)
{
    TestApplication();
    LoopbackServer server;
    serveJanuary(server);
    // The fourth request hangs until the click arrives.
    server.SetFault(archivePath(QStringLiteral("b240102.lzh")), LoopbackServer::Fault::NeverAnswer);
    QTemporaryDir dir;
    ArchiveFetchRequest request;
    request.sites = WebSites::AllAt(server.origin());
    request.from = QDate(2024, 1, 1);
    request.to = QDate(2024, 1, 6);
    request.folder = dir.path();
    // No pause between requests, so the run is not held up by waiting.
    request.settings.pauseMs = 0;

    frmArchiveProgress progress;
    QStringList labels;
    // Cancel once day 1 is in (after the edition and the six days before), while day 2 hangs.
    QObject::connect(&progress, &frmArchiveProgress::stepShown, &progress, [&](int done, bool checking) {
        labels << progress.labelText();
        // Steps reported while files in the folder are still being checked are ignored. The click
        // is posted with a queued call, so it arrives through the event loop while `Run` is still
        // busy with the hanging request.
        if (!checking && done == 9) {
            screenshot(progress, "archive_progress.png");
            QMetaObject::invokeMethod(&progress, [&progress] { progress.findChild<QPushButton*>()->click(); }, Qt::QueuedConnection);
        }
    });
    const ArchiveFetchRun run = progress.Run(request);
    EXPECT_TRUE(run.cancelled);
    EXPECT_FALSE(run.ok);
    // Only January is on this server; day 1 arrived whole and nothing else is in the folder.
    EXPECT_EQ(filesIn(dir.path()), days(1, 1));
    // The day 2 result file is never asked for, because the cancel came while the day 2 program
    // hung.
    EXPECT_EQ(server.RequestCount(archivePath(QStringLiteral("k240102.lzh"))), 0);
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_TRUE(labels.first().startsWith(QStringLiteral("保存先にあるファイルを確かめています")));
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("k240101.lzh を取得しています\n")) && l.contains(QStringLiteral("残り時間 約 "));
    })) << labels.join(QStringLiteral(" | ")).toStdString();
}

class ArchiveFetchWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        serveJanuary(server);
        CreateAndLoad();
        app->web = WebSites::AllAt(server.origin());
        ASSERT_TRUE(SetDownloadFolder(app->folder, downloads.path()));
        // Sets the archive pause in the downloader's settings file to 0, so fetches started from
        // the window do not wait between files.
        cIniFile::MySetString(DownloaderIniPath(app->folder), QStringLiteral("Settings"), QStringLiteral("ArchivePause"), QStringLiteral("0"));
        // The window's clock is fixed at 2024-01-04 09:00, and the dialog's default period is
        // worked out from it.
        window->downloadClock = [] { return QDateTime(QDate(2024, 1, 4), QTime(9, 0)); };
    }
    LoopbackServer server;
    QTemporaryDir downloads;
};

TEST_F(ArchiveFetchWindowTest, MenuCommandFetchesIntoTheDownloadFolder)
{
    QAction* command = window->action(QStringLiteral("mnuArchiveFetch"));
    ASSERT_TRUE(command);
    EXPECT_EQ(command->text(), QStringLiteral("過去データの取得(&A)"));
    EXPECT_TRUE(command->isEnabled());
    // `runDialog` replaces showing the dialog modally. The lambda checks the defaults, narrows the
    // period to Jan 1–3 and accepts.
    window->runDialog = [this](QDialog& d) {
        auto& dialog = static_cast<frmArchiveFetch&>(d);
        // The week before the day, into the download folder.
        EXPECT_EQ(dialog.Folder(), downloads.path());
        // To is the day before the clock's Jan 4. From, Dec 28, makes a week ending on Jan 3.
        EXPECT_EQ(dialog.To(), QDate(2024, 1, 3));
        EXPECT_EQ(dialog.From(), QDate(2023, 12, 28));
        dialog.dtpFrom()->setDate(QDate(2024, 1, 1));
        dialog.accept();
    };
    command->trigger();
    // Only Jan 1–3 land in the folder, two files a day. December is not served, so no earlier
    // results are added.
    EXPECT_EQ(filesIn(downloads.path()), days(1, 3));
    ASSERT_FALSE(ui.shown.isEmpty());
    EXPECT_EQ(ui.shown.last().title, QStringLiteral("過去データの取得"));
    EXPECT_TRUE(ui.shown.last().text.startsWith(QStringLiteral("過去データの取得が終了しました。\n\n取得した日： 3日\n既にあった日： 0日\nデータのない日： 0日")))
        << ui.shown.last().text.toStdString();
    if (qEnvironmentVariableIsSet("QUORVEL_SCREENSHOT_DIR")) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("過去データの取得"), ui.shown.last().text, QMessageBox::Ok, window.get());
        box.show();
        screenshot(box, "archive_done.png");
    }

    // Cancelled in the dialog: nothing is asked of the server, nothing is said.
    const int shown = int(ui.shown.size());
    // Rejecting the dialog must neither download nor show a message. The day 4 program file stays
    // unrequested.
    window->runDialog = [](QDialog& d) { d.reject(); };
    command->trigger();
    EXPECT_EQ(ui.shown.size(), shown);
    EXPECT_EQ(server.RequestCount(archivePath(QStringLiteral("b240104.lzh"))), 0);
}

TEST_F(ArchiveFetchWindowTest, BacktestWindowFetchesItsFolderAndPeriod)
{
    auto* open = window->findChild<QAction*>(QStringLiteral("mnuBacktest"));
    ASSERT_TRUE(open);
    open->trigger();
    auto* backtest = window->findChild<frmBacktest*>();
    ASSERT_TRUE(backtest);
    EXPECT_TRUE(backtest->cmdFetch()->isVisibleTo(backtest));
    // The clock moves to Jan 10, so the window's Jan 5–6 period lies before it.
    window->downloadClock = [] { return QDateTime(QDate(2024, 1, 10), QTime(9, 0)); };
    QTemporaryDir archive;
    backtest->txtFolder()->setText(archive.path());
    backtest->dtpFrom()->setDate(QDate(2024, 1, 5));
    backtest->dtpTo()->setDate(QDate(2024, 1, 6));
    // The dialog opened from the back-test window starts with that window's folder and period
    // rather than the clock's week.
    window->runDialog = [&archive](QDialog& d) {
        auto& dialog = static_cast<frmArchiveFetch&>(d);
        EXPECT_EQ(dialog.Folder(), archive.path());
        EXPECT_EQ(dialog.From(), QDate(2024, 1, 5));
        EXPECT_EQ(dialog.To(), QDate(2024, 1, 6));
        dialog.accept();
    };
    backtest->cmdFetch()->click();
    // With the results of the days before, for the meeting statistics of day 5.
    QStringList expected = days(5, 6) + days(1, 4).filter(QStringLiteral("k24"));
    expected.sort();
    EXPECT_EQ(filesIn(archive.path()), expected);
    EXPECT_EQ(backtest->txtFolder()->text(), archive.path());
    ASSERT_FALSE(ui.shown.isEmpty());
    EXPECT_TRUE(ui.shown.last().text.contains(QStringLiteral("取得した日： 2日")));
    backtest->close();
}
