#pragma once
// The program's own page cache: every page fetched from the web is kept under the per-user cache
// folder ($XDG_CACHE_HOME/Quorvel6/pages), one file per exact address, written atomically, so a
// later pass can read the last copy of a page without the network.
#include <QByteArray>
#include <QString>

class PageCache {
public:
    explicit PageCache(const QString& folder = DefaultFolder());
    static QString DefaultFolder();
    QString folder() const { return folder_; }

    // Keeps the bytes as the copy of the address; false (old copy intact) when it cannot.
    bool Store(const QString& address, const QByteArray& bytes) const;
    // The local copy of exactly this address (case-sensitive), or empty text when there is none.
    QString UrlCacheFile(const QString& address) const;

private:
    QString fileOf(const QString& address) const;
    QString folder_;
};
