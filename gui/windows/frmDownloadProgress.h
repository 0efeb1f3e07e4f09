#pragma once
// The progress window of a download: the transfer runs on a worker thread while this window
// shows which file is being fetched; "キャンセル" abandons the transfer.
#include "app/download.h"

#include <QProgressDialog>
#include <atomic>

class frmDownloadProgress : public QProgressDialog {
    Q_OBJECT
public:
    explicit frmDownloadProgress(QWidget* parent = nullptr);

    // Runs the download of `request` (its cancel and progress are set here) and returns what it
    // saved once the worker has finished; the window stays open, and responsive, meanwhile.
    std::vector<DownloadedFile> Run(DownloadRequest request);

Q_SIGNALS:
    void transferStarted(int index); // in the window's thread, as each address begins

private:
    std::atomic<bool> cancel_{false};
};
