/*
 * Builds the address of a race's before-race page, wraps a fetch with quick retries, and reads the
 * page text by plain string search. Optional parts are located with FindFrom, which gives a
 * negative position when they are absent. Text the reader needs uses MustFind, and the
 * PageFormatError that BeforeInfoParse catches turns a page that breaks off into false. The parse
 * first clears both record sets and checks that the page is of this race and day. It then reads
 * weight, exhibition time and tilt per frame and the start exhibition per course, and changes the
 * closing time only after everything has been read.
 */
#include "net/beforeinfo.h"

#include "common/format.h"
#include "common/strutil.h"
#include "datafiles/bangumifile.h"
#include "net/pagetext.h"
#include "platform/websites.h"

#include <QTime>

namespace {

// Cell openers: the weight cell spans two rows, and the exhibition time and tilt cells span four.
const QString kTwoRow = QStringLiteral("rowspan=\"2\">");
const QString kFourRow = QStringLiteral("rowspan=\"4\">");
const QString kFlying = QStringLiteral("is-fColor1\">");
const QString kTagEnd = QStringLiteral("\">");

// The text between the end of `marker` (searched from `from`) and the next `end`; `at` receives
// the start of that text.
QString cellAfter(const QString& text, const QString& marker, const QString& end, qsizetype from, qsizetype* at)
{
    // m is the first character after the marker and e the start of the end text, so the end text
    // is excluded.
    const qsizetype m = MustFind(text, marker, from) + marker.size();
    const qsizetype e = MustFind(text, end, m);
    if (at)
        *at = m;
    return text.mid(m, e - m);
}

// Used with 9999 below, so a time or tilt cell that is not a number is recorded as 9999.
float numberOr(const QString& cell, float fallback)
{
    return IsNumeric(cell) ? float(Val(cell)) : fallback;
}

// The race's own cell of the "締切予定時刻" row: the row holds races 1..12 in order after the
// heading cell. (The page's active-cell marker sits on the race on sale when the page was
// taken, which need not be this race.)
QString readClosingTime(const QString& text, qsizetype from, int raceNo)
{
    // Without the row, or with a race outside 1..12, the result is empty and ClosingHour is left
    // alone.
    qsizetype p = FindFrom(text, QStringLiteral("締切予定時刻"), from);
    if (p < 0 || raceNo < 1 || raceNo > 12)
        return {};
    // Skips the heading cell; the k-th "<td" after it is then race k's cell, so race 3 takes three
    // steps.
    p = MustFind(text, QStringLiteral("</td>"), p);
    const qsizetype rowEnd = FindFrom(text, QStringLiteral("</tr>"), p);
    for (int k = 1; k <= raceNo; ++k)
        p = MustFind(text, QStringLiteral("<td"), p + 1);
    // A negative rowEnd means no closing tag was found, and the cell is taken without the bounds
    // check.
    if (rowEnd >= 0 && p > rowEnd)
        return {}; // the row has fewer cells than races
    const QString cell = cellAfter(text, QStringLiteral(">"), QStringLiteral("</td>"), p, nullptr).trimmed();
    // Seconds are appended for the check, so "15:05" becomes "15:05:00"; text that is not a time
    // gives an empty result.
    const QString closing = cell + QStringLiteral(":00");
    return QTime::fromString(closing, QStringLiteral("H:mm:ss")).isValid() ? closing : QString();
}

} // namespace

FetchFunction BeforeInfoFetch(FetchFunction fetch)
{
    return [fetch = std::move(fetch)](const QString& address, const FetchOptions& options) {
        static const QByteArray notYet = QStringLiteral("データが存在しない").toUtf8();
        FetchResult r = fetch(address, options);
        // At most two refetches, and only while the last fetch succeeded and still holds the
        // not-yet text; a failed fetch is returned at once.
        for (int again = 0; again < 2 && r.ok && r.body.contains(notYet); ++again) {
            // options.cancel may be null; a set flag stops the retries and returns the last
            // answer.
            if (options.cancel && options.cancel->load())
                break;
            r = fetch(address, options);
        }
        return r;
    };
}

QString BeforeInfoUrl(const WebSites& sites, const QDate& raceDate, int stadium, int raceNo)
{
    // The stadium is zero-padded to two digits, so stadium 4 gives jcd=04.
    return sites.Address(WebSite::RaceInfo, QStringLiteral("/owpc/pc/race/beforeinfo?")) + QStringLiteral("rno=")
        + QString::number(raceNo) + QStringLiteral("&jcd=") + Format(stadium, QStringLiteral("00"))
        + QStringLiteral("&hd=") + FormatDate(raceDate, QStringLiteral("yyyymmdd"));
}

bool BeforeInfoParse(const QString& text, int raceNo, cBangumiFile& bangumi,
                     std::array<ExhibitionRecord, 7>& exhibition,
                     std::array<StartExhibitionRecord, 7>& startExhibition)
{
    // Cleared before the first early return, so every false result leaves both sets empty.
    exhibition.fill(ExhibitionRecord{});
    startExhibition.fill(StartExhibitionRecord{});
    const qsizetype a = text.indexOf(QStringLiteral("直前情報"));
    if (text.isEmpty() || a < 0)
        return false;
    // Rejects a page for another race number, stadium or day.
    if (!PageIsOfRace(text, raceNo, bangumi.KyoteijyoCode(), CompactRaceDate(bangumi.RaceDate())))
        return false;
    QString closing;
    try {
        // Applied only once the whole page has been read: a page cut short changes nothing.
        closing = readClosingTime(text, a, raceNo);

        // Without this heading no exhibition record is filled, although the start exhibition is
        // still read.
        qsizetype c = FindFrom(text, QStringLiteral("部品交換"), a);
        if (c >= 0) {
            for (int frame = 1; frame <= 6; ++frame) {
                // Indexed by frame 1..6; slot 0 stays default.
                ExhibitionRecord& rec = exhibition[size_t(frame)];
                rec.WakuNo = frame;
                rec.SensyuNo = bangumi.SensyuNo(raceNo, frame);
                // An empty frame keeps its WakuNo but gets no weight, time or tilt.
                if (rec.SensyuNo.trimmed().isEmpty())
                    continue;
                // The search starts at c, which moves past each racer's tilt cell, so racers are
                // expected on the page in frame order.
                const qsizetype racer = FindFrom(text, QStringLiteral("toban=") + rec.SensyuNo, c);
                if (racer < 0)
                    continue;
                qsizetype at = 0;
                // `at` chains the reads: the time is looked for after the weight cell and the tilt
                // after the time cell.
                const QString weight = cellAfter(text, kTwoRow, QStringLiteral("kg</td>"), racer, &at);
                if (IsNumeric(weight))
                    rec.Weight = float(Val(weight));
                rec.ExhibitionTime = numberOr(cellAfter(text, kFourRow, QStringLiteral("</td>"), at, &at), 9999);
                rec.Tilt = numberOr(cellAfter(text, kFourRow, QStringLiteral("</td>"), at, &at), 9999);
                c = at;
            }
        }

        // Searched from the start of the text, not from the before-race heading.
        qsizetype d = text.indexOf(QStringLiteral("スタート展示"));
        if (d >= 0) {
            for (int j = 1; j <= 6; ++j) {
                // Course j is the order of the boat images on the page; records are indexed by the
                // boat number read from the image name.
                const qsizetype boatAt = FindFrom(text, QStringLiteral("boat2_"), d);
                if (boatAt < 0)
                    break; // no start exhibition yet
                // 6 is the length of "boat2_", so d points at the boat number.
                d = boatAt + 6;
                const QString boat = text.mid(d, MustFind(text, QStringLiteral(".png"), d) - d);
                if (!IsNumeric(boat))
                    continue;
                const int n = int(Val(boat));
                if (n < 1 || n > 6)
                    continue;
                StartExhibitionRecord& rec = startExhibition[size_t(n)];
                rec.BoatNo = n;
                rec.Course = j;
                // 10 is the length of "Image1Time".
                d = MustFind(text, QStringLiteral("Image1Time"), d) + 10;
                const QString cell = text.mid(d, MustFind(text, QStringLiteral("</span>"), d) - d);
                // A cell with the flying-start class keeps the text after that marker; otherwise
                // the text after the first tag end is used, and empty when neither is found.
                const qsizetype f = cell.indexOf(kFlying);
                if (f >= 0) {
                    rec.Timing = cell.mid(f + kFlying.size());
                } else {
                    const qsizetype t = cell.indexOf(kTagEnd);
                    rec.Timing = t >= 0 ? cell.mid(t + kTagEnd.size()) : QString();
                }
            }
        }
    } catch (const PageFormatError&) {
        // A page cut short: silent, fetched again at the next pass.
        exhibition.fill(ExhibitionRecord{});
        // Both sets are cleared again and the closing time is not applied, so a cut page leaves
        // nothing half-read.
        startExhibition.fill(StartExhibitionRecord{});
        return false;
    }
    // The setter runs only for a valid time that differs from the stored one.
    if (!closing.isEmpty() && closing != bangumi.ClosingHour(raceNo))
        bangumi.ClosingHour(raceNo, closing);
    return true;
}
