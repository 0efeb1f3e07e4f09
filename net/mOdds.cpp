/*
 * Reads the old single odds page of one race into that race's record in Odds. ReadOddsPage checks
 * the page's update date and its as-of statement, then hands the lower-cased page to the
 * three-boat, two-boat and wide readers in that order. Each reader that finds its marker cuts the
 * shared page text to begin there, so a later reader only sees text after the earlier one's
 * marker. A marker search that must succeed throws PageFormatError; ReadOddsPage catches it,
 * clears the tables and returns false.
 */
#include "net/mOdds.h"

#include "common/format.h"
#include "common/strutil.h"
#include "net/pagetext.h"

namespace {

// Markers of the trifecta table: a boat digit sits just before kFontEnd, and an odds value runs
// from kTagEnd to kCellEnd.
const QString kFontEnd = QStringLiteral("</font>");
const QString kTagEnd = QStringLiteral("\">");
const QString kCellEnd = QStringLiteral("</td>");

// Clears the busy flag on every way out.
struct BusyGuard {
    // Reset in the destructor, so both a return and a PageFormatError leaving the reader clear the
    // flag.
    bool& flag;
    ~BusyGuard() { flag = false; }
};

// The boat number written as the single character directly in front of the next `marker`.
int boatBefore(const QString& page, const QString& marker, qsizetype from, qsizetype* after)
{
    // `after` is set past the marker, so the caller's next search starts behind this cell; a
    // marker at position 0 has no character before it and ends in the format error.
    const qsizetype m = MustFind(page, marker, from);
    *after = m + marker.size();
    const QString digit = m > 0 ? page.mid(m - 1, 1) : QString();
    if (!IsNumeric(digit))
        throw PageFormatError();
    const int boat = int(Val(digit));
    if (boat < 1 || boat > 6)
        throw PageFormatError(); // an index out of range ends the reader
    return boat;
}

// The text from behind `start` (searched from `from`) up to the next `end`; `after` is past it.
QString textBetween(const QString& page, const QString& start, const QString& end, qsizetype from, qsizetype* after)
{
    // Either marker missing throws, so a page cut mid-cell never yields a partial value; `after`
    // lands just past `end` for the next search.
    const qsizetype s = MustFind(page, start, from) + start.size();
    const qsizetype e = MustFind(page, end, s);
    *after = e + end.size();
    return page.mid(s, e - s);
}

// Empty or non-numeric text gives 0, which readPairs skips; numeric text that is not a whole
// number 1..6, such as "7" or "2.5", throws.
int boatIndex(const QString& text)
{
    if (!IsNumeric(text))
        return 0;
    const double v = Val(text);
    if (v < 1 || v > 6 || v != double(int(v)))
        throw PageFormatError();
    return int(v);
}

} // namespace

// Only the seven odds tables are emptied; stadium code, dates, as-of text and flash result fields
// keep their values.
void OddsRec::ClearOdds()
{
    for (auto* t : {&Exacta, &Quinella, &Wide})
        for (auto& row : *t)
            row.fill(QString());
    for (auto* t : {&Trifecta, &Trio})
        for (auto& plane : *t)
            for (auto& row : plane)
                row.fill(QString());
    Win.fill(QString());
    Place.fill(QString());
}

// Page names that RacePageUrl puts into today's odds addresses; only a value outside the enum
// reaches the empty return.
QString OddsPageName(OddsPageKind kind)
{
    switch (kind) {
    case OddsPageKind::Trifecta: return QStringLiteral("odds3t");
    case OddsPageKind::Trio: return QStringLiteral("odds3f");
    case OddsPageKind::ExactaQuinella: return QStringLiteral("odds2tf");
    case OddsPageKind::Wide: return QStringLiteral("oddsk");
    case OddsPageKind::WinPlace: return QStringLiteral("oddstf");
    }
    return {};
}

bool mOdds::ReadOddsPage(const QString& pageText, const QString& code, int r, const QString& raceDate)
{
    // The busy flag turns away a nested read; a race outside 1..12 has no record.
    if (busy_ || r < 1 || r > 12)
        return false;
    busy_ = true;
    BusyGuard guard{busy_};
    OddsRec& rec = Odds[size_t(r)];
    // Emptied before any check, so every false return leaves this race without odds.
    rec.ClearOdds();
    rec.OddsKyoteijyoCode = code;
    rec.AsOfText.clear();
    // Lower-casing lets the lower-case markers such as "<table" and "rowspan" match whatever case
    // the page uses.
    QString page = PageLower(pageText);
    try {
        const QString stamp = QStringLiteral("<!-- update time (");
        const qsizetype u = page.indexOf(stamp);
        if (u < 0)
            return false;
        // The eight characters after the stamp are the page's yyyymmdd date; a page of another
        // day, or one without the stamp, is refused.
        rec.UpdateDate = page.mid(u + stamp.size(), 8);
        if (rec.UpdateDate != raceDate)
            return false;
        // A results page carries the flash result instead of odds: it is read, yet the call still
        // returns false.
        if (page.contains(QStringLiteral("レース結果"))) {
            ReadFlashResult(page, r);
            return false;
        }
        // The as-of text is what follows the statement up to the next <br>; without it the page is
        // refused even with complete tables.
        const QString statement = QStringLiteral("このデータは");
        const qsizetype s = page.indexOf(statement);
        if (s >= 0) {
            const qsizetype br = FindFrom(page, QStringLiteral("<br>"), s + statement.size());
            if (br >= 0)
                rec.AsOfText = page.mid(s + statement.size(), br - s - statement.size());
        }
        if (rec.AsOfText.isEmpty())
            return false;
        // Order matters: ReadThreeBoatOdds cuts `page` at ３連単 and readPairs cuts it at each of its
        // markers, so a later table is found only behind the earlier markers.
        ReadThreeBoatOdds(page, r);
        ReadTwoBoatOdds(page, r);
        ReadWideOdds(page, r);
        return true;
    } catch (const PageFormatError&) {
        // A reader met a page it cannot follow: the page is not accepted, silently, and no
        // half-read table is left behind.
        rec.ClearOdds();
        return false;
    }
}

// Example: a first cell "1-2" and a next cell "1,280円" give first 1, second 2 (characters at the
// cell start and two places on) and dividend 1280.
void mOdds::ReadFlashResult(const QString& page, int r)
{
    OddsRec& rec = Odds[size_t(r)];
    const qsizetype from = page.indexOf(QStringLiteral("レース結果"));
    // A result page of another race number leaves the flash result untouched.
    if (!page.contains(QStringLiteral("第") + QString::number(r) + QStringLiteral("レース")))
        return;
    qsizetype p = MustFind(page, QStringLiteral("２連単"), from);
    p = MustFind(page, QStringLiteral("<td>"), p) + 4;
    const QString first = page.mid(p, 1);
    const QString second = page.mid(p + 2, 1);
    // Searching again from the first cell's content lands on the next cell, the dividend.
    p = MustFind(page, QStringLiteral("<td>"), p) + 4;
    const qsizetype yen = MustFind(page, QStringLiteral("円"), p);
    QString dividend = page.mid(p, yen - p);
    dividend.remove(QLatin1Char(','));
    // Checked only after every marker search, so a missing marker throws before anything is
    // stored.
    if (!IsNumeric(first) || !IsNumeric(second))
        return;
    rec.FlashFirst = int(Val(first));
    rec.FlashSecond = int(Val(second));
    // A non-numeric dividend is stored as 0 while the result still counts as known.
    rec.FlashDividend = IsNumeric(dividend) ? CLng(Val(dividend)) : 0;
    rec.FlashKnown = true;
}

// First table: five blocks of six columns, one per first boat. A column's opening row names its
// second boat in a four-row cell, and three more rows follow, so a block holds 6 × 4 = 24 cells
// and five blocks give all 120 orders.
void mOdds::ReadThreeBoatOdds(QString& page, int r)
{
    OddsRec& rec = Odds[size_t(r)];
    const qsizetype start = page.indexOf(QStringLiteral("３連単"));
    if (start < 0)
        return;
    page = page.mid(start);
    qsizetype p = MustFind(page, QStringLiteral("<table"), 0);
    auto oddsCell = [&](qsizetype from, qsizetype* after) {
        return textBetween(page, kTagEnd, kCellEnd, from, after);
    };
    for (int block = 1; block <= 5; ++block) {
        // Second boat of each column, kept for the three rows after the opening one.
        Boats<int> second{};
        for (int f = 1; f <= 6; ++f) {
            p = MustFind(page, QStringLiteral("rowspan=\"4\""), p);
            second[size_t(f)] = boatBefore(page, kFontEnd, p, &p);
            p = MustFind(page, QStringLiteral("<td"), p);
            const int third = boatBefore(page, kFontEnd, p, &p);
            const QString odds = oddsCell(p, &p);
            if (IsNumeric(odds))
                rec.Trifecta[size_t(f)][size_t(second[size_t(f)])][size_t(third)] = odds;
        }
        // These rows give one cell per column in order, so h is the first boat.
        for (int row = 1; row <= 3; ++row) {
            for (int h = 1; h <= 6; ++h) {
                p = MustFind(page, QStringLiteral("<td"), p);
                const int third = boatBefore(page, kFontEnd, p, &p);
                const QString odds = oddsCell(p, &p);
                if (IsNumeric(odds))
                    rec.Trifecta[size_t(h)][size_t(second[size_t(h)])][size_t(third)] = odds;
            }
        }
    }

    // Without a second table the trio odds stay empty.
    p = FindFrom(page, QStringLiteral("<table"), p);
    if (p < 0)
        return;
    // A first boat's cell spans the rows of its second-boat groups of g, g-1, ..., 1 rows: 10, 6,
    // 3 and 1 rows, 20 combinations in all.
    constexpr int kFirstRows[5] = {0, 1, 3, 6, 10}; // by g
    for (int g = 4; g >= 1; --g) {
        p = MustFind(page, QStringLiteral("rowspan=\"%1\"").arg(kFirstRows[g]), p);
        const int first = boatBefore(page, kFontEnd, p, &p);
        for (int l = g; l >= 1; --l) {
            p = MustFind(page, QStringLiteral("rowspan=\"%1\"").arg(l), p);
            const int second = boatBefore(page, kFontEnd, p, &p);
            for (int row = 1; row <= l; ++row) {
                p = MustFind(page, QStringLiteral("<td"), p);
                const int third = boatBefore(page, kFontEnd, p, &p);
                const QString odds = textBetween(page, QStringLiteral("right>"), kCellEnd, p, &p);
                if (!IsNumeric(odds))
                    continue;
                // A trio value is written under all six orders of its three boats.
                const int b[3] = {first, second, third};
                constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
                for (const auto& o : kOrders)
                    rec.Trio[size_t(b[o[0]])][size_t(b[o[1]])][size_t(b[o[2]])] = odds;
            }
        }
    }
}

// Five data rows follow the header, each with a boat cell and an odds cell per column j: 5 × 6 =
// 30 pairs of column boat and row boat. With bothOrders the value is mirrored.
void mOdds::readPairs(QString& page, const QString& marker, OddsTable2& table, bool bothOrders, bool wide)
{
    const qsizetype start = page.indexOf(marker);
    if (start < 0)
        return;
    page = page.mid(start);
    qsizetype p = 0;
    for (int row = 1; row <= 6; ++row) {
        // Adding 4 steps past the "<tr>" just found, so the next row search moves on.
        p = MustFind(page, QStringLiteral("<tr>"), p) + 4;
        if (row == 1)
            continue; // header
        for (int j = 1; j <= 6; ++j) {
            QString cells[2];
            for (QString& cell : cells) {
                p = MustFind(page, QStringLiteral("<td"), p);
                cell = textBetween(page, QStringLiteral(">"), kCellEnd, p, &p);
            }
            const int other = boatIndex(cells[0]);
            QString odds = cells[1];
            if (wide)
                odds.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
            // Empty odds or a cell that names no boat leave the pair unset.
            if (odds.isEmpty() || other == 0)
                continue;
            table[size_t(j)][size_t(other)] = odds;
            if (bothOrders)
                table[size_t(other)][size_t(j)] = odds;
        }
    }
}

void mOdds::ReadTwoBoatOdds(QString& page, int r)
{
    OddsRec& rec = Odds[size_t(r)];
    // Exacta is read first because each call cuts `page` at its marker.
    readPairs(page, QStringLiteral("２連単"), rec.Exacta, false, false);
    readPairs(page, QStringLiteral("２連複"), rec.Quinella, true, false);
}

void mOdds::ReadWideOdds(QString& page, int r)
{
    readPairs(page, QStringLiteral("拡連複"), Odds[size_t(r)].Wide, true, true);
}

QString FlashResultText(const OddsRec& rec)
{
    if (!rec.FlashKnown)
        return {};
    return QStringLiteral("速報：")
        + StrWide(QString::number(rec.FlashFirst) + QLatin1Char('-') + QString::number(rec.FlashSecond))
        + QStringLiteral("  配当： ") + Format(double(rec.FlashDividend), QStringLiteral("#,###,###円"));
}
