#pragma once
// The look and the cancel behaviour shared by the progress windows of long work on a worker
// thread (downloads, the race archive, the forecast tables).
#include <QProgressDialog>

#include <atomic>

// Window-modal, shown at once, never closed or reset by its own value; キャンセル sets `cancel`
// (read by the worker) and says that the work is stopping.
void SetUpCancellableProgress(QProgressDialog& dialog, const QString& objectName, const QString& title,
                              int minimumWidth, std::atomic<bool>& cancel);
