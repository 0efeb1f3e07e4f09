#include "platform/archive.h"

#include "common/cp932.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>

#include <atomic>
#include <mutex>

#include <archive.h>
#include <archive_entry.h>

bool LzhAvailable()
{
    return true;
}

namespace {

// libarchive's LHA reader fills a table shared by the whole process on the first header it reads,
// marking it filled before it is: a second thread reading its first header at that moment checks
// the header against half a table and calls a sound archive corrupt ("LHa header CRC error").
// Headers are read under a lock until one has been read whole.
std::mutex firstHeaderLock;
std::atomic<bool> headerTableReady{false};

int readNextHeader(archive* a, archive_entry** entry)
{
    if (headerTableReady.load(std::memory_order_acquire))
        return archive_read_next_header(a, entry);
    const std::lock_guard<std::mutex> lock(firstHeaderLock);
    const int r = archive_read_next_header(a, entry);
    if (r == ARCHIVE_OK || r == ARCHIVE_WARN)
        headerTableReady.store(true, std::memory_order_release);
    return r;
}

struct ReaderDeleter {
    void operator()(archive* a) const
    {
        archive_read_free(a);
    }
};

QString baseName(const char* raw)
{
    if (!raw)
        return {};
    QString name = Cp932ToText(QByteArray(raw));
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        name = name.mid(slash + 1);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    // Characters that cannot be part of a file name here.
    name.remove(QChar(0));
    return name;
}

// A member's file, all or nothing: written under a temporary name that takes the member's name
// only when complete. Durable writes reach the disk first; a scratch copy, read back at once
// and thrown away, skips that wait.
class MemberFile {
public:
    MemberFile(const QString& path, bool durable) : path_(path), durable_(durable), save_(path), scratch_(path + QStringLiteral(".XXXXXX")) {}

    bool open() { return durable_ ? save_.open(QIODevice::WriteOnly) : scratch_.open(); }
    bool write(const char* data, qint64 size)
    {
        return (durable_ ? save_.write(data, size) : scratch_.write(data, size)) == size;
    }
    void cancel()
    {
        if (durable_)
            save_.cancelWriting();
    }
    bool commit()
    {
        if (durable_)
            return save_.commit();
        if (!scratch_.flush())
            return false;
        QFile::remove(path_);
        if (!scratch_.rename(path_))
            return false;
        scratch_.setAutoRemove(false); // the file is the member now
        return true;
    }

private:
    QString path_;
    bool durable_;
    QSaveFile save_;
    QTemporaryFile scratch_; // removed unless renamed
};

} // namespace

int ExtractArchive(const QString& archivePath, const QString& targetFolder, const QString& mask, bool durable)
{
    if (!QFileInfo(archivePath).isFile())
        return ArchiveCannotOpen;
    QDir target(targetFolder);
    if (!target.exists())
        return ArchiveWriteFailed;

    QRegularExpression pattern;
    const bool all = mask.isEmpty() || mask == QLatin1String("*.*") || mask == QLatin1String("*");
    if (!all)
        pattern = QRegularExpression(QRegularExpression::wildcardToRegularExpression(mask),
                                     QRegularExpression::CaseInsensitiveOption);

    std::unique_ptr<archive, ReaderDeleter> a(archive_read_new());
    archive_read_support_format_lha(a.get());
    archive_read_support_filter_none(a.get());
    const QByteArray path = QFile::encodeName(archivePath);
    if (archive_read_open_filename(a.get(), path.constData(), 64 * 1024) != ARCHIVE_OK)
        return ArchiveCannotOpen;

    int extracted = 0;
    bool sawHeader = false;
    for (;;) {
        archive_entry* entry = nullptr;
        const int r = readNextHeader(a.get(), &entry);
        if (r == ARCHIVE_EOF)
            break;
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN)
            return sawHeader ? ArchiveCorrupt : ArchiveCannotOpen;
        sawHeader = true;
        if (archive_entry_filetype(entry) != AE_IFREG)
            continue;
        const QString name = baseName(archive_entry_pathname(entry));
        if (name.isEmpty())
            continue;
        if (!all && !pattern.match(name).hasMatch())
            continue;
        MemberFile out(target.filePath(name), durable);
        if (!out.open())
            return ArchiveWriteFailed;
        char buf[64 * 1024];
        for (;;) {
            const la_ssize_t n = archive_read_data(a.get(), buf, sizeof buf);
            if (n == 0)
                break;
            if (n < 0) {
                out.cancel();
                return ArchiveCorrupt;
            }
            if (!out.write(buf, n)) {
                out.cancel();
                return ArchiveWriteFailed;
            }
        }
        if (!out.commit())
            return ArchiveWriteFailed;
        ++extracted;
    }
    return extracted > 0 ? ArchiveOk : ArchiveNoMember;
}

QString TextOrMember(const QString& path, const QString& targetFolder)
{
    if (!path.endsWith(QLatin1String(".lzh"), Qt::CaseInsensitive))
        return path;
    QDir().mkpath(targetFolder);
    if (ExtractArchive(path, targetFolder, QStringLiteral("*.*"), false) != ArchiveOk)
        return QString();
    const QStringList files = QDir(targetFolder).entryList(QDir::Files, QDir::Name);
    return files.isEmpty() ? QString() : targetFolder + QLatin1Char('/') + files.first();
}
