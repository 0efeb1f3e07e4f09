// The main window's download commands: by the clock, for a day chosen in the calendar, the race
// archive of a period, the download folder, and the forecast tables made from what was
// downloaded. The questions and the outcomes are decided in app/ (download, archivefetch,
// forecasttables); the work runs off the window's thread behind a progress window.
#include "gui/main/frmMain.h"

#include "app/appcontext.h"
#include "app/forecasttables.h"
#include "common/product.h"
#include "gui/platform/qtui.h"
#include "gui/windows/frmArchiveFetch.h"
#include "gui/windows/frmDownloadProperty.h"
#include "gui/windows/frmMakeForecastData.h"
#include "gui/windows/frmMonthView.h"
#include "platform/inifile.h"

#include <QDir>

void frmMain::downloadCommand()
{
    const DownloadDays days = DownloadDaysAt(downloadClock());
    if (!ui_.AskYesNo(DownloadQuestion(days.program), kProductName))
        return;
    // The progress window is modal: no other command runs meanwhile.
    const QString opened = RunProgramDownload(ui_, app_.web, DownloadFolder(app_.folder), days, downloadTransfer);
    if (!opened.isEmpty())
        model_.OpenProgramFile(opened);
}

void frmMain::downloadDateCommand()
{
    frmMonthView calendar(downloadClock().date(), this);
    calendar.move(mapToGlobal(QPoint(0, 0)));
    runDialog(calendar);
    if (!calendar.Chosen().isValid())
        return;
    const DownloadDays days = DownloadDaysFor(calendar.Chosen(), downloadClock().date());
    // The progress window is modal: no other command runs meanwhile.
    const QString opened = RunProgramDownload(ui_, app_.web, DownloadFolder(app_.folder), days, downloadTransfer);
    if (!opened.isEmpty())
        model_.OpenProgramFile(opened);
}

void frmMain::downloadPropertyCommand()
{
    const QString saved = cIniFile::MyGetString(DownloaderIniPath(app_.folder), QStringLiteral("Settings"),
                                                QStringLiteral("SavePath"), {});
    frmDownloadProperty dialog(QDir::toNativeSeparators(saved), DefaultDownloadFolder(), this);
    runDialog(dialog);
    if (dialog.result() != QDialog::Accepted)
        return;
    if (!SetDownloadFolder(app_.folder, QDir::fromNativeSeparators(dialog.Folder())))
        ui_.ShowMessage(QStringLiteral("ダウンロードの設定を保存できませんでした。"), MsgIcon::Warning);
}

QString frmMain::archiveFetchCommand(QWidget* owner, const QString& folder, QDate from, QDate to)
{
    const QDate today = downloadClock().date();
    if (!from.isValid() || !to.isValid()) {
        to = today.addDays(-1);
        from = to.addDays(-6);
    }
    frmArchiveFetch dialog(from, to, folder, today.addDays(1), owner);
    runDialog(dialog);
    if (dialog.result() != QDialog::Accepted)
        return {};
    ArchiveFetchRequest request;
    request.sites = app_.web;
    request.from = dialog.From();
    request.to = dialog.To();
    request.folder = dialog.Folder();
    request.settings = ReadArchiveFetchSettings(app_.folder);
    // The progress window is modal: no other command runs meanwhile.
    frmArchiveProgress progress(owner);
    const ArchiveFetchRun run = progress.Run(request);
    ui_.ShowMessage(ArchiveFetchSummary(run), run.ok ? MsgIcon::Information : MsgIcon::Warning, QStringLiteral("過去データの取得"));
    return request.folder;
}

// Both forecast tables rebuilt from the archives of the download folder behind a progress
// window (modal: no other command runs meanwhile), then read again and the race shown with them.
void frmMain::makeForecastDataCommand()
{
    frmMakeForecastData progress(this);
    const ForecastTablesResult result = progress.Run(DownloadFolder(app_.folder), app_.folder);
    if (result.outcome == ForecastTablesResult::Outcome::Made) {
        ReloadForecastTables(app_.engine, app_.folder);
        model_.RefreshRace();
    }
    ui_.ShowMessage(ForecastTablesMessage(result), ForecastTablesIcon(result));
}
