/*
 * Keeps pages as files in one folder, each named by a hash of its address, and finds a page again
 * by computing the same name.
 */
#include "platform/pagecache.h"

#include "common/product.h"
#include "platform/fileio.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

PageCache::PageCache(const QString& folder) : folder_(folder) {}

QString PageCache::DefaultFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QLatin1Char('/') + kSettingsApplication + QStringLiteral("/pages");
}

QString PageCache::fileOf(const QString& address) const
{
    // The file name is a digest of the exact address: addresses differing only in letter case
    // are different pages.
    const QByteArray digest = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256).toHex();
    // Forty hexadecimal digits, the first 160 bits of the SHA-256 digest, keep names short, and
    // one address always maps to one file.
    return folder_ + QLatin1Char('/') + QString::fromLatin1(digest.left(40)) + QStringLiteral(".page");
}

bool PageCache::Store(const QString& address, const QByteArray& bytes) const
{
    // The folder is created on first store. An empty address is never stored, matching
    // UrlCacheFile, which never reports a file for it.
    if (address.isEmpty() || !QDir().mkpath(folder_))
        return false;
    return WriteFileAtomic(fileOf(address), bytes);
}

QString PageCache::UrlCacheFile(const QString& address) const
{
    if (address.isEmpty())
        return {};
    const QString path = fileOf(address);
    return QFileInfo(path).isFile() ? path : QString();
}
