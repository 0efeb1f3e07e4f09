/*
 * Runs a download on a worker thread behind this progress dialog, which stays responsive through a
 * local event loop. Run resets the cancel flag, points the request's cancel at it, turns its
 * progress callback into queued updates of this window, then blocks in the loop until the worker's
 * finished signal quits it.
 */
#include "gui/windows/frmDownloadProgress.h"
#include "gui/windows/progresssetup.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QUrl>

frmDownloadProgress::frmDownloadProgress(QWidget* parent) : QProgressDialog(parent)
{
    SetUpCancellableProgress(*this, QStringLiteral("frmDownloadProgress"), QStringLiteral("ダウンロード"), 380, cancel_);
}

std::vector<DownloadedFile> frmDownloadProgress::Run(DownloadRequest request)
{
    cancel_ = false;
    // One step per address: setValue(index) as each transfer starts fills the bar, and the final
    // setValue(maximum()) completes it.
    setRange(0, int(request.addresses.size()));
    setValue(0);
    setLabelText(QStringLiteral("接続しています..."));
    request.cancel = &cancel_;
    // The QPointer guards the queued step: if the window is destroyed before the step runs, the
    // step does nothing.
    QPointer<frmDownloadProgress> self(this);
    request.progress = [self](int index, int count) {
        // From the worker: hand the step to the window's thread.
        QMetaObject::invokeMethod(
            self.data(),
            [self, index, count] {
                if (!self)
                    return;
                self->setValue(index);
                self->setLabelText(QStringLiteral("ダウンロードしています (%1/%2)...").arg(index + 1).arg(count));
                Q_EMIT self->transferStarted(index);
            },
            Qt::QueuedConnection);
    };

    std::vector<DownloadedFile> files;
    QEventLoop loop;
    // The worker captures request by value and files by reference; files is read only after
    // wait(), so its result is complete before Run returns it.
    QThread* worker = QThread::create([&files, request] { files = DownloadArchives(request); });
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    show();
    worker->start();
    loop.exec(); // the window (and the cancel button) stays live
    worker->wait();
    delete worker;
    setValue(maximum());
    hide();
    return files;
}
