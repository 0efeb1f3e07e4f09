/*
 * Tries candidate folders in order and returns the first index.html found as a cleaned absolute
 * path, or an empty string when none holds one.
 */
#include "gui/main/manual.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ManualIndexPath()
{
    QStringList folders;
    // A set override is the only folder tried, even when it holds no index page.
    const QString overridden = qEnvironmentVariable("QUORVEL_MANUAL_DIR");
    if (!overridden.isEmpty()) {
        folders << overridden;
    } else {
        folders << QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quorvel/manual");
#ifdef QUORVEL_SOURCE_DIR
        folders << QStringLiteral(QUORVEL_SOURCE_DIR "/manual");
#endif
    }
    for (const QString& folder : folders) {
        const QString index = QDir(folder).filePath(QStringLiteral("index.html"));
        if (QFileInfo(index).isFile())
            return QDir::cleanPath(QFileInfo(index).absoluteFilePath());
    }
    return {};
}
