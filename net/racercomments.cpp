/*
 * Builds the addresses of the pit report, racer photos and mobile comment pages, and reads racer
 * comments for boats 1..6. ReadPitReport walks the page's HTML tables; ReadMobileComments searches
 * text that MobilePageText has decoded from the fetched bytes. A comment containing the text from
 * MobilePlaceholderMarker is blanked. When a check fails, both readers return the RacerComments
 * they started with rather than a partial one.
 */
#include "net/racercomments.h"

#include "common/cp932.h"
#include "common/format.h"
#include "net/htmlpage.h"
#include "net/oddspages.h"
#include "net/webtext.h"
#include "platform/websites.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace {

// The race the page says it shows, from its own race-program tab. A page without that tab
// cannot be placed and is not taken.
bool pageIsOfRace(const HtmlPage& page, const QString& code, int raceNo, const QString& raceDate)
{
    // Only the first race-program link in the tab list is judged; a page without one is refused.
    for (HtmlNode a : page.Select("//ul[contains(@class,'tab3_tabs')]//a[contains(@href,'racelist?')]")) {
        const QUrlQuery q(QUrl(HtmlPage::Attr(a, "href")).query());
        return q.queryItemValue(QStringLiteral("rno")) == QString::number(raceNo)
            && q.queryItemValue(QStringLiteral("jcd")) == code && q.queryItemValue(QStringLiteral("hd")) == raceDate;
    }
    return false;
}

int boatOf(HtmlNode cell)
{
    const QString text = HtmlPage::Text(cell);
    if (text.size() != 1 || text.at(0) < QLatin1Char('1') || text.at(0) > QLatin1Char('6'))
        return 0;
    return text.at(0).unicode() - '0';
}

// Column of the head cell whose text is `caption`, -1 when none.
int columnOf(const TableGrid& head, const QString& caption)
{
    for (const auto& row : head)
        for (size_t c = 0; c < row.size(); ++c)
            if (row[c] && HtmlPage::Text(row[c]) == caption)
                return int(c);
    return -1;
}

} // namespace

QString PitReportUrl(const WebSites& sites, const QString& code, int raceNo, const QString& raceDate)
{
    return RacePageUrl(sites, QStringLiteral("pitreport"), code, raceNo, raceDate);
}

RacerComments ReadPitReport(const QByteArray& bytes, const QString& code, int raceNo, const QString& raceDate)
{
    RacerComments out;
    const HtmlPage page(bytes);
    if (!page.ok() || !pageIsOfRace(page, code, raceNo, raceDate))
        return out;
    for (HtmlNode table : page.Select("//table[thead]")) {
        const TableGrid head = GridOf(page, table, "./thead/tr");
        // A table lacking either caption is not the comment table and is passed over.
        const int boatColumn = columnOf(head, QStringLiteral("枠"));
        const int commentColumn = columnOf(head, QStringLiteral("ピットレポート"));
        if (boatColumn < 0 || commentColumn < 0)
            continue;
        // Width of the head's first row, which each body row must reach.
        const size_t width = head.empty() ? 0 : head.front().size();
        RacerComments found;
        std::array<bool, 7> seen{};
        int rows = 0;
        // A short row, a missing cell, a boat that is not 1..6 or is repeated, or a count other
        // than six gives up on the whole page, not just this table.
        for (const auto& row : GridOf(page, table, "./tbody/tr")) {
            // A row cut off before its last column is a page that broke off.
            if (row.size() < width || std::find(row.begin(), row.end(), nullptr) != row.end())
                return out;
            const int boat = boatOf(row[size_t(boatColumn)]);
            if (boat == 0 || seen[size_t(boat)])
                return out;
            seen[size_t(boat)] = true;
            // Comments are filed by the boat in the row's 枠 cell, not by row order.
            found.comment[size_t(boat)] = HtmlPage::Text(row[size_t(commentColumn)]);
            ++rows;
        }
        if (rows != 6)
            return out;
        // A table of six empty cells is the page before the reporter has written anything.
        for (int boat = 1; boat <= 6; ++boat)
            if (!found.comment[size_t(boat)].isEmpty())
                found.published = true;
        // The first table with both captions decides; later tables are not looked at.
        return found.published ? found : out;
    }
    return out;
}

QString RacerPhotoUrl(const WebSites& sites, const QString& sensyuNo)
{
    return sites.Address(WebSite::RaceInfo, QStringLiteral("/racerphoto/") + sensyuNo.trimmed() + QStringLiteral(".jpg"));
}

QString MobileCommentUrl(const WebSites& sites, const QString& code, const QDate& firstDay, const QDate& raceDate,
                         int raceNo)
{
    return sites.Address(WebSite::Mobile, QStringLiteral("/race/") + code + QStringLiteral("_")
                                              + FormatDate(firstDay, QStringLiteral("yyyymmdd")) + QStringLiteral(".php?day=")
                                              + FormatDate(raceDate, QStringLiteral("yyyymmdd")) + QStringLiteral("&jyo=")
                                              + code + QStringLiteral("&rno=") + Format(raceNo, QStringLiteral("00"))
                                              + QStringLiteral("&type=program"));
}

QString MobilePhotoUrl(const WebSites& sites, const QString& sensyuNo)
{
    const QString n = sensyuNo.trimmed();
    // Photos are filed under a folder named by the first two characters of the trimmed racer
    // number.
    return sites.Address(WebSite::Mobile, QStringLiteral("/profile/") + n.left(2) + QStringLiteral("/") + n
                                              + QStringLiteral(".jpg"));
}

QString MobilePlaceholderMarker(const WebSites& sites)
{
    // Host of the racer-data site with dots turned to underscores.
    return QUrl(sites.Origin(WebSite::RacerData)).host().replace(QLatin1Char('.'), QLatin1Char('_'));
}

QString MobilePageText(const QByteArray& bytes)
{
    // The declaration sits in the head; only the first part of the page is looked at.
    const QByteArray head = bytes.left(2048).toLower();
    // Shift_JIS names are decoded as CP932; a head naming neither Shift_JIS nor EUC-JP falls back
    // to UTF-8.
    if (head.contains("shift_jis") || head.contains("x-sjis") || head.contains("windows-31j"))
        return Cp932ToText(bytes);
    if (head.contains("euc-jp"))
        return EucToText(bytes);
    return Utf8ToText(bytes);
}

RacerComments ReadMobileComments(const QString& text, const QString& placeholder)
{
    RacerComments out;
    // Without 出走表 the text is not a program page.
    if (!text.contains(QStringLiteral("出走表")))
        return out;
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    RacerComments found;
    qsizetype p = 0;
    // Tags are matched in either case: a browser writes them in capitals, the server does not.
    for (int boat = 1; boat <= 6; ++boat) {
        // Boats are taken in order of appearance: the n-th 選手コメント section is boat n, and each
        // search starts where the previous comment ended.
        p = text.indexOf(QStringLiteral("選手コメント"), p);
        if (p < 0)
            return out;
        p = text.indexOf(QStringLiteral("autoHeight3"), p);
        if (p < 0)
            return out;
        // The comment starts after the '>' closing the tag that holds autoHeight3 and ends at the
        // next </span>.
        p = text.indexOf(QLatin1Char('>'), p);
        if (p < 0)
            return out;
        ++p;
        const qsizetype end = text.indexOf(QStringLiteral("</span>"), p, Qt::CaseInsensitive);
        if (end < 0)
            return out;
        QString comment = text.mid(p, end - p);
        // Forms such as <br>, <br/> and <BR /> are removed, joining the comment into one line.
        comment.remove(lineBreak);
        // An empty placeholder would match every comment, so it is skipped.
        if (!placeholder.isEmpty() && comment.contains(placeholder))
            comment.clear();
        found.comment[size_t(boat)] = comment;
        p = end;
    }
    // Unlike the pit report, six empty comments still count as published here.
    found.published = true;
    return found;
}
