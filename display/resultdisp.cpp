/*
 * Fills the result window of one race from the results model in a fixed order. It clears the
 * previous race's slit, boats and payouts, writes the heading and weather, and marks a race that
 * was not run. Then it writes the finishing order, the start slit by course and the payouts.
 * DispData wraps the fill so that a failure at any step keeps the cells already written, and it
 * repaints the grids either way.
 */
#include "display/resultdisp.h"

#include "common/format.h"
#include "common/strutil.h"
#include "engine/engine.h"

namespace {

constexpr int kRows = 6;

// A payout row: written only when something was paid.
void payout(cGrid& g, int row, const QString& combination, qint64 amount, int rank, bool withRank)
{
    // A zero or negative amount leaves the row as the clearing step left it, so an unpaid bet
    // shows nothing.
    if (amount <= 0)
        return;
    g.CellValue(row, 1, combination);
    g.CellValue(row, 2, ResultAmountText(amount));
    if (withRank)
        g.CellValue(row, 3, QString::number(rank));
}

void fill(const Engine& e, mdiResultState& w, int raceNo)
{
    const cKekkaFile& k = e.Kekka;

    // 1. Clear what the previous race may have left.
    for (int row = 1; row <= kRows; ++row)
        for (int col = 1; col <= 2; ++col)
            w.grdSlit.CellValue(row, col, QString());
    for (SlitBoat& boat : w.imgBoat)
        boat.Visible = false;
    for (cGrid& g : w.grdHaito)
        for (int row = 0; row < 5; ++row)
            for (int col = 1; col <= 3; ++col)
                g.CellValue(row, col, QString());

    // 2. Heading and weather.
    const std::array<QString, 4> parts = SplitRaceNoTitle(k.RaceNoTitle(raceNo));
    // parts[0] is the title; parts[1] to parts[3] go to weather columns 0-2.
    w.lblRaceTitle.Caption = parts[0];
    for (int col = 0; col < 3; ++col)
        w.grdWave.CellValue(1, col, parts[size_t(col) + 1]);

    // 3. No winner and no deciding move: the race was not run.
    if (k.ResultToWaku(raceNo, 1) == 0 && k.Finish(raceNo).isEmpty())
        w.lblRaceTitle.Caption = QString::number(raceNo) + QStringLiteral("R") + mdiResultState::kCancelled;

    // 4. Finishing order.
    cGrid& r = w.grdResult;
    for (int d = 1; d <= kRows; ++d) {
        const int f = k.ResultToWaku(raceNo, d);
        // Place d with no frame (0) empties the row and gives the frame cell the plain result
        // colours, so no frame colour from the previous race stays.
        if (f == 0) {
            for (int col = 0; col < 4; ++col)
                r.CellValue(d, col, QString());
            r.CellBackColor(d, 1, mdiResultState::kResultBackColor);
            r.CellForeColor(d, 1, 0x000000);
            continue;
        }
        r.CellValue(d, 0, k.Order(raceNo, f));
        r.CellValue(d, 1, QString::number(f));
        r.CellBackColor(d, 1, mdiResultState::FrameBackColor(f));
        r.CellForeColor(d, 1, mdiResultState::FrameForeColor(f));
        r.CellValue(d, 2, e.Bangumi.SensyuName(raceNo, f));
        r.CellValue(d, 3, k.RaceTime(raceNo, f));
    }

    // 5. Start slit, by course.
    cGrid& s = w.grdSlit;
    const int L = w.picPool.L();
    for (int c = 1; c <= kRows; ++c) {
        const int f = k.CourseToWaku(raceNo, c);
        // Frames outside 1-6 are skipped, and their boats stay hidden from step 1.
        if (f < 1 || f > kRows)
            continue;
        const double timing = double(k.StartTiming(raceNo, f));
        // The timing in seconds is shown as two digits of hundredths: 0.15 gives "15", written
        // ".15", or "F15" for a flying start.
        const QString digits = Format(timing * 100.0, QStringLiteral("00"));
        const QString order = k.Order(raceNo, f);
        QString start;
        if (order.contains(QLatin1Char('F'))) {
            start = QStringLiteral("F") + digits;
        } else {
            start = QStringLiteral(".") + digits;
            // Only the winner's course row gets the deciding move text.
            if (IsNumeric(order) && CDbl(order) == 1.0)
                s.CellValue(c, 2, TrimBlanks(k.Finish(raceNo)));
        }
        s.CellValue(c, 1, start);

        // A later start stands further left of the line, a flying one on or beyond it.
        SlitBoat& boat = w.imgBoat[size_t(f)];
        // Each course's boat sits on its own row, using the height of row 0 and raised by 6
        // pixels.
        boat.Top = (c - 1) * s.RowHeight(0) - 6;
        const double offset = 100.0 * timing;
        // ".15" counts as numeric and "F15" does not. With L=400 and timing 0.15, offset is 15, so
        // a normal start stands at 345 and a flying one at 355.
        boat.Left = int(RoundHalfEven(IsNumeric(start) ? L - 40 - offset : L - 40 + offset));
        boat.Visible = true;
    }

    // 6. Payouts, combinations in finishing order.
    const QString w1 = QString::number(k.ResultToWaku(raceNo, 1));
    const QString w2 = QString::number(k.ResultToWaku(raceNo, 2));
    const QString w3 = QString::number(k.ResultToWaku(raceNo, 3));
    const QChar dash = QLatin1Char('-'), eq = QLatin1Char('=');
    cGrid& h1 = w.grdHaito[0];
    payout(h1, 0, w1, k.DividendTansyo(raceNo), 0, false);
    // The two place (fukusyo) rows pair the first and second place frames with dividend indices 0
    // and 1.
    payout(h1, 1, w1, k.DividendFukusyo(raceNo, 0), 0, false);
    payout(h1, 2, w2, k.DividendFukusyo(raceNo, 1), 0, false);
    payout(h1, 3, w1 + dash + w2, k.DividendRensyoTansiki(raceNo), k.Dividend2RentanOrder(raceNo), true);
    payout(h1, 4, w1 + eq + w2, k.DividendRensyoFukusiki(raceNo), k.Dividend2RenfukuOrder(raceNo), true);
    cGrid& h2 = w.grdHaito[1];
    payout(h2, 0, w1 + dash + w2 + dash + w3, k.Dividend3RenTan(raceNo), k.Dividend3RentanOrder(raceNo), true);
    payout(h2, 1, w1 + eq + w2 + eq + w3, k.Dividend3Renfuku(raceNo), k.Dividend3RenfukuOrder(raceNo), true);
    // The three wide pairs are in place order (1st-2nd, 1st-3rd, 2nd-3rd) and match dividend
    // indices 0-2.
    const QString pairs[3] = {w1 + dash + w2, w1 + dash + w3, w2 + dash + w3};
    for (int i = 0; i < 3; ++i)
        payout(h2, 2 + i, pairs[i], k.DividendKakuRenFuku(raceNo, i), k.DividendKakuRenFukuOrder(raceNo, i), true);
}

} // namespace

void DispData(const Engine& e, mdiResultState& w, int raceNo)
{
    // Loading happens outside the try, so a failure while loading reaches the caller.
    if (!w.Loaded())
        w.Load();
    try {
        fill(e, w, raceNo);
    } catch (...) {
        // Silent by design: the window shows what could be filled.
    }
    for (cGrid* g : {&w.grdResult, &w.grdSlit, &w.grdHaito[0], &w.grdHaito[1], &w.grdWave})
        g->Refresh(false);
}
