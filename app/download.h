#pragma once
// Downloads of the day's program and results archives from the data site: the archive names and
// addresses, the clock rule, the download folder and the transfer itself. A transfer is written
// under a temporary name and renamed only once the whole archive has arrived and reads back, so
// a failed or cancelled download never leaves a file under the archive's name.
#include "platform/websites.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

class ProgramFolder;
class UserInterface;

// The program day and the results day of one download.
struct DownloadDays {
    QDate program;
    QDate results;
};

// Before 18:00 today's program and yesterday's results; from 18:00 on tomorrow's and today's.
DownloadDays DownloadDaysAt(const QDateTime& now);
// The days for a date chosen in the calendar; invalid when `chosen` lies more than one day after
// `today` (the calendar ignores such a click).
DownloadDays DownloadDaysFor(const QDate& chosen, const QDate& today);

QString ProgramArchiveName(const QDate& day); // "b" + yymmdd + ".lzh"
QString ResultsArchiveName(const QDate& day); // "k" + yymmdd + ".lzh"
QString ProgramArchiveAddress(const WebSites& sites, const QDate& day);
QString ResultsArchiveAddress(const WebSites& sites, const QDate& day);

// The downloader's settings file ("sub\downloader.ini") and its folder key "SavePath".
QString DownloaderIniPath(const ProgramFolder& folder);
// "SavePath", or the "Quorvel" folder in the user's download folder when it is empty.
QString DownloadFolder(const ProgramFolder& folder);
QString DefaultDownloadFolder();
bool SetDownloadFolder(const ProgramFolder& folder, const QString& path);

// The whole transfer of a program download (both addresses) and of a single address.
inline constexpr int kDownloadLimitMs = 20000;
inline constexpr int kSingleDownloadLimitMs = 30000;

struct DownloadedFile {
    QString address;
    QString path;   // where it is saved (folder + last path segment of the address)
    bool ok = false;
    QString error;  // why not, when not ok
    qint64 bytes = 0;
};

struct DownloadRequest {
    QStringList addresses;
    QString folder;
    int limitMs = kDownloadLimitMs; // for all addresses together
    const std::atomic<bool>* cancel = nullptr;
    // Called before each transfer with its index (from the worker's thread).
    std::function<void(int index, int count)> progress;
};

// Fetches each address into the folder under its last path segment. An existing file of that
// name is replaced only by a complete archive. Blocks; run it off the user-interface thread.
std::vector<DownloadedFile> DownloadArchives(const DownloadRequest& request);

// True when the bytes start like an LZH archive (a level 0, 1 or 2 header with a "-lh?-" or
// "-lz?-" method). An error page served in place of an archive fails this.
bool LooksLikeLzhArchive(const QByteArray& bytes);
// True when the bytes look like an LZH archive and every member extracts with a good check sum:
// what a download must pass before it takes the archive's name `name`.
bool IsReadableArchive(const QByteArray& bytes, const QString& name);

// The transfer a command runs (the desktop wraps DownloadArchives in a progress dialog).
using DownloadTransfer = std::function<std::vector<DownloadedFile>(const DownloadRequest&)>;

// The question of the download by the clock, with the program day in the long date format.
QString DownloadQuestion(const QDate& programDay);

// A program download once the days are known: the replace question when the program archive is
// already there (No: nothing is done), the transfer of both archives, then the failure message
// or the question whether to open it. Returns the program archive's path when the user wants
// it opened, otherwise empty. An earlier copy stays until a complete archive replaces it.
QString RunProgramDownload(UserInterface& ui, const WebSites& sites, const QString& folder, const DownloadDays& days,
                           const DownloadTransfer& transfer);
