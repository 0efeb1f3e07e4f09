/*
 * Plans, fetches and reports a date range of race archives. PlanArchiveFetch lists every item in
 * request order, and FetchArchives runs in two passes. The first pass marks as Skipped whatever
 * the folder already holds in readable form. The second pass requests the rest one at a time,
 * pausing between requests, and sorts each answer into Fetched, Missing or Failed, or stops the
 * run. countDays then turns the adjacent program and results pairs into day counts. The progress
 * text and the summary build the messages from the progress and the finished run.
 */
#include "app/archivefetch.h"

#include "app/download.h"
#include "app/fanedition.h"
#include "platform/http.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <numeric>
#include <thread>

ArchiveFetchSettings ReadArchiveFetchSettings(const ProgramFolder& folder)
{
    ArchiveFetchSettings s;
    const QString ini = DownloaderIniPath(folder);
    // A value that is not a number, or is below `least`, keeps the default: "ArchiveTimeout=50"
    // leaves 30000, and "ArchivePause=-5" leaves 1000.
    const auto number = [&ini](const char* key, int fallback, int least) {
        bool ok = false;
        const int v = cIniFile::MyGetString(ini, QStringLiteral("Settings"), QLatin1String(key), {}).trimmed().toInt(&ok);
        return ok && v >= least ? v : fallback;
    };
    s.pauseMs = number("ArchivePause", s.pauseMs, 0);
    s.timeoutMs = number("ArchiveTimeout", s.timeoutMs, 100);
    return s;
}

QStringList FanEditionsCovering(const QDate& from, const QDate& to)
{
    QStringList editions;
    if (!from.isValid() || !to.isValid() || from > to)
        return editions;
    // An edition is in use for whole months: one look per month is enough.
    for (QDate d(from.year(), from.month(), 1); d <= to; d = d.addMonths(1)) {
        const QString e = LatestFanEdition(d);
        if (!editions.contains(e))
            editions << e;
    }
    return editions;
}

QString ArchiveRangeError(const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid())
        return QStringLiteral("日付が正しくありません。");
    if (from > to)
        return QStringLiteral("開始日が終了日より後になっています。");
    return {};
}

std::vector<ArchiveItem> PlanArchiveFetch(const WebSites& sites, const QDate& from, const QDate& to, const QString& folder)
{
    std::vector<ArchiveItem> items;
    // An invalid range yields an empty plan rather than an error.
    if (!ArchiveRangeError(from, to).isEmpty())
        return items;
    const QDir dir(folder);
    for (const QString& edition : FanEditionsCovering(from, to)) {
        ArchiveItem item;
        item.kind = ArchiveKind::FanEdition;
        item.name = edition;
        item.address = FanEditionAddress(sites, edition);
        // The first day of the range that uses it.
        for (QDate d(from.year(), from.month(), 1); d <= to; d = d.addMonths(1))
            if (LatestFanEdition(d) == edition) {
                // The month's first day can fall before the range, so January's edition for a
                // range starting 2024-01-20 gets day 2024-01-20.
                item.day = std::max(d, from);
                break;
            }
        items.push_back(item);
    }
    // For from 2024-01-20 this adds results only, for 01-14 through 01-19.
    for (QDate d = from.addDays(-kEarlierResultsDays); d < from; d = d.addDays(1)) {
        ArchiveItem results;
        results.kind = ArchiveKind::EarlierResults;
        results.day = d;
        results.name = ResultsArchiveName(d);
        results.address = ResultsArchiveAddress(sites, d);
        items.push_back(results);
    }
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        ArchiveItem program;
        program.kind = ArchiveKind::Program;
        program.day = d;
        program.name = ProgramArchiveName(d);
        program.address = ProgramArchiveAddress(sites, d);
        // Copying the program item keeps the day. The two items are pushed together because
        // countDays pairs neighbours.
        ArchiveItem results = program;
        results.kind = ArchiveKind::Results;
        results.name = ResultsArchiveName(d);
        results.address = ResultsArchiveAddress(sites, d);
        items.push_back(program);
        items.push_back(results);
    }
    for (ArchiveItem& item : items)
        item.path = dir.filePath(item.name);
    return items;
}

QStringList ArchiveFetchRun::Names(ArchiveState state) const
{
    QStringList names;
    for (const ArchiveItem& item : items)
        if (item.state == state)
            names << item.name;
    return names;
}

namespace {

// An answer this short is no fan handbook archive (the edition check reads it the same way).
constexpr qsizetype kNoEditionBytes = 1000;

bool cancelled(const ArchiveFetchRequest& r)
{
    // A null cancel pointer means the run cannot be cancelled.
    return r.cancel && r.cancel->load();
}

// An archive of that name already in the folder (any case) that reads back completely.
bool alreadyThere(const QString& folder, const QString& name)
{
    // The whole file must pass IsReadableArchive, so a broken file left by an earlier run is
    // requested again.
    const QString path = ResolveCaseInsensitive(folder, name);
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    f.close();
    return IsReadableArchive(bytes, name);
}

// Waits `ms` unless cancelled meanwhile.
void pause(const ArchiveFetchRequest& r, int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Sleeps in slices of at most 50 ms, so a cancel is seen within about 50 ms. A zero or
    // negative `ms` returns at once.
    while (clock.elapsed() < ms && !cancelled(r))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(50, ms - clock.elapsed())));
}

void countDays(ArchiveFetchRun& run)
{
    // Program and results of a day sit next to each other in the plan.
    for (size_t i = 0; i + 1 < run.items.size(); ++i) {
        const ArchiveItem& a = run.items[i];
        const ArchiveItem& b = run.items[i + 1];
        if (a.kind != ArchiveKind::Program || b.kind != ArchiveKind::Results)
            continue;
        const auto either = [&](ArchiveState s) { return a.state == s || b.state == s; };
        // A day counts as missing if either half is Missing, even when the other half was fetched.
        // Skipped plus Fetched counts as fetched. A day with a Failed or Pending half falls into
        // none of the three counts.
        if (either(ArchiveState::Missing))
            ++run.daysMissing;
        else if (either(ArchiveState::Fetched) && !either(ArchiveState::Failed) && !either(ArchiveState::Pending))
            ++run.daysFetched;
        else if (a.state == ArchiveState::Skipped && b.state == ArchiveState::Skipped)
            ++run.daysSkipped;
    }
}

} // namespace

ArchiveFetchRun FetchArchives(const ArchiveFetchRequest& r)
{
    ArchiveFetchRun run;
    if (const QString error = ArchiveRangeError(r.from, r.to); !error.isEmpty()) {
        run.stopped = true;
        run.message = error;
        return run;
    }
    run.items = PlanArchiveFetch(r.sites, r.from, r.to, r.folder);
    // If the folder cannot be made, the planned items are still returned, all Pending.
    if (!QDir().mkpath(r.folder)) {
        run.stopped = true;
        run.message = QStringLiteral("フォルダを作成できませんでした： ") + QDir::toNativeSeparators(r.folder);
        return run;
    }

    ArchiveFetchProgress progress;
    const auto report = [&] {
        if (r.progress)
            r.progress(progress);
    };

    // What the folder already holds needs no request.
    std::vector<size_t> wanted;
    progress.total = int(run.items.size());
    for (size_t i = 0; i < run.items.size(); ++i) {
        // A cancel during checking leaves the unchecked items Pending, and ok stays false.
        if (cancelled(r)) {
            run.cancelled = true;
            countDays(run);
            return run;
        }
        ArchiveItem& item = run.items[i];
        progress.current = item.name;
        report();
        if (alreadyThere(r.folder, item.name))
            item.state = ArchiveState::Skipped;
        else
            wanted.push_back(i);
        ++progress.done;
    }

    // The counters restart so the second phase reports requests only, against the number still
    // wanted.
    progress.checking = false;
    progress.done = 0;
    progress.total = int(wanted.size());
    QElapsedTimer clock;
    clock.start();
    // After a stop or a cancel, the remaining wanted items stay Pending. A later run picks them
    // up, because fetched files are then skipped.
    for (size_t n = 0; n < wanted.size() && !run.stopped && !run.cancelled; ++n) {
        ArchiveItem& item = run.items[wanted[n]];
        // Every request except the first waits pauseMs first.
        if (n > 0)
            pause(r, r.settings.pauseMs);
        if (cancelled(r)) {
            run.cancelled = true;
            break;
        }
        progress.current = item.name;
        report();

        FetchOptions options;
        options.transferTimeoutMs = r.settings.timeoutMs;
        // The connect time-out is capped at the whole request's time-out.
        options.connectTimeoutMs = std::min(options.connectTimeoutMs, r.settings.timeoutMs);
        // Answers are limited to 32 MiB, which is 33,554,432 bytes.
        options.maxBodyBytes = 32 << 20;
        options.cancel = r.cancel;
        const FetchResult fetched = FetchUrlBytes(item.address, options);
        // Checking again after the transfer keeps a cancelled transfer from being taken as a
        // failed one.
        if (cancelled(r)) {
            run.cancelled = true;
            break;
        }
        if (fetched.ok) {
            if (item.kind == ArchiveKind::FanEdition && fetched.body.size() <= kNoEditionBytes
                && !LooksLikeLzhArchive(fetched.body)) {
                // The site answers a small page for an edition it does not have.
                item.state = ArchiveState::Missing;
            } else if (!IsReadableArchive(fetched.body, item.name)) {
                item.state = ArchiveState::Failed;
                item.error = QStringLiteral("受け取ったデータが書庫ではありません。");
            } else {
                // The file appears under its name only on commit. If the write fails, no partial
                // file is left, the item stays Pending and the run stops.
                QSaveFile out(item.path); // a temporary name, renamed on commit
                if (out.open(QIODevice::WriteOnly) && out.write(fetched.body) == fetched.body.size() && out.commit()) {
                    item.state = ArchiveState::Fetched;
                    item.bytes = fetched.body.size();
                    run.bytes += item.bytes;
                } else {
                    item.error = QStringLiteral("ファイルを書き込めませんでした： ") + QDir::toNativeSeparators(item.path);
                    run.stopped = true;
                    run.message = item.error;
                }
            }
        } else if (fetched.status == 404 || fetched.status == 410) {
            item.state = ArchiveState::Missing;
        } else if (fetched.timedOut) {
            item.error = QStringLiteral("サーバーが時間内に応答しませんでした。");
            run.stopped = true;
        } else if (fetched.status >= 500) {
            item.error = QStringLiteral("サーバーがエラーを返しました (HTTP %1)。").arg(fetched.status);
            run.stopped = true;
        } else if (fetched.status >= 200 && fetched.status <= 299) {
            // The answer began but did not arrive whole: this archive only.
            item.state = ArchiveState::Failed;
            item.error = QStringLiteral("データが途中で切れました。");
        } else if (fetched.status == 0) {
            item.error = QStringLiteral("サーバーに接続できませんでした (%1)。").arg(fetched.error);
            run.stopped = true;
        } else {
            item.error = QStringLiteral("サーバーが応じませんでした (HTTP %1)。").arg(fetched.status);
            run.stopped = true;
        }
        // A message that is already set, such as a write failure, is kept.
        if (run.stopped && run.message.isEmpty())
            run.message = item.name + QStringLiteral(" の取得中に止まりました： ") + item.error;

        progress.done = int(n) + 1;
        progress.bytes = run.bytes;
        const qint64 left = qint64(wanted.size()) - progress.done;
        // The average time per finished request times the requests left. For example, 10 s for 4
        // of 10 gives 10000 / 4 × 6 / 1000 = 15 s. done is at least 1 here.
        progress.secondsLeft = int(std::ceil(double(clock.elapsed()) / progress.done * double(left) / 1000.0));
        report();
    }

    countDays(run);
    // Missing items do not spoil ok; only Failed or Pending ones do.
    run.ok = !run.stopped && !run.cancelled && run.Names(ArchiveState::Failed).isEmpty()
        && run.Names(ArchiveState::Pending).isEmpty();
    return run;
}

QString TimeLeftText(int seconds)
{
    // 125 gives 2 minutes 05 seconds, and 3725 gives 1 hour 02 minutes.
    if (seconds < 0)
        return QStringLiteral("計算中");
    if (seconds < 60)
        return QStringLiteral("約 %1 秒").arg(seconds);
    if (seconds < 3600)
        return QStringLiteral("約 %1 分 %2 秒").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("約 %1 時間 %2 分").arg(seconds / 3600).arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'));
}

QString ArchiveFetchProgressText(const ArchiveFetchProgress& p)
{
    if (p.checking)
        return QStringLiteral("保存先にあるファイルを確かめています (%1/%2)").arg(p.done).arg(p.total);
    return QStringLiteral("%1 を取得しています\n済み %2/%3　受信 %4 KB　残り時間 %5")
        .arg(p.current)
        .arg(p.done)
        .arg(p.total)
        .arg(QLocale(QLocale::English).toString((p.bytes + 1023) / 1024))
        .arg(TimeLeftText(p.secondsLeft));
}

QString ArchiveFetchSummary(const ArchiveFetchRun& run)
{
    QString text;
    if (run.cancelled)
        text = QStringLiteral("過去データの取得を中止しました。");
    else if (run.stopped)
        text = QStringLiteral("過去データの取得を中断しました。\n") + run.message;
    else
        text = QStringLiteral("過去データの取得が終了しました。");
    text += QStringLiteral("\n\n取得した日： %1日\n既にあった日： %2日\nデータのない日： %3日")
                .arg(run.daysFetched)
                .arg(run.daysSkipped)
                .arg(run.daysMissing);
    // Racing is held nearly every day: a site that has none of the days is more likely the wrong
    // site or a moved folder than a period without racing.
    if (run.daysMissing > 0 && run.daysFetched == 0 && run.daysSkipped == 0 && !run.cancelled && !run.stopped)
        text += QStringLiteral("\n※どの日のファイルもサーバーにありませんでした。期間とダウンロード先のサイトを確かめてください。");
    QStringList editions;
    for (const ArchiveItem& item : run.items) {
        if (item.kind != ArchiveKind::FanEdition)
            continue;
        QString state;
        switch (item.state) {
        case ArchiveState::Fetched: state = QStringLiteral("取得"); break;
        case ArchiveState::Skipped: state = QStringLiteral("既にあり"); break;
        case ArchiveState::Missing: state = QStringLiteral("サーバーになし"); break;
        case ArchiveState::Failed: state = QStringLiteral("保存せず"); break;
        case ArchiveState::Pending: state = QStringLiteral("未取得"); break;
        }
        editions << item.name + QStringLiteral("（") + state + QStringLiteral("）");
    }
    if (!editions.isEmpty())
        text += QStringLiteral("\nファン手帳： ") + editions.join(QStringLiteral("、"));
    // Indexed by the enum's underlying value; there is one slot for each of the five ArchiveState
    // values.
    int earlier[5] = {}; // by state
    for (const ArchiveItem& item : run.items)
        if (item.kind == ArchiveKind::EarlierResults)
            ++earlier[int(item.state)];
    if (std::accumulate(std::begin(earlier), std::end(earlier), 0) > 0)
        text += QStringLiteral("\n前の%1日の成績ファイル： 取得 %2、既にあり %3、なし %4")
                .arg(kEarlierResultsDays)
                .arg(earlier[int(ArchiveState::Fetched)])
                .arg(earlier[int(ArchiveState::Skipped)])
                .arg(earlier[int(ArchiveState::Missing)]);
    if (run.bytes > 0)
        text += QStringLiteral("\n受信： %1 KB").arg(QLocale(QLocale::English).toString((run.bytes + 1023) / 1024));
    QStringList failed;
    for (const ArchiveItem& item : run.items)
        if (item.state == ArchiveState::Failed)
            failed << QStringLiteral("　") + item.name + QStringLiteral("： ") + item.error;
    if (!failed.isEmpty())
        text += QStringLiteral("\n\n次のファイルは保存しませんでした：\n") + failed.join(QLatin1Char('\n'));
    // The pending count shows items left by a stop or a cancel.
    const int pending = int(run.Names(ArchiveState::Pending).size());
    if (pending > 0)
        text += QStringLiteral("\n\n未取得のファイル： %1（もう一度実行すると続きから取得します）").arg(pending);
    return text;
}
