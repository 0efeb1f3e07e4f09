#include "net/oddspages.h"

#include "common/format.h"
#include "common/strutil.h"
#include "net/htmlpage.h"
#include "platform/websites.h"

#include <QUrl>
#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>
#include <unordered_map>

namespace {

// True unless the page's own race-program link names another race, stadium or day.
bool pageIsOfRace(const HtmlPage& page, const QString& code, int raceNo, const QString& raceDate)
{
    for (HtmlNode a : page.Select("descendant::a[contains(@href,'racelist?')]")) {
        const QUrlQuery q(QUrl(HtmlPage::Attr(a, "href")).query());
        if (!q.hasQueryItem(QStringLiteral("rno")))
            continue;
        return q.queryItemValue(QStringLiteral("rno")) == QString::number(raceNo)
            && q.queryItemValue(QStringLiteral("jcd")) == code
            && q.queryItemValue(QStringLiteral("hd")) == raceDate;
    }
    return true; // a page without the link cannot be checked; its tables decide
}

// "1.6", "12.2-13.7": a number or a range of two; "0.0" (no votes yet) is no odds.
bool isOdds(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() > 2)
        return false;
    bool anyVotes = false;
    for (const QString& p : parts) {
        if (!IsNumeric(p) || p.contains(QLatin1Char('e'), Qt::CaseInsensitive) || p.trimmed().startsWith(QLatin1Char('+')))
            return false;
        if (Val(p) > 0)
            anyVotes = true;
    }
    return anyVotes;
}

int boatOf(HtmlNode cell)
{
    const QString text = HtmlPage::Text(cell);
    if (text.size() != 1 || text.at(0) < QLatin1Char('1') || text.at(0) > QLatin1Char('6'))
        return 0;
    return text.at(0).unicode() - '0';
}

bool isBoatCell(HtmlNode cell)
{
    return HtmlPage::AttrBytes(cell, "class").contains("is-boatColor") && boatOf(cell) > 0;
}

// Every odds cell of a table with the boats of its combination: the column group's boat from
// the head (when the head has boat columns), then the boat cells of the same row between the
// group's first column and the odds cell.
struct OddsCell {
    std::vector<int> boats;
    QString text;
};

std::vector<OddsCell> oddsCellsOf(const HtmlPage& page, HtmlNode table)
{
    std::vector<OddsCell> out;
    // A boat cell spans rows and is looked at for every odds cell after it: judge each once.
    std::unordered_map<HtmlNode, int> judged;
    const auto boatCell = [&judged](HtmlNode cell) {
        auto [it, added] = judged.try_emplace(cell, 0);
        if (added && isBoatCell(cell))
            it->second = boatOf(cell);
        return it->second;
    };
    const TableGrid head = GridOf(page, table, "./thead/tr");
    const TableGrid body = GridOf(page, table, "./tbody/tr|./tr");
    // Column groups from the head's boat cells.
    std::vector<int> groupBoat, groupStart;
    if (!head.empty()) {
        const auto& row = head.front();
        int boat = 0, start = 0;
        for (size_t c = 0; c < row.size(); ++c) {
            if (row[c] && (c == 0 || row[c] != row[c - 1]) && boatCell(row[c]) > 0) {
                boat = boatCell(row[c]);
                start = int(c);
            }
            groupBoat.push_back(boat);
            groupStart.push_back(start);
        }
    }
    for (const auto& row : body) {
        for (size_t c = 0; c < row.size(); ++c) {
            HtmlNode cell = row[c];
            if (!cell || !HtmlPage::HasClass(cell, "oddsPoint") || (c > 0 && row[c - 1] == cell))
                continue;
            OddsCell oc;
            const int boat = c < groupBoat.size() ? groupBoat[c] : 0;
            const size_t start = c < groupStart.size() ? size_t(groupStart[c]) : 0;
            if (boat > 0)
                oc.boats.push_back(boat);
            HtmlNode previous = nullptr;
            for (size_t k = start; k < c; ++k) {
                if (row[k] && row[k] != previous && boatCell(row[k]) > 0)
                    oc.boats.push_back(boatCell(row[k]));
                previous = row[k];
            }
            oc.text = HtmlPage::Text(cell);
            out.push_back(std::move(oc));
        }
    }
    return out;
}

bool distinctBoats(const std::vector<int>& boats, size_t count)
{
    if (boats.size() != count)
        return false;
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j)
            if (boats[i] == boats[j])
                return false;
    return true;
}

void clearTables(OddsRec& rec, OddsPageKind kind)
{
    auto clear2 = [](OddsTable2& t) { for (auto& row : t) row.fill(QString()); };
    auto clear3 = [](OddsTable3& t) { for (auto& plane : t) for (auto& row : plane) row.fill(QString()); };
    switch (kind) {
    case OddsPageKind::Trifecta: clear3(rec.Trifecta); break;
    case OddsPageKind::Trio: clear3(rec.Trio); break;
    case OddsPageKind::ExactaQuinella: clear2(rec.Exacta); clear2(rec.Quinella); break;
    case OddsPageKind::Wide: clear2(rec.Wide); break;
    case OddsPageKind::WinPlace: rec.Win.fill(QString()); rec.Place.fill(QString()); break;
    }
}

// Stores one odds cell into the table its label names; false when the label is not one this
// page kind carries.
bool storeCell(OddsRec& rec, OddsPageKind kind, const QString& label, const OddsCell& cell)
{
    const auto& b = cell.boats;
    const QString& v = cell.text;
    auto s = [](int boat) { return size_t(boat); };
    if (kind == OddsPageKind::Trifecta && label == QStringLiteral("3連単オッズ")) {
        if (distinctBoats(b, 3))
            rec.Trifecta[s(b[0])][s(b[1])][s(b[2])] = v;
    } else if (kind == OddsPageKind::Trio && label == QStringLiteral("3連複オッズ")) {
        if (distinctBoats(b, 3)) {
            constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
            for (const auto& o : kOrders)
                rec.Trio[s(b[size_t(o[0])])][s(b[size_t(o[1])])][s(b[size_t(o[2])])] = v;
        }
    } else if (kind == OddsPageKind::ExactaQuinella && label == QStringLiteral("2連単オッズ")) {
        if (distinctBoats(b, 2))
            rec.Exacta[s(b[0])][s(b[1])] = v;
    } else if (kind == OddsPageKind::ExactaQuinella && label == QStringLiteral("2連複オッズ")) {
        if (distinctBoats(b, 2))
            rec.Quinella[s(b[0])][s(b[1])] = rec.Quinella[s(b[1])][s(b[0])] = v;
    } else if (kind == OddsPageKind::Wide && label == QStringLiteral("拡連複オッズ")) {
        if (distinctBoats(b, 2))
            rec.Wide[s(b[0])][s(b[1])] = rec.Wide[s(b[1])][s(b[0])] = v;
    } else if (kind == OddsPageKind::WinPlace && label == QStringLiteral("単勝オッズ")) {
        if (b.size() == 1)
            rec.Win[s(b[0])] = v;
    } else if (kind == OddsPageKind::WinPlace && label == QStringLiteral("複勝オッズ")) {
        if (b.size() == 1)
            rec.Place[s(b[0])] = v;
    } else {
        return false;
    }
    return true;
}

// The page's statement of when its odds were taken: "締切時オッズ" on a final page, the update
// time on a live one ("オッズ更新時間 13:46").
QString asOfTextOf(const HtmlPage& page)
{
    QString live;
    for (HtmlNode p : page.Select("descendant::p[contains(@class,'tab4_')]")) {
        if (HtmlPage::HasClass(p, "tab4_time"))
            return HtmlPage::Text(p);
        if (live.isEmpty() && HtmlPage::HasClass(p, "tab4_refreshText"))
            live = HtmlPage::Text(p);
    }
    return live;
}

struct BusyGuard {
    bool& flag;
    ~BusyGuard() { flag = false; }
};

} // namespace

QString RacePageUrl(const WebSites& sites, const QString& page, const QString& code, int raceNo,
                    const QString& raceDate)
{
    return sites.Address(WebSite::RaceInfo, QStringLiteral("/owpc/pc/race/") + page) + QStringLiteral("?rno=")
        + QString::number(raceNo) + QStringLiteral("&jcd=") + code + QStringLiteral("&hd=") + raceDate;
}

QString LegacyOddsPageUrl(const WebSites& sites, const QString& code, int raceNo)
{
    return sites.Address(WebSite::Data, QStringLiteral("/od/O/") + code + QStringLiteral("/ON")
                                            + Format(raceNo, QStringLiteral("00")) + QStringLiteral(".html"));
}

bool mOdds::ReadTodayOddsPage(OddsPageKind kind, const QByteArray& html, const QString& code, int r,
                              const QString& raceDate)
{
    if (busy_ || r < 1 || r > 12)
        return false;
    busy_ = true;
    BusyGuard guard{busy_};
    OddsRec& rec = Odds[size_t(r)];
    clearTables(rec, kind);
    const HtmlPage page(MainElementOf(html));
    if (!page.ok() || !pageIsOfRace(page, code, r, raceDate))
        return false;
    int cells = 0;
    for (HtmlNode label : page.Select("descendant::span[contains(@class,'title7_mainLabel')]")) {
        if (!HtmlPage::HasClass(label, "title7_mainLabel"))
            continue;
        const QString name = HtmlPage::Text(label);
        HtmlNode table = page.First("following::table[1]", label);
        if (!table)
            continue;
        for (OddsCell& cell : oddsCellsOf(page, table)) {
            if (!isOdds(cell.text))
                cell.text.clear(); // no votes, absent boat: no odds
            if (!cell.text.isEmpty() && storeCell(rec, kind, name, cell))
                ++cells;
        }
    }
    if (cells == 0)
        return false; // "データがありません。", a login or maintenance page, a page cut before its tables
    rec.OddsKyoteijyoCode = code;
    rec.UpdateDate = raceDate;
    rec.AsOfText = asOfTextOf(page);
    return true;
}

bool mOdds::ReadRaceResultPage(const QByteArray& html, const QString& code, int r, const QString& raceDate)
{
    if (busy_ || r < 1 || r > 12)
        return false;
    busy_ = true;
    BusyGuard guard{busy_};
    const HtmlPage page(MainElementOf(html));
    if (!page.ok() || !pageIsOfRace(page, code, r, raceDate))
        return false;
    // The payout table's exacta row: the first line is the one a dead heat lists first; a void
    // race shows "不成立" and a cancelled one no table, so neither gives numbers here.
    HtmlNode row = nullptr;
    for (HtmlNode td : page.Select("descendant::td[contains(text(),'2連単')]")) {
        if (HtmlPage::Text(td) == QStringLiteral("2連単")) {
            row = HtmlPage::Parent(td);
            break;
        }
    }
    if (!HtmlPage::IsElement(row, "tr"))
        return false;
    HtmlNode line = page.First("descendant::div[contains(concat(' ',normalize-space(@class),' '),' numberSet1_row ')]", row);
    if (!line)
        return false;
    std::vector<int> boats;
    for (HtmlNode n : page.Select("descendant::span[contains(concat(' ',normalize-space(@class),' '),' numberSet1_number ')]", line))
        boats.push_back(boatOf(n));
    if (!distinctBoats(boats, 2) || boats[0] == 0 || boats[1] == 0)
        return false;
    QString payout = HtmlPage::Text(page.First("descendant::span[contains(concat(' ',normalize-space(@class),' '),' is-payout1 ')]", row));
    payout.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (payout.isEmpty() || payout.size() > 9)
        return false;
    OddsRec& rec = Odds[size_t(r)];
    rec.OddsKyoteijyoCode = code;
    rec.FlashFirst = boats[0];
    rec.FlashSecond = boats[1];
    rec.FlashDividend = payout.toInt();
    rec.FlashKnown = true;
    return true;
}
