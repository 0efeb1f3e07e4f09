/*
 * Locates the shipped manual's index.html by trying candidate folders in order; the environment
 * override, when set, is the only candidate.
 */
#include "platform/manualpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QStringList ManualFolderCandidates(const QString& executableDir)
{
    const QString env = qEnvironmentVariable("QUORVEL_MANUAL_DIR");
    if (!env.isEmpty())
        return {env};
    QStringList folders;
    // With no executable folder the path would resolve under the file system root, so this
    // candidate is skipped.
    if (!executableDir.isEmpty())
        folders << QDir::cleanPath(executableDir + QStringLiteral("/../share/quorvel/manual"));
#ifdef QUORVEL_SOURCE_MANUAL_DIR
    folders << QStringLiteral(QUORVEL_SOURCE_MANUAL_DIR);
#endif
    return folders;
}

QString FindManualIndex(const QString& executableDir)
{
    for (const QString& folder : ManualFolderCandidates(executableDir)) {
        const QFileInfo index(QDir(folder).filePath(QStringLiteral("index.html")));
        // isFile rejects a folder that happens to be named index.html; the path returned is
        // absolute.
        if (index.isFile())
            return index.absoluteFilePath();
    }
    return {};
}

QString ManualIndexPath()
{
    return FindManualIndex(QCoreApplication::applicationDirPath());
}
