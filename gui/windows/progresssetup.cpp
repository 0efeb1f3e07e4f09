/*
 * Gives a QProgressDialog the common window settings and wires its cancel signal to an atomic flag
 * that a worker thread polls.
 */
#include "gui/windows/progresssetup.h"

void SetUpCancellableProgress(QProgressDialog& dialog, const QString& objectName, const QString& title,
                              int minimumWidth, std::atomic<bool>& cancel)
{
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(title);
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setCancelButtonText(QStringLiteral("キャンセル"));
    dialog.setMinimumWidth(minimumWidth);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    // The lambda holds references, so `cancel` must outlive the dialog; the connection ends when
    // the dialog is destroyed.
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&dialog, &cancel] {
        cancel = true;
        dialog.setLabelText(QStringLiteral("中止しています..."));
    });
}
