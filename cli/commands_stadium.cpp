// The stadium refresh command: the start-up chain of the stadium data file (and the forecast
// data file) run against the organizer's site, or one origin standing in for every site.
#include "app/stadiumrefresh.h"
#include "cli/clisupport.h"
#include "cli/commands.h"
#include "platform/programfolder.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>

// The exit status is 2 for a wrong argument count, which includes a trailing --web-origin with no
// value, since it is counted as a folder. It is 1 when the refresh gave up and 0 otherwise.
int CmdStadiumRefresh(const QStringList& args)
{
    WebSites sites;
    QStringList rest;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--web-origin") && i + 1 < args.size()) {
            if (!ReadWebOrigin(args.at(++i), sites))
                return 2;
        } else {
            rest << args.at(i);
        }
    }
    if (rest.size() != 1)
        return 2;
    const ProgramFolder folder(rest.at(0));
    StadiumRefreshSetup setup;
    // The setup keeps only a pointer to the folder, which stays alive on this stack until
    // RunStadiumRefresh has returned.
    setup.folder = &folder;
    setup.sites = sites;
    setup.today = QDate::currentDate();
    const StadiumRefreshOutcome out = RunStadiumRefresh(setup);

    QJsonObject root{{QStringLiteral("file"), folder.AppFilePath(QStringLiteral("KDATA.QVL"))},
                     {QStringLiteral("stale"), out.stale},
                     {QStringLiteral("stadiums"), QJsonArray::fromStringList(out.stadiums)},
                     {QStringLiteral("indexStadiums"), out.indexStadiums},
                     {QStringLiteral("forecastData"), out.forecastData},
                     {QStringLiteral("gaveUp"), out.gaveUp},
                     {QStringLiteral("addresses"), QJsonArray::fromStringList(out.addresses)}};
    // The forecast number and file are added only for "installed", which points at VDATA.QVL, or
    // "kept", which points at VDATA.TMP. Every other forecastData state leaves both keys out.
    if (out.forecastData == QLatin1String("installed") || out.forecastData == QLatin1String("kept")) {
        root.insert(QStringLiteral("forecastDataNumber"), out.forecastDataNumber);
        root.insert(QStringLiteral("forecastDataFile"),
                    folder.AppFilePath(out.forecastData == QLatin1String("installed") ? QStringLiteral("VDATA.QVL")
                                                                                      : QStringLiteral("VDATA.TMP")));
    }
    // The status text is reported only when the refresh gave up.
    if (out.gaveUp)
        root.insert(QStringLiteral("message"), out.status);
    PrintJson(QJsonDocument(root));
    return out.gaveUp ? 1 : 0;
}
