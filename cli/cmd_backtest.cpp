// quorvel-cli backtest: the back-test of an archive folder as a JSON summary and CSV tables.
#include "cli/commands.h"

#include "app/backtestrun.h"
#include "backtest/tables.h"
#include "platform/fileio.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

// Declared here rather than through clisupport.h; the definition is in cli/commands.cpp.
void PrintJson(const QJsonDocument& doc);

namespace {

QDate parseDay(const QString& text)
{
    // The formats are tried in turn, so "yyyyMMdd", "yyyy/MM/dd" and "yyyy-MM-dd" are all
    // accepted; anything else yields a null QDate, which is handed on to RunBacktest to judge.
    for (const char* f : {"yyyyMMdd", "yyyy/MM/dd", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(text, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    return QDate();
}

QJsonObject groupJson(const GroupSummary& g)
{
    QJsonObject forecasters;
    // Every forecaster gets an entry, even one with no races.
    for (int f = 0; f < kForecasters; ++f) {
        const ForecasterRates& r = g.Forecasters[size_t(f)];
        forecasters.insert(ForecasterName(f), QJsonObject{{QStringLiteral("races"), r.Races},
                                                          {QStringLiteral("win"), r.Win},
                                                          {QStringLiteral("topTwo"), r.TopTwo},
                                                          {QStringLiteral("topThree"), r.TopThree}});
    }
    QJsonObject lists;
    for (int l = 0; l < kBetLists; ++l) {
        const ListSummary& b = g.Lists[size_t(l)];
        // A bet list with neither bets nor refunds is left out of "bets" entirely, so a reader
        // must treat a missing list name as unused.
        if (b.Bets == 0 && b.Refunds == 0)
            continue;
        // returnRate is computed here by Percent from payout and stake; the low and high bounds
        // are passed through as the summary holds them.
        lists.insert(BetListName(l), QJsonObject{{QStringLiteral("races"), b.Races},
                                                 {QStringLiteral("bets"), b.Bets},
                                                 {QStringLiteral("hits"), b.Hits},
                                                 {QStringLiteral("refunds"), b.Refunds},
                                                 {QStringLiteral("specials"), b.Specials},
                                                 {QStringLiteral("stake"), qint64(b.Stake)},
                                                 {QStringLiteral("payout"), qint64(b.Payout)},
                                                 {QStringLiteral("returnRate"), Percent(b.Payout, b.Stake).toDouble()},
                                                 {QStringLiteral("returnRateLow"), b.Low},
                                                 {QStringLiteral("returnRateHigh"), b.High},
                                                 {QStringLiteral("maxDrawdown"), qint64(b.MaxDrawdown)},
                                                 {QStringLiteral("longestLosingRun"), b.LongestLosingRun}});
    }
    return QJsonObject{{QStringLiteral("dimension"), g.Dimension},
                       {QStringLiteral("key"), g.Key},
                       {QStringLiteral("races"), g.Races},
                       {QStringLiteral("cancelled"), g.Cancelled},
                       {QStringLiteral("void"), g.Void},
                       {QStringLiteral("forecasters"), forecasters},
                       {QStringLiteral("entry"), QJsonObject{{QStringLiteral("races"), g.Entry.Races},
                                                             {QStringLiteral("boats"), g.Entry.Boats},
                                                             {QStringLiteral("boatsRight"), g.Entry.BoatsRight},
                                                             {QStringLiteral("racesAllRight"), g.Entry.RacesAllRight}}},
                       {QStringLiteral("bets"), lists}};
}

} // namespace

QString ResolveUsersFile(const QString& folder)
{
    const QString path = ResolveCaseInsensitive(folder, QStringLiteral("Users.qvl"));
    // A directory of that name, or no match at all, gives an empty string.
    return QFileInfo(path).isFile() ? path : QString();
}

int CmdBacktest(const QStringList& args)
{
    QStringList rest = args;
    BacktestOptions o;
    QString csvDir;
    // A matched option and its value are removed together and i is not advanced, because the next
    // argument then moves into position i. For example, "F D1 D2 --csv out" leaves rest as F, D1,
    // D2. An option given last, without a value, stays in rest and upsets the positional count.
    for (int i = 0; i < rest.size();) {
        const QString a = rest.at(i);
        if ((a == QLatin1String("--vdata") || a == QLatin1String("--user-index") || a == QLatin1String("--csv"))
            && i + 1 < rest.size()) {
            const QString v = rest.at(i + 1);
            if (a == QLatin1String("--vdata")) {
                o.VdataFile = v;
            } else if (a == QLatin1String("--csv")) {
                csvDir = v;
            } else {
                bool ok = false;
                o.UserIndex = v.toInt(&ok);
                // Zero, the default, means no user index; a value outside 1..5, or one that is not
                // a number, is a usage error with status 2.
                if (!ok || o.UserIndex < 1 || o.UserIndex > 5) {
                    std::fputs("--user-index must be 1..5\n", stderr);
                    return 2;
                }
            }
            rest.remove(i, 2);
        } else {
            ++i;
        }
    }
    // Exactly folder, first day and last day must remain; otherwise status 2 with no message.
    if (rest.size() != 3)
        return 2;
    o.Folder = QFileInfo(rest.at(0)).absoluteFilePath();
    o.From = parseDay(rest.at(1));
    o.To = parseDay(rest.at(2));
    // Users.qvl is looked up only when a user index was asked for; when none is found the file
    // name stays empty.
    if (o.UserIndex > 0)
        o.UserIndexFile = ResolveUsersFile(o.Folder);
    const BacktestRun run = RunBacktest(o);
    if (!run.Ok) {
        std::fprintf(stderr, "%s\n", qPrintable(run.Error));
        return 1;
    }
    if (!csvDir.isEmpty()) {
        QDir().mkpath(csvDir);
        // Every table is written before any JSON is printed; the first write that fails ends the
        // command with status 1 and no JSON, while tables already written stay in place.
        for (const BacktestTable& t : BacktestTables(run.Summary, run.Races)) {
            const QString path = QDir(csvDir).filePath(t.Name + QStringLiteral(".csv"));
            if (!WriteFileAtomic(path, TableCsv(t))) {
                std::fprintf(stderr, "%s: cannot write\n", qPrintable(path));
                return 1;
            }
        }
    }
    QJsonArray groups;
    for (const GroupSummary& g : run.Summary.Groups)
        groups.append(groupJson(g));
    QJsonObject out{{QStringLiteral("from"), o.From.toString(QStringLiteral("yyyy/MM/dd"))},
                    {QStringLiteral("to"), o.To.toString(QStringLiteral("yyyy/MM/dd"))},
                    {QStringLiteral("days"), run.Summary.Days},
                    {QStringLiteral("races"), int(run.Races.size())},
                    {QStringLiteral("emptyDays"), QJsonArray::fromStringList(run.EmptyDays)},
                    {QStringLiteral("racerFiles"), run.RacerFiles},
                    {QStringLiteral("vdata"), o.VdataFile},
                    {QStringLiteral("vdataPeriod"), run.VdataPeriod},
                    {QStringLiteral("leak"), run.LeakKnown ? QJsonValue(run.Leak) : QJsonValue()},
                    {QStringLiteral("groups"), groups}};
    PrintJson(QJsonDocument(out));
    return 0;
}
