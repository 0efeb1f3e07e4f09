/*
 * Implements the command-line commands that read a data file, convert it or build tables from it,
 * or load a program folder as the main window would. Each prints its outcome as one compact JSON
 * line on standard output. Archive inputs pass through TextOrExtracted into a QTemporaryDir owned
 * by the command, so extracted text lasts only while that command runs. Loader messages go through
 * CliUi, whose last text can be copied into the JSON. The race, report and meeting commands share
 * loadFolderStadium, which runs before any race is chosen.
 */
#include "cli/commands.h"

#include "cli/clisupport.h"
#include "cli/json_bangumi.h"
#include "cli/json_calc.h"
#include "cli/json_kekka.h"
#include "app/appcontext.h"
#include "app/dayreportrun.h"
#include <QFile>
#include "app/backtestrun.h"
#include "app/selection.h"
#include "app/tablebuilder.h"
#include "cli/json_meeting.h"
#include "cli/json_race.h"
#include "engine/engine.h"
#include "engine/figures.h"
#include "engine/forecastodds.h"
#include "cli/json_sensyu.h"
#include "common/errors.h"
#include "common/stadiumcode.h"
#include "datafiles/bangumifile.h"
#include "datafiles/sensyufile.h"
#include "engine/forecastdata.h"
#include "platform/archive.h"
#include "platform/fileio.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

QString TextOrExtracted(const QString& path, const QTemporaryDir& scratch)
{
    // Extraction goes under "extract" in scratch, so the returned path is only usable while
    // scratch lives.
    const QString text = TextOrMember(path, scratch.filePath(QStringLiteral("extract")));
    // An empty path produces no message, only the empty result.
    if (text.isEmpty() && !path.isEmpty())
        std::fprintf(stderr, "%s: cannot extract the archive\n", qPrintable(path));
    return text;
}

void PrintJson(const QJsonDocument& doc)
{
    // Compact output keeps the whole document on one line; the newline is added separately.
    const QByteArray out = doc.toJson(QJsonDocument::Compact);
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fputc('\n', stdout);
}

bool ReadWebOrigin(const QString& text, WebSites& sites)
{
    bool ok = false;
    WebSites at = WebSites::AllAt(text, &ok);
    if (!ok) {
        std::fprintf(stderr, "%s: not an origin (scheme://host[:port])\n", qPrintable(text));
        return false;
    }
    // sites is replaced only on success; on failure it keeps whatever it held.
    sites = std::move(at);
    return true;
}

int CmdProgram(const QStringList& args)
{
    QTemporaryDir scratch;
    const QString text = TextOrExtracted(args.at(0), scratch);
    if (text.isEmpty())
        return 1;
    const QString wanted = args.size() > 1 ? args.at(1) : QString();
    // A fresh program folder: the conversion never touches a real working copy.
    const QString folderPath = scratch.filePath(QStringLiteral("program"));
    QDir().mkpath(folderPath);
    ProgramFolder folder(folderPath);
    CliUi ui;
    cBangumiFile b(folder);
    if (!OkOrShow(ui, b.FileConv(text)))
        return 1;
    KaisaiTable table;
    if (!OkOrShow(ui, b.KaisaiCheck(table)))
        return 1;
    QJsonArray programs;
    for (int c = 1; c <= kStadiumCount; ++c) {
        // Stadiums without an entry in the meeting table are skipped before the filter, so they
        // never appear in "programs".
        if (table[c].isEmpty())
            continue;
        const QString code = StadiumCode::FromNumber(c)->text();
        // The filter compares numbers: "05" and "5" both select stadium 5, while a non-numeric
        // filter converts to 0, matches nothing and leaves "programs" empty.
        if (!wanted.isEmpty() && wanted.toInt() != c)
            continue;
        // Cleared so that a failure reports its own message and not one left from an earlier
        // stadium.
        ui.lastText.clear();
        if (OkOrShow(ui, b.FileLoad(code)))
            programs.append(BangumiProgramJson(b));
        else
            programs.append(QJsonObject{{QStringLiteral("KyoteijyoCode"), code}, {QStringLiteral("error"), ui.lastText}});
    }
    QJsonObject out{{QStringLiteral("stadiums"), BangumiStadiumsJson(table)}, {QStringLiteral("programs"), programs}};
    PrintJson(QJsonDocument(out));
    return 0;
}

int CmdRacers(const QStringList& args)
{
    QStringList rest = args;
    QTemporaryDir scratch;
    const QString text = TextOrExtracted(rest.takeFirst(), scratch);
    if (text.isEmpty())
        return 1;
    int rev = 0;
    // "--old" may appear anywhere and more than once; every copy is removed and rev becomes 2.
    if (rest.removeAll(QStringLiteral("--old")) > 0)
        rev = 2;
    CliUi ui;
    cSensyuFile s;
    bool ok;
    if (rest.isEmpty()) {
        ok = OkOrShow(ui, s.FileLoadAll(text, rev));
    } else {
        QStringList sorted = rest;
        // Sorting and removing duplicates means the selectors "b a b" are loaded as "a", "b".
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        ok = OkOrShow(ui, s.FileLoad(text, sorted, rev));
    }
    if (!ok)
        return 1;
    PrintJson(QJsonDocument(SensyuFileJson(s, rest)));
    return 0;
}

int CmdResults(const QStringList& args)
{
    QTemporaryDir scratch;
    const QString text = TextOrExtracted(args.at(0), scratch);
    // An extracted path that is not a regular file is reported the same way as a failed
    // extraction.
    if (text.isEmpty() || !QFileInfo(text).isFile()) {
        std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("ファイルが見つかりません。 ") + args.at(0)));
        return 1;
    }
    const QString code = args.size() > 1 ? args.at(1) : QString();
    PrintJson(QJsonDocument(QJsonObject{{QStringLiteral("results"), KekkaFileJson(text, code)}}));
    return 0;
}

int CmdVdata(const QStringList& args)
{
    CliUi ui;
    // The program folder is the directory that holds the table file.
    ProgramFolder folder(QFileInfo(args.at(0)).absolutePath());
    ForecastDataTable table;
    // A failed load is shown on standard error and gives -1, which is still printed as the version
    // before status 1 is returned.
    const int version = ValueOrShow(ui, ForecastDataLoad(QFileInfo(args.at(0)).absoluteFilePath(), table, folder), -1);
    PrintJson(QJsonDocument(QJsonObject{{QStringLiteral("version"), version}}));
    return version >= 0 ? 0 : 1;
}

int CmdCalc(const QStringList& args)
{
    PrintJson(QJsonDocument(CalcJson(args.at(0))));
    return 0;
}

int CmdOpen(const QStringList& args)
{
    // Converts a race program (text or .lzh) into BANGUMI.QVL of a program folder, as opening
    // it in the program does.
    QTemporaryDir scratch;
    const QString text = TextOrExtracted(args.at(0), scratch);
    if (text.isEmpty())
        return 1;
    // Unlike CmdProgram, this converts into the folder named by the second argument, so that
    // folder's files change.
    ProgramFolder folder(args.at(1));
    CliUi ui;
    cBangumiFile b(folder);
    return OkOrShow(ui, b.FileConv(text)) ? 0 : 1;
}

namespace {

QJsonObject statsJson(const TableBuildStats& st)
{
    return QJsonObject{{QStringLiteral("programFiles"), st.programFiles},
                       {QStringLiteral("resultFiles"), st.resultFiles},
                       {QStringLiteral("races"), st.races},
                       {QStringLiteral("stadiums"), st.stadiums}};
}

} // namespace

int CmdMakeVdata(const QStringList& args)
{
    QStringList rest = args;
    QDate from, to;
    for (const char* option : {"--from", "--to"}) {
        const qsizetype i = rest.indexOf(QLatin1String(option));
        if (i < 0)
            continue;
        // Only the first occurrence of each option is taken; a missing or malformed date is a
        // usage error with status 2.
        const QDate d = i + 1 < rest.size() ? QDate::fromString(rest.at(i + 1), QStringLiteral("yyyyMMdd")) : QDate();
        if (!d.isValid()) {
            std::fprintf(stderr, "%s needs a date yyyymmdd\n", option);
            return 2;
        }
        (option[2] == 'f' ? from : to) = d;
        rest.remove(i, 2);
    }
    if (rest.size() < 2 || rest.size() > 3)
        return 2;
    bool ok = true;
    // The edition defaults to 1; "abc" fails the number check and 1000 fails the range, both
    // giving status 2.
    const int edition = rest.size() > 2 ? rest.at(2).toInt(&ok) : 1;
    if (!ok || edition < 0 || edition > 999) {
        std::fputs("edition must be a number 0..999\n", stderr);
        return 2;
    }
    ForecastDataTable table;
    TableBuildStats st;
    // Either date may be null when its option was not given; it is passed on unchanged.
    if (!BuildForecastData(rest.at(0), table, &st, from, to)) {
        std::fprintf(stderr, "%s: no race with a result was found\n", qPrintable(rest.at(0)));
        return 1;
    }
    // The period beside the table lets a back-test tell whether it is testing the table's own races.
    if (!WriteFileAtomic(rest.at(1), ForecastDataEncode(table, edition)) || !WriteVdataPeriod(rest.at(1), st.first, st.last)) {
        std::fprintf(stderr, "%s: cannot write\n", qPrintable(rest.at(1)));
        return 1;
    }
    // The reported days are st.first and st.last, not the --from and --to values.
    QJsonObject out = statsJson(st);
    out.insert(QStringLiteral("version"), edition);
    out.insert(QStringLiteral("from"), st.first.toString(QStringLiteral("yyyy/MM/dd")));
    out.insert(QStringLiteral("to"), st.last.toString(QStringLiteral("yyyy/MM/dd")));
    PrintJson(QJsonDocument(out));
    return 0;
}

int CmdMakeKdata(const QStringList& args)
{
    TableBuildStats st;
    // One status covers both an empty count and a failed write, as the message says.
    if (!BuildStadiumData(args.at(0), args.at(1), &st)) {
        std::fprintf(stderr, "%s: no results were counted or %s cannot be written\n", qPrintable(args.at(0)),
                     qPrintable(args.at(1)));
        return 1;
    }
    PrintJson(QJsonDocument(statsJson(st)));
    return 0;
}

namespace {

// A program folder loaded as the main window would: global initialisation, then the stadium.
bool loadFolderStadium(AppContext& app, const QString& codeText)
{
    bool ok = false;
    const int code = codeText.toInt(&ok);
    // The code is checked before any initialisation, so a bad code returns at once.
    if (!ok || !StadiumCode::FromNumber(code)) {
        std::fprintf(stderr, "%s: not a stadium code\n", qPrintable(codeText));
        return false;
    }
    app.Initialise(nullptr);
    Engine& e = app.engine;
    // The race card style and the focus grids are set up before LoadStadium reads the program from
    // the folder root.
    app.windows.raceCard.Load(app.display.DispStyle);
    app.windows.focus.EnsureGrids();
    if (!LoadStadium(e, code, app.folder.root())) {
        std::fprintf(stderr, "stadium %s: the race program does not load\n", qPrintable(codeText));
        return false;
    }
    return true;
}

} // namespace

int CmdRace(const QStringList& args)
{
    QStringList rest = args;
    // "--fixed" may sit anywhere; what remains must be folder, stadium and race.
    const bool fixed = rest.removeAll(QStringLiteral("--fixed")) > 0;
    if (rest.size() != 3)
        return 2;
    bool ok = false;
    // The race is parsed here but checked only after loading, because the number of races comes
    // from the loaded program.
    const int race = rest.at(2).toInt(&ok);
    CliUi ui;
    AppContext app(QFileInfo(rest.at(0)).absoluteFilePath(), ui);
    Engine& e = app.engine;
    if (!loadFolderStadium(app, rest.at(1)))
        return 1;
    if (!ok || race < 1 || race > e.Bangumi.RaceNumbers()) {
        std::fprintf(stderr, "%s: no such race\n", qPrintable(rest.at(2)));
        return 1;
    }
    ChooseRace(e, app.windows, app, race, fixed);
    try {
        // An odds failure is shown as a warning and the command goes on to print the figures.
        ForecastOddsCalc(e, race);
    } catch (const QvError& err) {
        ui.ShowMessage(err.description(), MsgIcon::Warning);
    }
    const RaceFigures figures = RaceFiguresGet(e, race);
    // Value-initialised so that a failed user calculation leaves zeros in the figures.
    UserSisuValues userValues{};
    UserSisuBets userBets;
    try {
        userValues = CalcUserSisu(e, app.userSisu, race);
        userBets = MakeUserBets(e, app.userSisu, userValues);
    } catch (const QvError&) {
        // The race card shows the error; the figures stay empty.
    }
    PrintJson(QJsonDocument(RaceJson(e, app.windows, FiguresJson(figures, userValues, userBets))));
    return 0;
}

int CmdReport(const QStringList& args)
{
    QStringList rest = args;
    QString out;
    const qsizetype at = rest.indexOf(QStringLiteral("--out"));
    if (at >= 0) {
        // "--out" without a following value is a usage error.
        if (at + 1 >= rest.size())
            return 2;
        out = rest.at(at + 1);
        rest.remove(at, 2);
    }
    if (rest.size() != 2)
        return 2;
    CliUi ui;
    AppContext app(QFileInfo(rest.at(0)).absoluteFilePath(), ui);
    Engine& e = app.engine;
    if (!loadFolderStadium(app, rest.at(1)))
        return 1;
    DayReport report;
    // ChooseRace is passed in so the report builder moves to each race as the window would;
    // complete later decides the exit status.
    const bool complete = BuildDayReport(
        e, app.windows, [&](int r) { ChooseRace(e, app.windows, app, r); }, report);
    // Standard output gets the report text as UTF-8, while a file gets DayReportFileBytes.
    if (out.isEmpty()) {
        std::fputs(report.FileText().toUtf8().constData(), stdout);
    } else {
        QFile file(out);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(DayReportFileBytes(report)) < 0
            || !file.flush()) {
            std::fprintf(stderr, "%s: cannot be written\n", qPrintable(out));
            return 1;
        }
    }
    // An incomplete report is still printed or written, but the status is 1.
    return complete ? 0 : 1;
}

int CmdMeeting(const QStringList& args)
{
    CliUi ui;
    AppContext app(QFileInfo(args.at(0)).absoluteFilePath(), ui);
    if (!loadFolderStadium(app, args.at(1)))
        return 1;
    PrintJson(QJsonDocument(MeetingJson(app.engine)));
    return 0;
}
