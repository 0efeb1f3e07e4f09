/*
 * Plans and applies the race card window's network pass. PlanNetworkPass turns the selection from
 * CurrentSelection into tagged fetch requests, and NetPassFetch routes the before-race page
 * through its own fetch. ApplyNetResult drops a completion whose tag no longer matches the
 * selection, then dispatches by tag kind to the before-race reader, which fills the engine's
 * exhibition records, or to the odds and result readers, which fill the race's OddsRec. ShowOdds
 * and ShowFlashResult copy that record into the bet labels, the bets window grids and status panel
 * 4. The two exhibition flags in e.st link planning and applying: once both are set, later passes
 * stop requesting the before-race page.
 */
#include "app/racenetpass.h"

#include "common/format.h"
#include "common/strutil.h"
#include "display/racecarddisp.h"
#include "display/racewindows.h"
#include "display/recommenddisp.h"
#include "app/racedisp.h"
#include "engine/engine.h"
#include "engine/mMermaid2.h"
#include "net/beforeinfo.h"
#include "net/mOdds.h"
#include "net/oddspages.h"
#include "net/pagetext.h"
#include "net/webtext.h"
#include "platform/websites.h"

#include <QDate>
#include <exception>

namespace {

// The order of this table is the order in which the five odds pages are requested.
constexpr std::pair<NetPage, OddsPageKind> kOddsPages[] = {
    {NetPage::OddsTrifecta, OddsPageKind::Trifecta},
    {NetPage::OddsTrio, OddsPageKind::Trio},
    {NetPage::OddsExactaQuinella, OddsPageKind::ExactaQuinella},
    {NetPage::OddsWide, OddsPageKind::Wide},
    {NetPage::OddsWinPlace, OddsPageKind::WinPlace},
};

// Gives false for every tag kind missing from kOddsPages (BeforeInfo, RaceResult, LegacyOdds) and
// then leaves *out untouched.
bool oddsKindOf(int kind, OddsPageKind* out)
{
    for (const auto& [page, oddsKind] : kOddsPages)
        if (int(page) == kind) {
            *out = oddsKind;
            return true;
        }
    return false;
}

// "1-2" / "１-５-２" as boats; false unless every boat is a digit 1..6 (half or full width) at
// its place.
bool boatsOf(const QString& text, int count, int* boats)
{
    // Boats sit at even positions with one separator between them, so 2 boats need 3 characters
    // and 3 boats need 5; the separators themselves are not checked.
    if (text.size() < 2 * count - 1)
        return false;
    for (int i = 0; i < count; ++i) {
        // digitValue also reads full-width digits, so "１-５-２" gives 1, 5, 2; a non-digit gives -1
        // and fails the range check.
        const int b = text.at(2 * i).digitValue();
        if (b < 1 || b > 6)
            return false;
        boats[i] = b;
    }
    return true;
}

// An odds text as "0.0"; a range or an empty cell stays as it is.
QString oddsText(const QString& text)
{
    return IsNumeric(text) ? Format(text.toDouble(), QStringLiteral("0.0")) : text;
}

// 0 means no boat; ShowOdds skips a bet line when either label gives 0, so a blank or out-of-range
// caption never indexes the odds tables.
int boatCaption(const LabelState& l)
{
    bool ok = false;
    const int f = l.Caption.trimmed().toInt(&ok);
    return ok && f >= 1 && f <= 6 ? f : 0;
}

NetApplied applyBeforeInfo(Engine& e, RaceWindows& w, RaceHooks& hooks, int r, const QByteArray& body)
{
    // With both flags set, the figures came with an earlier page; refusing this one keeps the
    // windows from being redrawn again.
    if (e.st.ExhibitionLoaded && e.st.StartExhibitionLoaded)
        return NetApplied::Refused; // read already by an earlier pass
    // A page that breaks off before its end would be read as one without figures, and the
    // flags would stop the fetching for good.
    const QString text = Utf8ToText(body);
    // Another page of the site (the odds, a notice) names the race too but has no figures table.
    if (!text.trimmed().endsWith(QStringLiteral("</html>"), Qt::CaseInsensitive)
        || !text.contains(QStringLiteral("部品交換")))
        return NetApplied::Refused;
    // The flags are set only after a successful parse, so a page that cannot be read leaves the
    // next pass to request it again.
    if (!BeforeInfoParse(text, r, e.Bangumi, e.st.ExhibitionRec, e.st.StartExhibitionRec))
        return NetApplied::Refused;
    e.st.ExhibitionLoaded = true;
    e.st.StartExhibitionLoaded = true;
    StartExhibitionDisp(e, w, r);
    // With the previous-day mode on, the prediction steps are skipped; only the start exhibition
    // and the exhibition columns are redrawn.
    if (!e.PreviousDay) {
        // Passes false as the third argument, where RaceDisp passes e.SinnyuFixation.
        EntryCourseExpect(e, r, false);
        CourseDataDisp(e, w, r);
        StartChartDisp(e, w, r);
        MarkDisp(e, w, r);
        // The periodic refresh has the user index before the bets.
        hooks.ShowUserSisu(r);
        RecommendDisp(e, w, r, [&hooks](bool visible) { hooks.FocusWindowShown(visible); });
    }
    ExhibitionDisp(e, w, r);
    return NetApplied::BeforeInfo;
}

} // namespace

RaceSelection CurrentSelection(const Engine& e)
{
    return {e.Bangumi.KyoteijyoCode(), e.SelectedRaceNo, CompactRaceDate(e.Bangumi.RaceDate())};
}

std::vector<FetchRequest> PlanNetworkPass(const Engine& e, const mOdds& odds, const WebSites& sites, bool online)
{
    std::vector<FetchRequest> plan;
    const RaceSelection sel = CurrentSelection(e);
    const int r = sel.raceNo;
    // Offline, a race outside 1..12, or a missing stadium code or date gives an empty plan.
    if (!online || r < 1 || r > 12 || sel.kyoteijyoCode.isEmpty() || sel.raceDate.isEmpty())
        return plan;
    // Each request carries the selection it was planned for, so ApplyNetResult can drop it if the
    // selection has changed by the time it completes.
    const auto request = [&](NetPage kind, const QString& address) {
        plan.push_back({FetchTag{sel.kyoteijyoCode, r, sel.raceDate, int(kind)}, address});
    };

    if (!(e.st.ExhibitionLoaded && e.st.StartExhibitionLoaded))
        request(NetPage::BeforeInfo,
                BeforeInfoUrl(sites, QDate::fromString(sel.raceDate, QStringLiteral("yyyyMMdd")),
                              sel.kyoteijyoCode.toInt(), r));

    // Odds are requested only from 9:00 by the engine's clock and only until the race's flash
    // result is known; after that a pass asks at most for the before-race page.
    if (e.now().time().hour() >= 9 && !odds.Odds[size_t(r)].FlashKnown) {
        if (sites.LegacyOdds) {
            request(NetPage::LegacyOdds, LegacyOddsPageUrl(sites, sel.kyoteijyoCode, r));
        } else {
            for (const auto& [page, kind] : kOddsPages)
                request(page, OddsPageUrl(sites, kind, sel.kyoteijyoCode, r, sel.raceDate));
            // The result page is requested after the five odds pages, and one site answers in
            // request order, so the odds are applied before the result.
            request(NetPage::RaceResult, RaceResultUrl(sites, sel.kyoteijyoCode, r, sel.raceDate));
        }
    }
    return plan;
}

bool KeepOddsOfTheDay(mOdds& odds, QString& dayKey, const Engine& e)
{
    const RaceSelection sel = CurrentSelection(e);
    // A change of the stadium alone or of the day alone gives a different key and clears the
    // records.
    const QString key = sel.kyoteijyoCode + QLatin1Char('/') + sel.raceDate;
    if (key == dayKey)
        return false;
    dayKey = key;
    // Every slot is reset, flash results included, so FlashKnown turns false and the next pass
    // asks for odds again.
    odds.Odds.fill(OddsRec{});
    return true;
}

FetchFunction NetPassFetch(FetchFunction fetch)
{
    // The default is filled in before BeforeInfoFetch wraps it, so both routes end in the same
    // underlying fetch.
    if (!fetch)
        fetch = [](const QString& address, const FetchOptions& options) { return FetchUrlBytes(address, options); };
    FetchFunction beforeInfo = BeforeInfoFetch(fetch);
    return [fetch, beforeInfo](const QString& address, const FetchOptions& options) {
        // Only the address decides the route: addresses containing "/beforeinfo?" take the
        // before-race fetch, all others go straight through.
        return address.contains(QStringLiteral("/beforeinfo?")) ? beforeInfo(address, options) : fetch(address, options);
    };
}

NetApplied ApplyNetResult(Engine& e, mOdds& odds, RaceWindows& w, RaceHooks& hooks, const FetchCompletion& c)
{
    const RaceSelection sel = CurrentSelection(e);
    // Checked before any reading, so a page for an earlier race or a failed fetch never touches
    // the current race's record.
    if (IsStaleResult(c.tag, sel) || !c.result.ok)
        return NetApplied::Dropped;
    const int r = sel.raceNo;
    if (r < 1 || r > 12)
        return NetApplied::Dropped;
    try {
        // The readers below fill this record, and ShowOdds and ShowFlashResult read it only after
        // the reader has returned.
        OddsRec& rec = odds.Odds[size_t(r)];
        OddsPageKind oddsKind{};
        if (c.tag.kind == int(NetPage::BeforeInfo))
            return applyBeforeInfo(e, w, hooks, r, c.result.body);
        if (oddsKindOf(c.tag.kind, &oddsKind)) {
            if (!odds.ReadTodayOddsPage(oddsKind, c.result.body, sel.kyoteijyoCode, r, sel.raceDate))
                return NetApplied::Refused;
            ShowOdds(e, rec, w.raceCard, w.focus);
            return NetApplied::Odds;
        }
        if (c.tag.kind == int(NetPage::RaceResult)) {
            if (!odds.ReadRaceResultPage(c.result.body, sel.kyoteijyoCode, r, sel.raceDate))
                return NetApplied::Refused;
            ShowFlashResult(e, rec, w.raceCard);
            return NetApplied::FlashResult;
        }
        if (c.tag.kind == int(NetPage::LegacyOdds)) {
            // The old page is read as EUC text; when it gives no odds but the record knows a flash
            // result, that result is shown instead.
            if (odds.ReadOddsPage(EucToText(c.result.body), sel.kyoteijyoCode, r, sel.raceDate)) {
                ShowOdds(e, rec, w.raceCard, w.focus);
                return NetApplied::Odds;
            }
            if (!rec.FlashKnown)
                return NetApplied::Refused;
            ShowFlashResult(e, rec, w.raceCard);
            return NetApplied::FlashResult;
        }
    } catch (const std::exception&) {
    }
    // Reached for an unknown tag kind or after a std::exception from a reader, so a throwing
    // reader counts as a refused page.
    return NetApplied::Refused;
}

void ShowOdds(const Engine& e, const OddsRec& rec, mdiMainState& raceCard, mdiFocusState& focus)
{
    // Odds of another day leave the labels and the status panel as they were.
    if (rec.UpdateDate.isEmpty() || rec.UpdateDate != CompactRaceDate(e.Bangumi.RaceDate()))
        return;
    for (UserBetLine& line : raceCard.userBets) {
        // Both boat labels must hold 1..6, and Exacta is indexed first boat, then second.
        const int f = boatCaption(line.lblUserFunaken), s = boatCaption(line.lblUserFunaken2);
        if (f == 0 || s == 0)
            continue;
        line.lblUserOdds.Caption = oddsText(rec.Exacta[size_t(f)][size_t(s)]);
        line.lblUserOdds.Visible = true;
    }
    raceCard.sbStatusBar[4] = rec.AsOfText;

    // The grids are left alone while the bets window is hidden or its grids are not built.
    if (!focus.Visible || !focus.GridsReady())
        return;
    int b[3] = {};
    cGrid& g = focus.grdFocus;
    // Rows are capped by MaxRow; the cells in column 0 and column 2 name the boats, and only rows
    // whose text boatsOf accepts receive odds.
    for (int row = 1; row <= 6 && row <= g.MaxRow(); ++row)
        if (boatsOf(g.CellValue(row, 0), 2, b))
            g.CellValue(row, 1, oddsText(rec.Exacta[size_t(b[0])][size_t(b[1])]));
    for (int row = 1; row <= 12 && row <= g.MaxRow(); ++row)
        if (boatsOf(g.CellValue(row, 2), 3, b))
            g.CellValue(row, 3, oddsText(rec.Trifecta[size_t(b[0])][size_t(b[1])][size_t(b[2])]));
    g.Refresh(false);
    cGrid& g2 = focus.grdFocus2;
    // The second grid has up to four rows, each carrying a quinella pair in columns 0 and 1 and a
    // trio in columns 2 and 3.
    for (int row = 1; row <= 4 && row <= g2.MaxRow(); ++row) {
        if (boatsOf(g2.CellValue(row, 0), 2, b))
            g2.CellValue(row, 1, oddsText(rec.Quinella[size_t(b[0])][size_t(b[1])]));
        if (boatsOf(g2.CellValue(row, 2), 3, b))
            g2.CellValue(row, 3, oddsText(rec.Trio[size_t(b[0])][size_t(b[1])][size_t(b[2])]));
    }
    g2.Refresh(false);
}

void ShowFlashResult(const Engine& e, const OddsRec& rec, mdiMainState& raceCard)
{
    // The official result of the day takes precedence, so the panel then keeps whatever it shows.
    if (e.KekkaLoaded && e.Kekka.RaceDate() == e.Bangumi.RaceDate())
        return; // the official result is there
    if (rec.OddsKyoteijyoCode != e.Bangumi.KyoteijyoCode()) {
        raceCard.sbStatusBar[4].clear();
        return;
    }
    if (!rec.FlashKnown)
        return;
    const QString text = FlashResultText(rec);
    // The panel is written only when the text differs from what it already shows.
    if (raceCard.sbStatusBar[4] != text)
        raceCard.sbStatusBar[4] = text;
}
