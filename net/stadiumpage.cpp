/*
 * Fills the stadium data file from the stadium pages by a chain of substring searches, each one
 * starting where the one before stopped, so the markers must keep their order on the page.
 * ReadStadiumPage reads one stadium's course table, its period, its texts and its map, then
 * returns the next stadium to read, or a code at zero or below. ReadStadiumIndexPage stores the
 * address of each stadium. StadiumDataStale compares the month of stadium 24's stored update with
 * today's month.
 */
#include "net/stadiumpage.h"

#include "common/format.h"
#include "common/strutil.h"
#include "platform/inifile.h"

namespace {

// The cell marker once "is-fColor1" has been replaced by "&nbsp;".
const QString kCellMarker = QStringLiteral("class=\"&nbsp;\">");

// The text between `open` and `close` after `from`; advances `from` past `close`. False when
// either is missing.
bool TextBetween(const QString& html, qsizetype& from, const QString& open, const QString& close, QString* out)
{
    // On failure `from` is left unchanged; only a found pair moves it.
    const qsizetype a = html.indexOf(open, from);
    if (a < 0)
        return false;
    const qsizetype start = a + open.size();
    const qsizetype b = html.indexOf(close, start);
    if (b < 0)
        return false;
    *out = html.mid(start, b - start);
    from = b + close.size();
    return true;
}

// After `marker`, the next <dd> … </dd>.
bool DdAfter(const QString& html, qsizetype& from, const QString& marker, QString* out)
{
    // `from` moves past the marker before the <dd> search, so the <dd> taken is the first one
    // after the marker and never one before it.
    const qsizetype m = html.indexOf(marker, from);
    if (m < 0)
        return false;
    from = m + marker.size();
    return TextBetween(html, from, QStringLiteral("<dd>"), QStringLiteral("</dd>"), out);
}

// Accepts the zero-padded and unpadded forms. Anything else gives a null date, which
// StadiumDataStale treats as not stale.
QDate ParseUpdateDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* pattern : {"yyyy/MM/dd", "yyyy/M/d"}) {
        const QDate d = QDate::fromString(t, QLatin1String(pattern));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

QString StadiumSection(int code)
{
    return QStringLiteral("%1#").arg(code, 2, 10, QLatin1Char('0'));
}

QString StadiumPagePath(int code)
{
    return QStringLiteral("/owpc/pc/data/stadium?jcd=%1").arg(code, 2, 10, QLatin1Char('0'));
}

QString StadiumIndexPath()
{
    return QStringLiteral("/owpc/pc/extra/data/stadium/index.html");
}

bool StadiumDataStale(const QString& kdataPath, const QDate& today)
{
    // Stadium 24's section is the last one a full chain writes. A file without the key takes the
    // default date.
    const QDate last = ParseUpdateDate(
        cIniFile::MyGetString(kdataPath, StadiumSection(24), QStringLiteral("LastUpdate"), QStringLiteral("2010/01/01")));
    if (!last.isValid() || !today.isValid())
        return false;
    // Counts whole months: a last update in December of year Y and a today in January of Y+1 give
    // (Y*12+12+1) - (Y*12+12) = 1, so the data is stale. Two days in the same month give 0. A
    // today before the last update gives a negative difference and is never stale.
    return (today.year() * 12 + today.month()) - (last.year() * 12 + last.month()) >= 1;
}

int ReadStadiumPage(int& pos, const QString& page, const StadiumFile& file)
{
    const QString today = file.today.toString(QStringLiteral("yyyy/MM/dd"));
    QString html = page;
    // After this replacement, cells written with class "is-fColor1" carry the same text as
    // kCellMarker, so highlighted cells are read like the others.
    html.replace(QStringLiteral("is-fColor1"), QStringLiteral("&nbsp;"));
    if (!html.contains(QStringLiteral("ボートレース場")))
        return kNotStadiumPage;
    const QString section = StadiumSection(pos);
    const QString old = cIniFile::MyGetString(file.path, section, QStringLiteral("Period"), QString());

    // A stadium page without this heading ends the chain quietly instead of counting as broken.
    const qsizetype b = html.indexOf(QStringLiteral("最近3ヶ月のデータ"));
    if (b < 0)
        return kStadiumStop;
    qsizetype c = html.indexOf(QStringLiteral("コース別決まり手"), b);
    if (c < 0)
        return kStadiumPageBroken;

    // Holds row i and column j of the page's six-by-six table, filled in page order; index 0 is
    // unused. A cell that is not numeric is kept as 0.0.
    double value[7][7] = {};
    for (int i = 1; i <= 6; ++i) {
        for (int j = 1; j <= 6; ++j) {
            const qsizetype m = html.indexOf(kCellMarker, c);
            if (m < 0)
                return kStadiumPageBroken;
            c = m + kCellMarker.size();
            const qsizetype end = html.indexOf(QLatin1Char('<'), c);
            if (end < 0)
                return kStadiumPageBroken;
            const QString cell = html.mid(c, end - c);
            value[i][j] = IsNumeric(cell) ? cell.trimmed().toDouble() : 0.0;
        }
    }

    QString period;
    if (!TextBetween(html, c, QStringLiteral("集計期間："), QStringLiteral("単位"), &period))
        return kStadiumPageBroken;
    period = period.trimmed();
    // Only stadium 01's period is compared. If it equals the stored one, the chain ends before
    // anything is written; for any other stadium an equal period is written again.
    if (period == old && pos == 1)
        return kStadiumStop;

    QString place, moter, water, wave, map;
    // Each search starts after the previous one, so the four labels must appear in this order.
    if (!DdAfter(html, c, QStringLiteral("所在地"), &place) || !DdAfter(html, c, QStringLiteral("モーター"), &moter)
        || !DdAfter(html, c, QStringLiteral("水質"), &water) || !DdAfter(html, c, QStringLiteral("干満差"), &wave))
        return kStadiumPageBroken;
    const qsizetype m = html.indexOf(QStringLiteral("水面図"), c);
    if (m < 0)
        return kStadiumPageBroken;
    // `c` jumps to the map label itself, so the src search below begins there.
    c = m;
    if (!TextBetween(html, c, QStringLiteral("src=\""), QStringLiteral("\">"), &map))
        return kStadiumPageBroken;
    // A picture already given as a whole address is kept as it is.
    if (!map.startsWith(QLatin1String("http://")) && !map.startsWith(QLatin1String("https://")))
        map = file.raceInfoOrigin + map;

    // Keys name the column, then the row: key "2-3" holds value[3][2], the second cell of the
    // page's third row.
    QList<IniValue> values;
    for (int col = 1; col <= 6; ++col)
        for (int row = 1; row <= 6; ++row)
            values.append({section, QStringLiteral("%1-%2").arg(col).arg(row), Format(value[row][col], QStringLiteral("0.0"))});
    values.append({section, QStringLiteral("Place"), place});
    values.append({section, QStringLiteral("Moter"), moter});
    values.append({section, QStringLiteral("Water"), water});
    values.append({section, QStringLiteral("Wave"), wave});
    values.append({section, QStringLiteral("Period"), period});
    values.append({section, QStringLiteral("Map"), map});
    values.append({section, QStringLiteral("LastUpdate"), today});
    if (!cIniFile::MySetStrings(file.path, values))
        return kStadiumPageBroken;

    ++pos;
    // From stadium 24, pos becomes 25 and the chain stops. The results 2..24 never collide with
    // the codes at zero or below.
    return pos <= 24 ? pos : kStadiumStop;
}

int ReadStadiumIndexPage(const QString& page, const StadiumFile& file)
{
    // If either marker is missing, the page is not the index page; nothing is written and 0 is
    // returned.
    if (!page.contains(QStringLiteral("ボートレース場データ")) || !page.contains(QStringLiteral("関東地区")))
        return 0;
    const QString today = file.today.toString(QStringLiteral("yyyy/MM/dd"));
    const QString href = QStringLiteral("href=\"");
    QList<IniValue> values;
    int written = 0;
    qsizetype p = page.indexOf(QStringLiteral("関東地区"));
    // The i-th link found is taken as stadium i. The loop ends at the first missing marker, so the
    // stadiums after it keep their stored values.
    for (int i = 1; i <= 24; ++i) {
        const qsizetype link = page.indexOf(QStringLiteral("レース場データへ"), p);
        if (link < 0)
            break;
        const qsizetype h = page.indexOf(href, link);
        if (h < 0)
            break;
        const qsizetype start = h + href.size();
        const qsizetype end = page.indexOf(QStringLiteral("\" target="), start);
        if (end < 0)
            break;
        const QString address = page.mid(start, end - start);
        // The next search starts inside this link, so each link is counted once.
        p = start;
        if (address.startsWith(QLatin1String("http://"))) {
            values.append({StadiumSection(i), QStringLiteral("Url"), address});
            values.append({StadiumSection(i), QStringLiteral("LastUpdate"), today});
            ++written;
        }
    }
    if (values.isEmpty() || !cIniFile::MySetStrings(file.path, values))
        return 0;
    return written;
}
