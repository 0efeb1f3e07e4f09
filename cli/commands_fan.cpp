// The fan handbook edition command: the edition of a folder's racer file and the latest one
// published by a day.
#include "app/fanedition.h"
#include "cli/clisupport.h"
#include "cli/commands.h"
#include "datafiles/sensyufile.h"
#include "platform/programfolder.h"

#include <QJsonObject>

#include <cstdio>

// The exit status is 2 for a bad command line, 1 when the racer file fails to load, and 0
// otherwise. A bad command line is a --today with no value or no valid date after it, or anything
// other than exactly one folder left. "newer" compares the two editions only as text, so it is
// true whenever they differ, whichever of them is later.
int CmdFanEdition(const QStringList& args)
{
    QStringList rest = args;
    QDate today = QDate::currentDate();
    // Only the first --today is honoured. Removing it together with its value leaves the folder as
    // the only argument, e.g. [F, --today, D] becomes [F].
    const int at = int(rest.indexOf(QStringLiteral("--today")));
    if (at >= 0) {
        if (at + 1 >= rest.size())
            return 2;
        today = QDate::fromString(rest.at(at + 1), QStringLiteral("yyyy-MM-dd"));
        if (!today.isValid()) {
            std::fprintf(stderr, "%s: not a date (yyyy-mm-dd)\n", qPrintable(rest.at(at + 1)));
            return 2;
        }
        rest.remove(at, 2);
    }
    if (rest.size() != 1)
        return 2;
    const ProgramFolder folder(rest.at(0));
    const QString path = folder.AppFilePath(QStringLiteral("SENSYU.QVL"));
    CliUi ui;
    cSensyuFile racers;
    // A failed load returns 1 before any JSON is printed.
    if (!OkOrShow(ui, racers.FileLoadAll(path)))
        return 1;
    const QString loaded = LoadedFanEdition(racers.Nen(), racers.Ki());
    const QString latest = LatestFanEdition(today);
    const WebSites sites;
    PrintJson(QJsonDocument(QJsonObject{{QStringLiteral("file"), path},
                                        {QStringLiteral("version"), racers.GetSensyuFileVersion()},
                                        {QStringLiteral("loaded"), loaded},
                                        {QStringLiteral("latest"), latest},
                                        {QStringLiteral("newer"), loaded != latest},
                                        {QStringLiteral("latestAddress"), FanEditionAddress(sites, latest)}}));
    return 0;
}
