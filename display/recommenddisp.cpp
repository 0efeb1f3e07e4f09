/*
 * Turns the engine's recommended bets, confidence and results into the texts of the bets window
 * and the race card's status panels. RecommendDisp drives the pass: it clears panels 2-4, ranks
 * the race, shows the bets window and fills its grids through DispFocus, and writes the confidence
 * text. When the results model holds the program's date, it also writes the result texts through
 * resultTexts, which calls CheckResult to colour the hits. DispFocus and CheckResult both read
 * e.st.RecommendOrder, so the hit marks line up with the rows only while that order stays
 * unchanged between the two calls.
 */
#include "display/recommenddisp.h"

#include "common/format.h"
#include "common/kyotei.h"
#include "common/strutil.h"
#include "engine/engine.h"

namespace {

const QString kRaceVoid = QStringLiteral("レース不成立");

bool isFrame(int f) { return f >= 1 && f <= 6; }

// Empties rows 1.. of a bets grid in black and writes the two bet columns; one redraw.
void fillGrid(cGrid& g, const BetList& col0, const BetList& col2)
{
    // Drawing is switched off while every cell is emptied and rewritten, then set back to its
    // earlier state, so the grid repaints once and not once per cell.
    const bool drawing = g.RefreshFlg();
    g.RefreshFlg(false);
    for (int row = 1; row <= g.MaxRow(); ++row)
        for (int col = 0; col <= g.MaxCol(); ++col) {
            g.CellValue(row, col, QString());
            g.CellForeColor(row, col, 0x000000);
        }
    // Row 0 is never touched. Bets past the last row are dropped, so a list longer than MaxRow
    // shows only its first MaxRow bets.
    for (int i = 0; i < col0.size() && i + 1 <= g.MaxRow(); ++i)
        g.CellValue(i + 1, 0, BetText(col0[i]));
    for (int i = 0; i < col2.size() && i + 1 <= g.MaxRow(); ++i)
        g.CellValue(i + 1, 2, BetText(col2[i]));
    g.RefreshFlg(drawing);
    g.Refresh(false);
}

// Colours the rows of a bet column whose bet hits.
void markHits(cGrid& g, int col, const BetList& bets, bool ordered, const RacePlaces& places)
{
    for (int i = 0; i < bets.size() && i + 1 <= g.MaxRow(); ++i)
        if (BetHits(bets[i], ordered, places))
            g.CellForeColor(i + 1, col, mdiFocusState::kHitColor);
}

void resultTexts(Engine& e, RaceWindows& w, int raceNo)
{
    auto& bar = w.raceCard.sbStatusBar;
    const cKekkaFile& k = e.Kekka;
    // Panel 2 starts with the entry style and the refunds label. The loop below appends each frame
    // whose order holds 'F' or 'L', e.g. frames 2 and 5 add "25".
    bar[2] = QStringLiteral("進入： ") + k.SinnyuStyle(raceNo) + QStringLiteral("  返還： ");
    const QString finish = k.Finish(raceNo);
    if (finish != kRaceVoid) {
        bar[3] = finish;
        // The hit check runs only for a race that has a finish.
        CheckResult(e, w, raceNo);
    } else {
        bar[3].clear();
    }
    for (int f = 1; f <= 6; ++f) {
        const QString order = k.Order(raceNo, f);
        if (order.contains(QLatin1Char('F')) || order.contains(QLatin1Char('L')))
            bar[2] += QString::number(f);
    }

    const int r1 = k.ResultToWaku(raceNo, 1);
    const int r2 = k.ResultToWaku(raceNo, 2);
    // A place that names no frame has no numeric order either.
    auto placed = [&](int f) { return isFrame(f) && IsNumeric(k.Order(raceNo, f)); };
    if ((r1 > 0 || r2 > 0) && placed(r1) && placed(r2)) {
        // '-' when an exacta dividend of at least 1 was paid, '=' otherwise. E.g. r1=3 and r2=1
        // with a paid exacta give 結果： followed by "3-1" passed through StrWide.
        const QChar sep = k.DividendRensyoTansiki(raceNo) < 1 ? QLatin1Char('=') : QLatin1Char('-');
        bar[4] = QStringLiteral("結果：") + StrWide(QString::number(r1) + sep + QString::number(r2));
    } else {
        bar[4] = kRaceVoid;
    }

    if (bar[4] != kRaceVoid) {
        const int rentan = k.DividendRensyoTansiki(raceNo);
        const int renfuku = k.DividendRensyoFukusiki(raceNo);
        // The exacta dividend is shown unless the race's VoteType is 2 or no exacta was paid; in
        // those cases the quinella dividend is shown.
        const int amount = (e.Bangumi.VoteType(raceNo) != 2 && rentan > 0) ? rentan : renfuku;
        bar[4] += QStringLiteral("  配当： ") + Format(double(amount), QStringLiteral("#,###,###円"));
    }
}

} // namespace

QString BetText(const Bet& bet)
{
    QString out;
    for (int i = 0; i < bet.Count; ++i) {
        if (!out.isEmpty())
            out += QLatin1Char('-');
        // Only Frames[0] to Frames[Count-1] are read.
        const QString digit = QString::number(bet.Frames[size_t(i)]);
        out += bet.Main ? StrWide(digit) : digit;
    }
    return out;
}

QStringList BetTexts(const BetList& bets)
{
    QStringList texts;
    for (const Bet& b : bets)
        texts << BetText(b);
    return texts;
}

QString ConfidenceText(const Confidence& c)
{
    if (!isFrame(c.Frame))
        return QString();
    return CircledNumber(c.Frame) + QStringLiteral(" 信頼度 ") + QString::number(c.Percent) + QLatin1Char('%');
}

void DispFocus(Engine& e, RaceWindows& w, int /*raceNo*/)
{
    try {
        w.focus.EnsureGrids();
        const RecommendedBets bets = RecommendBetsGet(e.st.RecommendOrder);
        fillGrid(w.focus.grdFocus, bets.Rentan2, bets.Rentan3);
        fillGrid(w.focus.grdFocus2, bets.Renfuku2, bets.Renfuku3);
    } catch (...) {
        // The grids keep what was written; the caller goes on.
    }
}

void CheckResult(Engine& e, RaceWindows& w, int raceNo)
{
    try {
        w.focus.EnsureGrids();
        const RacePlaces places = RacePlacesGet(e, raceNo);
        // The bets the grids show: DispFocus wrote them from the same order.
        const RecommendedBets bets = RecommendBetsGet(e.st.RecommendOrder);
        cGrid& g = w.focus.grdFocus;
        markHits(g, 0, bets.Rentan2, true, places);
        markHits(g, 2, bets.Rentan3, true, places);
        cGrid& g2 = w.focus.grdFocus2;
        markHits(g2, 0, bets.Renfuku2, false, places);
        markHits(g2, 2, bets.Renfuku3, false, places);
        g.Refresh(false);
        g2.Refresh(false);
    } catch (...) {
        // The hit check fails silently.
    }
}

void RecommendDisp(Engine& e, RaceWindows& w, int raceNo, const std::function<void(bool)>& focusShown)
{
    try {
        auto& bar = w.raceCard.sbStatusBar;
        bar[2].clear();
        bar[3].clear();
        bar[4].clear();

        RecommendRank(e, raceNo);

        // The bets window is hidden while a report is in progress; focusShown, when set, gets the
        // same flag.
        const bool visible = !e.st.ReportInProgress;
        w.focus.Visible = visible;
        if (focusShown)
            focusShown(visible);
        DispFocus(e, w, raceNo);

        // Every path below writes the panel; emptying it first keeps an error from leaving
        // the text of the previous race.
        w.focus.sbStatus.clear();
        w.focus.sbStatus = ConfidenceText(ConfidenceGet(e, raceNo));

        const QString resultDate = e.Kekka.RaceDate();
        // Results are shown only when the results model is loaded for the program's day; an empty
        // result date never matches.
        if (!resultDate.isEmpty() && resultDate == e.Bangumi.RaceDate())
            resultTexts(e, w, raceNo);
    } catch (...) {
        // Ends silently with what was written.
    }
}
