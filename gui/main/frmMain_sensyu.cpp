// The fan handbook update of the main window: the check of the 2-second timer (once per run,
// in the background), the question with the size, the download and the install command, and
// the racer file panel drawn as a warning when the file lags behind the race program.
#include "gui/main/frmMain.h"

#include "app/appcontext.h"
#include "app/fanedition.h"
#include "app/fanupdate.h"
#include "app/statuspanel.h"
#include "common/product.h"
#include "gui/platform/qtui.h"

#include <QLabel>

void frmMain::fanHandbookTick()
{
    if (!SensyuCheckDue(SensyuCheckCounter, model_.SensyuUpdateEnabled))
        return;
    const QString address = FanCheckAddress(app_.web, RacerFileEdition(app_.engine), app_.engine.now().date());
    if (address.isEmpty())
        return;
    // The answer is applied on this thread; once the window is gone it is dropped.
    fanCheck_ = std::make_unique<BackgroundFetcher>([this](FetchCompletion c) {
        QMetaObject::invokeMethod(this, [this, c = std::move(c)] { fanCheckAnswered(c); }, Qt::QueuedConnection);
    });
    fanCheck_->Submit({FetchTag{}, address});
}

void frmMain::fanCheckAnswered(const FetchCompletion& answer)
{
    if (exited_)
        return;
    const QString question = NewFanEditionQuestion(FanAnswerLength(answer.result));
    if (question.isEmpty())
        return; // no newer edition published: nothing is said
    if (!ui_.AskYesNo(question, QStringLiteral("選手ファイルの更新")))
        return;
    DownloadRequest request;
    request.addresses = {answer.address};
    request.folder = DownloadFolder(app_.folder);
    request.limitMs = kSingleDownloadLimitMs;
    const std::vector<DownloadedFile> files = downloadTransfer ? downloadTransfer(request) : std::vector<DownloadedFile>{};
    if (files.empty() || !files.front().ok) {
        ui_.ShowMessage(QStringLiteral("ファン手帳ファイルのダウンロードが失敗しました。"), MsgIcon::Warning);
        return;
    }
    sensyuFileUpdateCommand(files.front().path);
}

void frmMain::sensyuFileUpdateCommand(const QString& downloaded)
{
    QString path = downloaded;
    if (path.isEmpty()) {
        if (!ui_.AskYesNo(QString::fromUtf16(kFanUpdateQuestion), kProductName))
            return;
        QStringList filters;
        for (const FileFilter& f : FanFileFilters(model_.LzhAvailable))
            filters << f.description + QStringLiteral(" (") + QString(f.patterns).replace(QLatin1Char(';'), QLatin1Char(' '))
                    + QLatin1Char(')');
        path = openFileDialog ? openFileDialog(model_.BangumiFolder, filters) : QString();
        if (path.isEmpty())
            return;
    }
    SensyuInstall r;
    {
        StatusPanelText busy(ui_);
        busy.Show(QString::fromUtf16(kFanUpdateBusy));
        SetBusy(true);
        r = InstallSensyuFile(app_.folder, path);
        SetBusy(false);
    }
    if (!r.ok) {
        ui_.ShowMessage(r.message, r.brokenArchive ? MsgIcon::None : MsgIcon::Warning);
        return;
    }
    // The racers of the shown stadium are joined with the new file.
    bool numeric = false;
    const int code = app_.engine.Bangumi.KyoteijyoCode().toInt(&numeric);
    if (numeric && model_.StadiumEnabled(code))
        model_.SelectStadium(code - 1);
    ui_.ShowMessage(r.message, MsgIcon::Information);
}

void frmMain::renderSensyuPanel()
{
    QLabel* panel = panels_[3];
    if (!panel)
        return;
    const QString warning = SensyuLagWarning(app_.engine);
    panel->setToolTip(warning);
    panel->setStyleSheet(warning.isEmpty() ? QString()
                                           : QStringLiteral("QLabel { background-color: #ffd84d; color: #a00000; }"));
}
