// The download command: the program archive of a day and the results archive of the day before,
// fetched from the data site (or one origin standing in for every site).
#include "app/download.h"
#include "cli/clisupport.h"
#include "cli/commands.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>

int CmdDownload(const QStringList& args)
{
    WebSites sites;
    QStringList rest;
    for (int i = 0; i < args.size(); ++i) {
        // An unreadable origin ends with status 2; a "--web-origin" given last without a value is
        // taken as positional.
        if (args.at(i) == QLatin1String("--web-origin") && i + 1 < args.size()) {
            if (!ReadWebOrigin(args.at(++i), sites))
                return 2;
        } else {
            rest << args.at(i);
        }
    }
    // Exactly a day and a folder must remain.
    if (rest.size() != 2)
        return 2;
    DownloadDays days;
    if (rest.at(0) == QLatin1String("now")) {
        // "now" lets DownloadDaysAt choose both days from the current time.
        days = DownloadDaysAt(QDateTime::currentDateTime());
    } else {
        const QDate day = QDate::fromString(rest.at(0), QStringLiteral("yyyy-MM-dd"));
        if (!day.isValid()) {
            std::fprintf(stderr, "%s: not a date (yyyy-mm-dd or now)\n", qPrintable(rest.at(0)));
            return 2;
        }
        // A given day fetches its own program and the results of the day before.
        days = {day, day.addDays(-1)};
    }

    DownloadRequest request;
    request.addresses = {ProgramArchiveAddress(sites, days.program), ResultsArchiveAddress(sites, days.results)};
    request.folder = rest.at(1);
    const std::vector<DownloadedFile> files = DownloadArchives(request);

    QJsonArray saved;
    for (const DownloadedFile& f : files) {
        QJsonObject o{{QStringLiteral("address"), f.address}, {QStringLiteral("path"), f.path}, {QStringLiteral("ok"), f.ok}};
        if (f.ok)
            o.insert(QStringLiteral("bytes"), double(f.bytes));
        else
            o.insert(QStringLiteral("error"), f.error);
        saved.append(o);
    }
    // Success depends only on the first file, whose address was listed first; a failed results
    // download is listed but leaves ok true.
    const bool ok = !files.empty() && files.front().ok;
    QJsonObject root{{QStringLiteral("ok"), ok},
                     {QStringLiteral("programDay"), days.program.toString(Qt::ISODate)},
                     {QStringLiteral("resultsDay"), days.results.toString(Qt::ISODate)},
                     {QStringLiteral("folder"), request.folder},
                     {QStringLiteral("files"), saved}};
    if (!ok)
        root.insert(QStringLiteral("message"), QStringLiteral("番組ファイルのダウンロードが失敗しました。"));
    PrintJson(QJsonDocument(root));
    return ok ? 0 : 1;
}
