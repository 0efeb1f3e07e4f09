/*
 * Fills the forecast odds window for one race. It loads the grids on first use and resets them. It
 * then has ForecastOddsCalc fill the engine's ForecastOdds table and writes the caption. For each
 * first boat k, it writes the racer's name into row 0 and one figure per other boat into rows 1 to
 * 5.
 */
#include "display/oddsdisp.h"

#include "common/format.h"
#include "common/strutil.h"
#include "engine/engine.h"
#include "engine/forecastodds.h"

QString OddsBetTypeText(int voteType)
{
    switch (voteType) {
    case 2: return QStringLiteral("２連複");
    case 3: return QStringLiteral("２連単");
    case 4: return QStringLiteral("連勝単式");
    default: return QString();
    }
}

void OddsDisp(Engine& e, mdiOddsState& w, int raceNo)
{
    if (!w.Loaded())
        w.Load();
    // Reset clears the previous race's names and odds, so any cell this pass skips stays empty.
    w.Reset();
    // Must run before P is read; P is a reference into the engine's state that this call fills.
    ForecastOddsCalc(e, raceNo);
    const ForecastOddsTable& P = e.st.ForecastOdds;
    const int voteType = e.Bangumi.VoteType(raceNo);
    w.lblRaceNo.Caption = StrWide(QString::number(raceNo)) + QStringLiteral("Ｒ  ") + OddsBetTypeText(voteType);
    const QString pattern = QStringLiteral("0.0");
    for (int k = 1; k <= 6; ++k) {
        cGrid& g = w.grdOdds[size_t(k - 1)];
        g.CellValue(0, 1, e.Bangumi.SensyuName(raceNo, k));
        int row = 1;
        for (int i = 1; i <= 6; ++i) {
            if (i == k)
                continue;
            if (voteType == 2) {
                // Either order: each pair once, in the table of its lower boat.
                if (i > k)
                    g.CellValue(row, 1, Format((0.5 * P[size_t(i)][size_t(k)] + P[size_t(k)][size_t(i)]) / 2.3, pattern));
            } else {
                g.CellValue(row, 1, Format(P[size_t(k)][size_t(i)], pattern));
            }
            // The row advances even when nothing is written, so row n keeps matching the frame
            // number Reset put in column 0.
            ++row;
        }
        g.Refresh(false);
    }
}
