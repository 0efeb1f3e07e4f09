// quorvel-cli: the core of Quorvel without windows; every command prints UTF-8 JSON whose keys
// are the property names of the models.
#include "cli/clisupport.h"
#include "cli/commands.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

// Prints the command list to stderr. Its return value of 2 becomes the exit status, the same
// status the commands here use for a bad command line.
int usage()
{
    std::fputs("usage:\n"
               "  quorvel-cli program FILE [CODE]          race program text or .lzh\n"
               "  quorvel-cli racers FILE [--old] [NO ...]  racer file (fan handbook)\n"
               "  quorvel-cli results FILE [CODE]          results text or .lzh\n"
               "  quorvel-cli vdata FILE                   forecast data file edition\n"
               "  quorvel-cli calc \"FORMULA\"               expression evaluator\n"
               "  quorvel-cli race FOLDER CODE RACE [--fixed]  what the race card shows\n"
               "  quorvel-cli report FOLDER CODE [--out FILE]  the day report (code page 932 in FILE)\n"
               "  quorvel-cli meeting FOLDER CODE          results of the earlier days of the meeting\n"
               "  quorvel-cli make-vdata FOLDER OUT [EDITION] [--from YYYYMMDD] [--to YYYYMMDD]\n"
               "                                           forecast data table from programs and results\n"
               "  quorvel-cli make-kdata FOLDER OUT        stadium course figures from results\n"
               "  quorvel-cli backtest FOLDER FROM TO [--vdata FILE] [--user-index N] [--csv DIR]\n"
               "                                           back-test of an archive folder (dates yyyymmdd)\n"
               "  quorvel-cli open FILE FOLDER             convert a race program into FOLDER/BANGUMI.QVL\n"
               "  quorvel-cli beforeinfo FOLDER CODE RACE [--web-origin URL | --page FILE]\n"
               "                                           before-race page of a race\n"
               "  quorvel-cli odds FOLDER CODE RACE [--web-origin URL | --page FILE ...] [--legacy]\n"
               "                                           odds and flash result of a race\n"
               "  quorvel-cli download DATE|now FOLDER [--web-origin URL]\n"
               "                                           program archive of DATE, results of the day before\n"
               "  quorvel-cli fetch-archive FROM TO FOLDER [--web-origin URL] [--pause MS] [--timeout MS]\n"
               "                                           every day's program and results archives and the fan\n"
               "                                           handbook editions of FROM..TO (yyyy-mm-dd)\n"
               "  quorvel-cli stadium-refresh FOLDER [--web-origin URL]\n"
               "                                           refresh KDATA.QVL when stale (and VDATA.QVL)\n"
               "  quorvel-cli fan-edition FOLDER [--today yyyy-mm-dd]\n"
               "                                           loaded and latest fan handbook editions\n",
               stderr);
    return 2;
}

} // namespace

// Dispatches on the first argument. The exit status is whatever the chosen command returns, or 2
// from usage.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Drops the program name so that the command word comes first.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    // Takes the command word off, so each command receives only its own arguments.
    const QString command = args.takeFirst();
    // These counts only gate entry to a command, and options count toward them. Each command then
    // checks its own arguments and returns 2 without the usage text, e.g. odds passes here with "F
    // 01 --legacy" but its parser then finds only two positional arguments.
    if (command == QLatin1String("program") && !args.isEmpty())
        return CmdProgram(args);
    if (command == QLatin1String("racers") && !args.isEmpty())
        return CmdRacers(args);
    if (command == QLatin1String("results") && !args.isEmpty())
        return CmdResults(args);
    if (command == QLatin1String("vdata") && args.size() == 1)
        return CmdVdata(args);
    if (command == QLatin1String("race") && args.size() >= 3)
        return CmdRace(args);
    if (command == QLatin1String("report") && args.size() >= 2)
        return CmdReport(args);
    if (command == QLatin1String("meeting") && args.size() == 2)
        return CmdMeeting(args);
    if (command == QLatin1String("make-vdata") && args.size() >= 2)
        return CmdMakeVdata(args);
    if (command == QLatin1String("make-kdata") && args.size() == 2)
        return CmdMakeKdata(args);
    if (command == QLatin1String("backtest") && args.size() >= 3)
        return CmdBacktest(args);
    if (command == QLatin1String("open") && args.size() == 2)
        return CmdOpen(args);
    if (command == QLatin1String("beforeinfo") && args.size() >= 3)
        return CmdBeforeInfo(args);
    if (command == QLatin1String("odds") && args.size() >= 3)
        return CmdOdds(args);
    if (command == QLatin1String("download") && args.size() >= 2)
        return CmdDownload(args);
    if (command == QLatin1String("fetch-archive") && args.size() >= 3)
        return CmdFetchArchive(args);
    // Any argument count reaches CmdStadiumRefresh, which itself requires exactly one folder after
    // removing --web-origin.
    if (command == QLatin1String("stadium-refresh") && !args.isEmpty())
        return CmdStadiumRefresh(args);
    if (command == QLatin1String("fan-edition") && !args.isEmpty())
        return CmdFanEdition(args);
    if (command == QLatin1String("calc") && args.size() == 1)
        return CmdCalc(args);
    // An unknown command, or a known one with the wrong count, ends here with exit status 2.
    return usage();
}
