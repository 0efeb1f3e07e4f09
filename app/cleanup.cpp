/*
 * Moves a folder's files that match a pattern to the trash once they are about a month old, asking
 * for each file unless told not to and showing progress in status field 1. IsCleanupDay is a
 * separate check for the caller and is not consulted here.
 */
#include "app/cleanup.h"

#include "platform/shell.h"
#include "platform/ui.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

QDate CleanupCutoff(const QDate& today)
{
    // Same day of the month, one month back, built from the previous month's first day. On the
    // 31st after a 30-day month it lands on the current month's 1st instead of being clamped to
    // the 30th.
    return QDate(today.year(), today.month(), 1).addMonths(-1).addDays(today.day() - 1);
}

bool IsCleanupDay(const QDate& today)
{
    return today.day() == 10 || today.day() == 20 || today.day() == 30;
}

void DeleteOldFiles(const QString& folder, const QString& pattern, bool noConfirmation, UserInterface& ui,
                    const QDate& today)
{
    if (pattern.isEmpty() || folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    ui.SetStatusText(1, folder + QStringLiteral(" 削除中 ..."));
    const QDateTime cutoff(CleanupCutoff(today), QTime(0, 0));
    // "*.*" means every file, as on the desktop it came from.
    const QStringList filters = (pattern == QLatin1String("*.*")) ? QStringList{QStringLiteral("*")} : QStringList{pattern};
    QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(filters, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : files) {
        // Only regular files are moved; links are skipped even when they point at an old file.
        if (!fi.isFile() || fi.isSymLink())
            continue;
        // A file modified exactly at the cutoff midnight is still moved.
        if (fi.lastModified() > cutoff)
            continue;
        if (noConfirmation
            || ui.AskYesNo(QStringLiteral("'%1' をごみ箱に移動しますか?").arg(fi.fileName()),
                           QStringLiteral("ファイルの削除")))
            MoveToTrash(fi.absoluteFilePath());
    }
    ui.SetStatusText(1, QString());
}
