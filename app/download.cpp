/*
 * Works out which program and results days to fetch and names and addresses their LZH archives on
 * the data site. The download folder is kept in the downloader's ini file. DownloadArchives
 * fetches a list of addresses under one shared time budget and checks each body with
 * IsReadableArchive before writing it through QSaveFile. RunProgramDownload joins these for the
 * user: the replace question, the transfer through a caller-supplied function, then the failure
 * message or the question to open.
 */
#include "app/download.h"

#include "platform/archive.h"
#include "platform/http.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "platform/ui.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

DownloadDays DownloadDaysAt(const QDateTime& now)
{
    const QDate today = now.date();
    // At 17:59 on day D the program is D and the results D-1; at 18:00 they move to D+1 and D.
    if (now.time().hour() < 18)
        return {today, today.addDays(-1)};
    return {today.addDays(1), today};
}

DownloadDays DownloadDaysFor(const QDate& chosen, const QDate& today)
{
    // An invalid date, or one two or more days past today, gives a default DownloadDays with both
    // dates invalid; tomorrow itself is still accepted.
    if (!chosen.isValid() || chosen > today.addDays(1))
        return {};
    return {chosen, chosen.addDays(-1)};
}

QString ProgramArchiveName(const QDate& day)
{
    return QStringLiteral("b") + day.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".lzh");
}

QString ResultsArchiveName(const QDate& day)
{
    return QStringLiteral("k") + day.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".lzh");
}

QString ProgramArchiveAddress(const WebSites& sites, const QDate& day)
{
    // The archive sits under a year-month folder of its day: for 2024-03-05 the path is
    // "/od2/B/202403/b240305.lzh" on the data site.
    return sites.Address(WebSite::Data, QStringLiteral("/od2/B/") + day.toString(QStringLiteral("yyyyMM")) + QLatin1Char('/')
                                            + ProgramArchiveName(day));
}

QString ResultsArchiveAddress(const WebSites& sites, const QDate& day)
{
    return sites.Address(WebSite::Data, QStringLiteral("/od2/K/") + day.toString(QStringLiteral("yyyyMM")) + QLatin1Char('/')
                                            + ResultsArchiveName(day));
}

QString DownloaderIniPath(const ProgramFolder& folder)
{
    return folder.AppFilePath(QStringLiteral("sub\\downloader.ini"));
}

QString DefaultDownloadFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    return QDir(base).filePath(QStringLiteral("Quorvel"));
}

QString DownloadFolder(const ProgramFolder& folder)
{
    const QString saved = cIniFile::MyGetString(DownloaderIniPath(folder), QStringLiteral("Settings"), QStringLiteral("SavePath"), {});
    // An empty or absent SavePath falls back to the default folder under the user's downloads.
    return saved.isEmpty() ? DefaultDownloadFolder() : saved;
}

bool SetDownloadFolder(const ProgramFolder& folder, const QString& path)
{
    const QString ini = DownloaderIniPath(folder);
    // The ini file's folder is created first, so the write can succeed in a fresh program folder.
    QDir().mkpath(QFileInfo(ini).absolutePath());
    return cIniFile::MySetString(ini, QStringLiteral("Settings"), QStringLiteral("SavePath"), path);
}

bool LooksLikeLzhArchive(const QByteArray& bytes)
{
    // Header: size (level 0/1) or size low byte (level 2), checksum, then the 5-byte method.
    if (bytes.size() < 22 || bytes.at(2) != '-' || bytes.at(6) != '-' || bytes.at(3) != 'l')
        return false;
    // So "-lh5-" or "-lzs-" at offsets 2 to 6 passes, while an HTML page starting "<!DOCTYPE"
    // fails at offset 2.
    return bytes.at(4) == 'h' || bytes.at(4) == 'z';
}

namespace {

QString lastSegment(const QString& address)
{
    const QString path = QUrl(address).path();
    // With no slash, lastIndexOf gives -1 and the whole path is returned; an address ending in a
    // slash gives an empty name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The archive must extract completely (every member's check sum) before it takes the name.
bool extractsCompletely(const QByteArray& bytes, const QString& name)
{
    // Without an LZH extractor, the magic-byte check alone decides.
    if (!LzhAvailable())
        return true;
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return true; // cannot check here; the magic bytes were right
    // The copy keeps the archive's own name; QTemporaryDir removes it and the extracted files when
    // it goes out of scope.
    const QString copy = scratch.filePath(name);
    QFile f(copy);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return true;
    f.close();
    const QString out = scratch.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    return ExtractArchive(copy, out) == ArchiveOk;
}

} // namespace

bool IsReadableArchive(const QByteArray& bytes, const QString& name)
{
    return LooksLikeLzhArchive(bytes) && extractsCompletely(bytes, name);
}

std::vector<DownloadedFile> DownloadArchives(const DownloadRequest& request)
{
    std::vector<DownloadedFile> files;
    QElapsedTimer clock;
    clock.start();
    QDir().mkpath(request.folder);
    for (int i = 0; i < request.addresses.size(); ++i) {
        DownloadedFile file;
        file.address = request.addresses.at(i);
        const QString name = lastSegment(file.address);
        file.path = QDir(request.folder).filePath(name);
        // The budget is shared: with 20000 ms, a first transfer that takes 15000 ms leaves 5000 ms
        // for the second address.
        const qint64 left = request.limitMs - clock.elapsed();
        if (name.isEmpty()) {
            file.error = QStringLiteral("アドレスにファイル名がありません。");
        } else if (request.cancel && request.cancel->load()) {
            file.error = QStringLiteral("ダウンロードを中止しました。");
        } else if (left <= 0) {
            file.error = QStringLiteral("ダウンロードが時間内に終わりませんでした。");
        } else {
            if (request.progress)
                request.progress(i, int(request.addresses.size()));
            FetchOptions options;
            // The connect timeout keeps its default unless less time is left; the transfer may use
            // all the remaining time.
            options.connectTimeoutMs = int(std::min<qint64>(left, options.connectTimeoutMs));
            options.transferTimeoutMs = int(left);
            // Bodies larger than 32 MiB are refused.
            options.maxBodyBytes = 32 << 20;
            options.cancel = request.cancel;
            const FetchResult fetched = FetchUrlBytes(file.address, options);
            // Cancel is checked again after the fetch, so a body that arrives after cancelling is
            // not saved.
            if (request.cancel && request.cancel->load()) {
                file.error = QStringLiteral("ダウンロードを中止しました。");
            } else if (!fetched.ok) {
                file.error = fetched.error.isEmpty() ? QStringLiteral("ダウンロードできませんでした。") : fetched.error;
            } else if (!IsReadableArchive(fetched.body, name)) {
                file.error = QStringLiteral("受け取ったデータが書庫ではありません。");
            } else {
                QSaveFile out(file.path); // a temporary name, renamed on commit
                // Only a committed write marks the file ok; a failed open or short write discards
                // the temporary file and leaves any earlier file of that name.
                if (out.open(QIODevice::WriteOnly) && out.write(fetched.body) == fetched.body.size() && out.commit()) {
                    file.ok = true;
                    file.bytes = fetched.body.size();
                } else {
                    file.error = QStringLiteral("ファイルを書き込めませんでした： ") + file.path;
                }
            }
        }
        files.push_back(file);
    }
    return files;
}

QString DownloadQuestion(const QDate& programDay)
{
    return QStringLiteral("番組ファイルのダウンロードを行いますか。\n\n対象ファイル： ")
        + QLocale(QLocale::Japanese, QLocale::Japan).toString(programDay, QLocale::LongFormat);
}

QString RunProgramDownload(UserInterface& ui, const WebSites& sites, const QString& folder, const DownloadDays& days,
                           const DownloadTransfer& transfer)
{
    const QString prog = QDir(folder).filePath(ProgramArchiveName(days.program));
    // Answering No returns empty before anything is fetched.
    if (QFileInfo::exists(prog) && !ui.AskYesNo(QStringLiteral("既にファイルが存在しますが、置換えますか。")))
        return {};
    DownloadRequest request;
    request.addresses = {ProgramArchiveAddress(sites, days.program), ResultsArchiveAddress(sites, days.results)};
    request.folder = folder;
    const std::vector<DownloadedFile> files = transfer(request);
    // Success depends on the first address, the program archive, and on its file being present; a
    // failed results download does not stop it.
    if (files.empty() || !files.front().ok || !QFileInfo::exists(prog)) {
        ui.ShowMessage(QStringLiteral("番組ファイルのダウンロードが失敗しました。"), MsgIcon::Warning);
        return {};
    }
    if (!ui.AskYesNo(QStringLiteral("番組ファイルのダウンロードが終了しました。すぐに開きますか。")))
        return {};
    return prog;
}
