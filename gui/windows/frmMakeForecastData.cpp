/*
 * Builds the forecast tables on a worker thread behind a percent progress dialog. Run resets the
 * cancel flag and hands it, with a queued step callback, to the build through TableBuildControl.
 * It then waits in a local event loop until the worker finishes and returns the build's result.
 */
#include "gui/windows/frmMakeForecastData.h"
#include "gui/windows/progresssetup.h"

#include "platform/programfolder.h"

#include <QEventLoop>
#include <QPointer>
#include <QThread>

frmMakeForecastData::frmMakeForecastData(QWidget* parent) : QProgressDialog(parent)
{
    SetUpCancellableProgress(*this, QStringLiteral("frmMakeForecastData"), QStringLiteral("予想データを作成"), 380, cancel_);
    setRange(0, 100);
}

ForecastTablesResult frmMakeForecastData::Run(const QString& downloadFolder, const ProgramFolder& folder)
{
    cancel_ = false;
    setValue(0);
    setLabelText(QStringLiteral("番組ファイルと結果ファイルを読み込んでいます..."));
    TableBuildControl control;
    control.cancel = &cancel_;
    QPointer<frmMakeForecastData> self(this);
    control.step = [self](int done, int total) {
        // From the worker: hand the step to the window's thread.
        QMetaObject::invokeMethod(
            self.data(),
            [self, done, total] {
                // Steps still queued after cancel are dropped, so the bar stops where it was; the
                // QPointer check covers a window already destroyed.
                if (!self || self->cancel_)
                    return;
                // qMax keeps a zero total from dividing by zero; done 3 of total 8 gives 300 / 8 =
                // 37 percent. From half the steps on (done * 2 >= total, e.g. 4 of 8) the label
                // switches to the aggregation text.
                self->setValue(done * 100 / qMax(1, total));
                if (done * 2 >= total)
                    self->setLabelText(QStringLiteral("結果ファイルを集計しています..."));
                Q_EMIT self->stepped(self->value());
            },
            Qt::QueuedConnection);
    };

    ForecastTablesResult result;
    // target is built from folder's root, so the worker captures its own ProgramFolder by value
    // instead of the caller's reference.
    const ProgramFolder target(folder.root());
    QEventLoop loop;
    QThread* worker = QThread::create([&result, downloadFolder, target, control] {
        result = MakeForecastTables(downloadFolder, target, control);
    });
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    show();
    worker->start();
    loop.exec(); // the window (and the cancel button) stays live
    worker->wait();
    delete worker;
    setValue(maximum());
    hide();
    return result;
}
