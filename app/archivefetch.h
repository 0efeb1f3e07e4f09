#pragma once
// The race archive: the program and results archives of every day of a date range and the fan
// handbook editions that cover it, fetched into one folder under their own names (the layout the
// back-test reads). One request at a time with a pause between requests; an archive already in
// the folder and readable is kept without a request, so a run that stopped can simply be run
// again. Each download must extract completely before it takes its name.
#include "platform/websites.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

class ProgramFolder;

// How politely and how patiently the archive is fetched (section "Settings" of the downloader's
// INI: "ArchivePause" and "ArchiveTimeout", milliseconds).
struct ArchiveFetchSettings {
    int pauseMs = 1000;    // between two requests
    int timeoutMs = 30000; // one request, from connecting to the last byte
};
ArchiveFetchSettings ReadArchiveFetchSettings(const ProgramFolder& folder);

// The fan handbook editions in use on the days from..to, oldest first ("fan2310.lzh").
QStringList FanEditionsCovering(const QDate& from, const QDate& to);

// Why a range cannot be fetched (Japanese), or empty when it can.
QString ArchiveRangeError(const QDate& from, const QDate& to);

// The meeting statistics of a day read the results of the meeting's earlier days (a meeting lasts
// at most seven days): the results of the days just before the range come along, so that the
// back-test of the range's first days sees what the desktop would have seen.
inline constexpr int kEarlierResultsDays = 6;

enum class ArchiveKind { FanEdition, EarlierResults, Program, Results };
enum class ArchiveState {
    Pending, // not looked at, or not fetched because the run ended first
    Fetched, // downloaded, checked and saved
    Skipped, // already in the folder and readable: no request
    Missing, // the site has no such file (404): no racing that day, or the edition is gone
    Failed,  // the answer was no archive (an error page, a body cut short): nothing saved
};

struct ArchiveItem {
    ArchiveKind kind = ArchiveKind::Program;
    QDate day;       // the race day; for an edition, the first day of the range it covers
    QString name;    // "b240101.lzh"
    QString address;
    QString path;    // folder + name
    ArchiveState state = ArchiveState::Pending;
    qint64 bytes = 0;
    QString error;   // why Failed, or why the run stopped here
};

// Every archive of the range in request order: the editions, the results of the days before the
// range, then each day's program and results.
std::vector<ArchiveItem> PlanArchiveFetch(const WebSites& sites, const QDate& from, const QDate& to, const QString& folder);

struct ArchiveFetchProgress {
    bool checking = true; // still looking at what the folder already holds
    int done = 0;         // archives looked at (checking) or requests finished
    int total = 0;        // archives of the range (checking) or requests needed
    qint64 bytes = 0;     // received so far
    int secondsLeft = -1; // estimate; -1 until a request has finished
    QString current;      // the archive being looked at or fetched
};

// What the progress window says: the step, the archive, the bytes and the time left.
QString ArchiveFetchProgressText(const ArchiveFetchProgress& progress);
// "約 45 秒", "約 12 分 05 秒", "約 2 時間 10 分"; "計算中" while unknown.
QString TimeLeftText(int seconds);

struct ArchiveFetchRequest {
    WebSites sites;
    QDate from, to;
    QString folder;
    ArchiveFetchSettings settings;
    const std::atomic<bool>* cancel = nullptr; // read between steps and several times a second during a transfer
    std::function<void(const ArchiveFetchProgress&)> progress; // from the fetching thread
};

struct ArchiveFetchRun {
    std::vector<ArchiveItem> items;
    bool ok = false;        // every archive is in the folder or known to be missing
    bool cancelled = false;
    bool stopped = false;   // a server error, a time-out or an unreachable site ended the run
    QString message;        // why it stopped, Japanese; empty otherwise
    qint64 bytes = 0;
    // Days of the range by what became of their two archives: any missing; else both there and
    // any fetched; else both skipped.
    int daysFetched = 0, daysSkipped = 0, daysMissing = 0;

    QStringList Names(ArchiveState state) const;
};

// Blocks until the range is done, cancelled or stopped; run it off the user-interface thread.
ArchiveFetchRun FetchArchives(const ArchiveFetchRequest& request);

// The closing message of a run: days fetched, skipped and missing, the archives not saved, and
// why it ended early.
QString ArchiveFetchSummary(const ArchiveFetchRun& run);
