// The web page commands: what the before-race and odds readers take from a page, fetched from
// the sites (or one origin standing in for all of them) or read from saved files.
#include "cli/clisupport.h"
#include "cli/commands.h"
#include "platform/ui.h"
#include "common/strutil.h"
#include "datafiles/bangumifile.h"
#include "net/beforeinfo.h"
#include "net/mOdds.h"
#include "net/oddspages.h"
#include "net/pagetext.h"
#include "net/webtext.h"
#include "platform/http.h"
#include "platform/programfolder.h"
#include "platform/websites.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <optional>

namespace {

// The parsed command line shared by beforeinfo and odds. The race is 1..12 and the code has two
// characters. --web-origin replaces the sites through ReadWebOrigin, the saved page files keep
// their command-line order, and legacy can be set only when the caller allows it.
struct NetArgs {
    QString folder;
    QString code;
    int race = 0;
    WebSites sites;
    QStringList pages;
    bool legacy = false;
};

// Options may appear anywhere. A --web-origin or --page given as the last argument has no value
// and is kept as a positional argument, and so is --legacy when it is not allowed; either case
// makes the count of three fail. Only the code and race check prints a message. For example "F 01
// 13" fails on the race and "F 1 5" fails on the code length.
std::optional<NetArgs> parseNetArgs(const QStringList& args, bool allowLegacy)
{
    NetArgs a;
    QStringList rest;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--web-origin") && i + 1 < args.size()) {
            if (!ReadWebOrigin(args.at(++i), a.sites))
                return std::nullopt;
        } else if (arg == QLatin1String("--page") && i + 1 < args.size()) {
            a.pages << args.at(++i);
        } else if (arg == QLatin1String("--legacy") && allowLegacy) {
            a.legacy = true;
        } else {
            rest << arg;
        }
    }
    bool ok = false;
    if (rest.size() != 3)
        return std::nullopt;
    a.folder = rest.at(0);
    a.code = rest.at(1);
    a.race = rest.at(2).toInt(&ok);
    if (!ok || a.race < 1 || a.race > 12 || a.code.size() != 2) {
        std::fprintf(stderr, "stadium code NN and race 1..12 expected\n");
        return std::nullopt;
    }
    return a;
}

// A file that cannot be opened reads as empty bytes, so a missing page is handled like an empty
// page rather than reported.
QByteArray readPage(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The page's own kind from its head id ("TRACP020A_1" is the 3連単 page).
QString pageKindOf(const QByteArray& page)
{
    static const std::pair<const char*, const char*> kinds[] = {
        {"TRACP020", "odds3t"}, {"TRACP030", "odds3f"}, {"TRACP040", "oddstf"},
        {"TRACP050", "odds2tf"}, {"TRACP060", "oddsk"}, {"TRACP110", "raceresult"},
    };
    // Only the 40 bytes starting at "<head" are searched, so an id placed further into the page is
    // not seen. A page with no "<head" gets the empty kind.
    const qsizetype head = page.indexOf("<head");
    const QByteArray start = head < 0 ? QByteArray() : page.mid(head, 40);
    for (const auto& [id, kind] : kinds)
        if (start.contains(id))
            return QString::fromLatin1(kind);
    return {};
}

// Gives a 6x6 array, rows by first boat and columns by second. Index 0 of the table is skipped, so
// JSON index 0 is boat 1.
QJsonArray texts2(const OddsTable2& t)
{
    QJsonArray rows;
    for (int a = 1; a <= 6; ++a) {
        QJsonArray row;
        for (int b = 1; b <= 6; ++b)
            row.append(t[size_t(a)][size_t(b)]);
        rows.append(row);
    }
    return rows;
}

// Uses the same one-based to zero-based shift at three levels: planes by first boat, rows by
// second and entries by third, 216 texts in all.
QJsonArray texts3(const OddsTable3& t)
{
    QJsonArray planes;
    for (int a = 1; a <= 6; ++a) {
        QJsonArray plane;
        for (int b = 1; b <= 6; ++b) {
            QJsonArray row;
            for (int c = 1; c <= 6; ++c)
                row.append(t[size_t(a)][size_t(b)][size_t(c)]);
            plane.append(row);
        }
        planes.append(plane);
    }
    return planes;
}

QJsonArray texts1(const Boats<QString>& t)
{
    QJsonArray row;
    for (int a = 1; a <= 6; ++a)
        row.append(t[size_t(a)]);
    return row;
}

// The keys are the OddsRec field names, and each table keeps the boat shift of the texts helpers.
QJsonObject oddsJson(const OddsRec& r)
{
    return QJsonObject{
        {QStringLiteral("UpdateDate"), r.UpdateDate}, {QStringLiteral("AsOfText"), r.AsOfText},
        {QStringLiteral("Exacta"), texts2(r.Exacta)}, {QStringLiteral("Quinella"), texts2(r.Quinella)},
        {QStringLiteral("Trifecta"), texts3(r.Trifecta)}, {QStringLiteral("Trio"), texts3(r.Trio)},
        {QStringLiteral("Wide"), texts2(r.Wide)}, {QStringLiteral("Win"), texts1(r.Win)},
        {QStringLiteral("Place"), texts1(r.Place)}, {QStringLiteral("FlashKnown"), r.FlashKnown},
        {QStringLiteral("FlashFirst"), r.FlashFirst}, {QStringLiteral("FlashSecond"), r.FlashSecond},
        {QStringLiteral("FlashDividend"), r.FlashDividend},
    };
}

// A fetched body, or empty bytes (the reader then gives its silent result).
QByteArray fetch(const QString& url)
{
    // On failure the URL and error go to stderr and the body is still returned, usually empty.
    const FetchResult r = FetchUrlBytes(url);
    if (!r.ok)
        std::fprintf(stderr, "%s: %s\n", qPrintable(url), qPrintable(r.error));
    return r.body;
}

// The stadium's block of the folder's race program, holding the asked race; says why not.
bool LoadRaceProgram(const NetArgs& a, cBangumiFile& bangumi)
{
    CliUi ui;
    // Both a failed load and a race beyond the program's RaceNumbers give the same message, e.g.
    // race 12 asked on a 10-race program.
    if (!OkOrShow(ui, bangumi.FileLoad(a.code)) || a.race > bangumi.RaceNumbers()) {
        std::fprintf(stderr, "stadium %s race %d: not in the race program\n", qPrintable(a.code), a.race);
        return false;
    }
    return true;
}

} // namespace

// At most one --page is accepted. With a page nothing is fetched, but the URL is still built and
// printed. The JSON is printed even when parsing fails, and the exit status is then 1.
int CmdBeforeInfo(const QStringList& args)
{
    const std::optional<NetArgs> a = parseNetArgs(args, false);
    if (!a || a->pages.size() > 1)
        return 2;
    ProgramFolder folder(QFileInfo(a->folder).absoluteFilePath());
    cBangumiFile bangumi(folder);
    if (!LoadRaceProgram(*a, bangumi))
        return 1;
    // The program's race date is made compact and parsed as yyyyMMdd to build the page URL.
    const QDate date = QDate::fromString(CompactRaceDate(bangumi.RaceDate()), QStringLiteral("yyyyMMdd"));
    const QString url = BeforeInfoUrl(a->sites, date, a->code.toInt(), a->race);
    QString text;
    if (!a->pages.isEmpty()) {
        text = Utf8ToText(readPage(a->pages.first()));
    } else {
        // A failed fetch still passes its body on to the parser, which then decides "ok".
        const FetchResult r = BeforeInfoFetch(FetchUrlBytes)(url, FetchOptions{});
        if (!r.ok)
            std::fprintf(stderr, "%s: %s\n", qPrintable(url), qPrintable(r.error));
        text = Utf8ToText(r.body);
    }
    // The arrays are indexed by frame 1..6 and element 0 is never output. Value-initialisation
    // leaves zeros in whatever the parser does not fill.
    std::array<ExhibitionRecord, 7> ex{};
    std::array<StartExhibitionRecord, 7> st{};
    const bool ok = BeforeInfoParse(text, a->race, bangumi, ex, st);
    QJsonArray exhibition, start;
    // All six frames of both lists are output even when the parse failed.
    for (int i = 1; i <= 6; ++i) {
        const ExhibitionRecord& e = ex[size_t(i)];
        exhibition.append(QJsonObject{{QStringLiteral("frame"), e.WakuNo},
                                      {QStringLiteral("racer"), e.SensyuNo},
                                      {QStringLiteral("weight"), double(e.Weight)},
                                      {QStringLiteral("exhibitionTime"), double(e.ExhibitionTime)},
                                      {QStringLiteral("tilt"), double(e.Tilt)}});
        const StartExhibitionRecord& s = st[size_t(i)];
        start.append(QJsonObject{{QStringLiteral("boat"), s.BoatNo},
                                 {QStringLiteral("course"), s.Course},
                                 {QStringLiteral("timing"), s.Timing}});
    }
    PrintJson(QJsonDocument(QJsonObject{{QStringLiteral("url"), url},
                                        {QStringLiteral("ok"), ok},
                                        {QStringLiteral("ClosingHour"), bangumi.ClosingHour(a->race)},
                                        {QStringLiteral("exhibition"), exhibition},
                                        {QStringLiteral("startExhibition"), start}}));
    return ok ? 0 : 1;
}

// Odds come from one of three sources. The first is one legacy page, fetched or taken from the
// first --page, decoded from EUC. The second is saved modern pages, each classified by its head
// id. The third is fetching every odds kind and then the race result page.
int CmdOdds(const QStringList& args)
{
    const std::optional<NetArgs> a = parseNetArgs(args, true);
    if (!a)
        return 2;
    ProgramFolder folder(QFileInfo(a->folder).absoluteFilePath());
    cBangumiFile bangumi(folder);
    if (!LoadRaceProgram(*a, bangumi))
        return 1;
    const QString date = CompactRaceDate(bangumi.RaceDate());
    mOdds odds;
    bool any = false;
    if (a->legacy) {
        const QByteArray page = a->pages.isEmpty() ? fetch(LegacyOddsPageUrl(a->sites, a->code, a->race))
                                                   : readPage(a->pages.first());
        // In legacy mode every --page after the first is ignored.
        any = odds.ReadOddsPage(EucToText(page), a->code, a->race, date);
    } else if (!a->pages.isEmpty()) {
        for (const QString& path : a->pages) {
            const QByteArray page = readPage(path);
            const QString kind = pageKindOf(page);
            // The result page never sets "any"; its outcome shows only in the record's flash
            // fields.
            if (kind == QLatin1String("raceresult")) {
                odds.ReadRaceResultPage(page, a->code, a->race, date);
                continue;
            }
            // The read call sits left of "|| any", so every matching page is read even after an
            // earlier success.
            for (OddsPageKind k : kOddsPageKinds)
                if (OddsPageName(k) == kind)
                    any = odds.ReadTodayOddsPage(k, page, a->code, a->race, date) || any;
        }
    } else {
        for (OddsPageKind k : kOddsPageKinds)
            any = odds.ReadTodayOddsPage(k, fetch(OddsPageUrl(a->sites, k, a->code, a->race, date)), a->code, a->race, date)
                || any;
        odds.ReadRaceResultPage(fetch(RaceResultUrl(a->sites, a->code, a->race, date)), a->code, a->race, date);
    }
    // Indexing is safe in range because parseNetArgs limits the race to 1..12.
    const OddsRec& r = odds.Odds[size_t(a->race)];
    PrintJson(QJsonDocument(oddsJson(r)));
    // The exit status is 0 when any odds page was read or the flash result is known, and 1
    // otherwise. The JSON is printed in both cases.
    return any || r.FlashKnown ? 0 : 1;
}
