// The race archive command: every day's program and results archives of a range and the fan
// handbook editions that cover it, fetched into one folder. Ctrl+C (or SIGTERM) cancels between
// two steps or during a transfer; what arrived whole stays, nothing half-written does.
#include "app/archivefetch.h"
#include "cli/clisupport.h"
#include "cli/commands.h"

#include <QJsonArray>
#include <QJsonObject>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

// Set by the signal handler and read by FetchArchives through request.cancel; std::atomic lets
// both sides touch it without a data race.
std::atomic<bool> interrupted{false};

extern "C" void onInterrupt(int)
{
    // The handler only sets the flag; FetchArchives decides when to stop.
    interrupted = true;
}

QDate dayArgument(const QString& text)
{
    // Dashed and plain eight-digit forms are accepted; anything else gives a null date, left to
    // ArchiveRangeError to judge.
    for (const char* format : {"yyyy-MM-dd", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(text, QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return {};
}

QJsonArray names(const QStringList& list)
{
    QJsonArray a;
    for (const QString& n : list)
        a.append(n);
    return a;
}

} // namespace

int CmdFetchArchive(const QStringList& args)
{
    ArchiveFetchRequest request;
    QStringList rest;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--web-origin") && i + 1 < args.size()) {
            if (!ReadWebOrigin(args.at(++i), request.sites))
                return 2;
        } else if ((a == QLatin1String("--pause") || a == QLatin1String("--timeout")) && i + 1 < args.size()) {
            bool ok = false;
            const int ms = args.at(++i).toInt(&ok);
            // The pause may be 0, but the timeout must be at least 100, so "--timeout 50" is a
            // usage error.
            if (!ok || ms < 0 || (a == QLatin1String("--timeout") && ms < 100)) {
                std::fprintf(stderr, "%s %s: not a time in milliseconds\n", qPrintable(a), qPrintable(args.at(i)));
                return 2;
            }
            (a == QLatin1String("--pause") ? request.settings.pauseMs : request.settings.timeoutMs) = ms;
        } else {
            // Everything else, including an option given last without its value, counts as
            // positional.
            rest << a;
        }
    }
    if (rest.size() != 3)
        return 2;
    request.from = dayArgument(rest.at(0));
    request.to = dayArgument(rest.at(1));
    request.folder = rest.at(2);
    // The error is printed after both day arguments as typed, and the command ends with status 2.
    if (const QString error = ArchiveRangeError(request.from, request.to); !error.isEmpty()) {
        std::fprintf(stderr, "%s %s: %s (yyyy-mm-dd or yyyymmdd)\n", qPrintable(rest.at(0)), qPrintable(rest.at(1)),
                     qPrintable(error));
        return 2;
    }

    request.cancel = &interrupted;
    // Handlers are installed only for the fetch and reset to the default afterwards, so Ctrl+C
    // after the fetch ends the process as usual.
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    const ArchiveFetchRun run = FetchArchives(request);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);

    QJsonArray failed, files;
    for (const ArchiveItem& item : run.items) {
        // Both tables are indexed by enum value, so their order has to follow ArchiveState and the
        // item kind enumeration.
        static const char* const states[] = {"notFetched", "fetched", "skipped", "missing", "failed"};
        static const char* const kinds[] = {"fanEdition", "earlierResults", "program", "results"};
        QJsonObject o{{QStringLiteral("name"), item.name},
                      {QStringLiteral("kind"), QLatin1String(kinds[int(item.kind)])},
                      {QStringLiteral("address"), item.address},
                      {QStringLiteral("state"), QLatin1String(states[int(item.state)])}};
        if (item.bytes > 0)
            o.insert(QStringLiteral("bytes"), double(item.bytes));
        if (!item.error.isEmpty())
            o.insert(QStringLiteral("error"), item.error);
        if (item.state == ArchiveState::Failed)
            failed.append(QJsonObject{{QStringLiteral("name"), item.name}, {QStringLiteral("error"), item.error}});
        files.append(o);
    }
    QJsonObject root{
        {QStringLiteral("ok"), run.ok},
        {QStringLiteral("from"), request.from.toString(Qt::ISODate)},
        {QStringLiteral("to"), request.to.toString(Qt::ISODate)},
        {QStringLiteral("folder"), request.folder},
        {QStringLiteral("fetched"), names(run.Names(ArchiveState::Fetched))},
        {QStringLiteral("skipped"), names(run.Names(ArchiveState::Skipped))},
        {QStringLiteral("missing"), names(run.Names(ArchiveState::Missing))},
        {QStringLiteral("failed"), failed},
        {QStringLiteral("notFetched"), names(run.Names(ArchiveState::Pending))},
        {QStringLiteral("days"), QJsonObject{{QStringLiteral("fetched"), run.daysFetched},
                                             {QStringLiteral("skipped"), run.daysSkipped},
                                             {QStringLiteral("missing"), run.daysMissing}}},
        {QStringLiteral("bytes"), double(run.bytes)},
        {QStringLiteral("cancelled"), run.cancelled},
        {QStringLiteral("stopped"), run.stopped},
        {QStringLiteral("files"), files},
    };
    if (!run.message.isEmpty())
        root.insert(QStringLiteral("message"), run.message);
    PrintJson(QJsonDocument(root));
    // The status follows run.ok alone; "cancelled" and "stopped" are reported but do not change it
    // here.
    return run.ok ? 0 : 1;
}
