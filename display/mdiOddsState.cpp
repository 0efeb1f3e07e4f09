/*
 * Builds and resets the six forecast odds tables. The constructor takes one surface per table from
 * the factory. Load binds and styles each grid on its surface, marks the window loaded and calls
 * Reset. Reset colours each table's title row and column with its first boat's colours and
 * rewrites the frame numbers in column 0. Unload swaps every grid for an empty one, so Load must
 * run again before the grids are used.
 */
#include "display/mdiOddsState.h"

#include "common/kyotei.h"
#include "common/strutil.h"

mdiOddsState::mdiOddsState(SurfaceFactory factory)
{
    for (int i = 0; i < 6; ++i)
        pics_[size_t(i)] = factory(QStringLiteral("picOdds%1").arg(i));
    lblRaceNo.ForeColor = kForeColor;
    lblRaceNo.BackColor = kBackColor;
}

void mdiOddsState::Load()
{
    for (int k = 1; k <= 6; ++k) {
        // Table index k - 1 belongs to first boat k, matching the picOdds index rule.
        cGrid& g = grdOdds[size_t(k - 1)];
        pics_[size_t(k - 1)]->SetBackColor(kBackColor);
        // Init ties the grid to its surface and shape before any styling call is made on it.
        g.Init(*pics_[size_t(k - 1)], kCols, kRows, false, false);
        g.SetFont(QStringLiteral("ＭＳ ゴシック"), 12, false, false);
        // Column 0 two bytes wide, column 1 eight.
        g.FormatString(StrWide(QString::number(k)) + QStringLiteral("|　　　　"));
        // Rows as high as a line of the larger font: Init sized them for its own.
        g.AllTextLine(1);
        g.RefreshFlg(false);
        g.AllBackColor(kBackColor);
        g.AllForeColor(kForeColor);
        g.AutoReSize();
    }
    loaded_ = true;
    // A freshly loaded window therefore already shows its column of frame numbers, with no names
    // or odds.
    Reset();
}

void mdiOddsState::Unload()
{
    for (cGrid& g : grdOdds)
        g = cGrid();
    lblRaceNo.Caption.clear();
    loaded_ = false;
}

void mdiOddsState::Reset()
{
    for (int k = 1; k <= 6; ++k) {
        cGrid& g = grdOdds[size_t(k - 1)];
        g.RowBackColor(0, BoatColor(k, true));
        g.RowForeColor(0, BoatColor(k, false));
        g.ColBackColor(0, BoatColor(k, true));
        g.ColForeColor(0, BoatColor(k, false));
        g.ClearGrid(-1, -1);
        // For k = 3, column 0 reads 3, 1, 2, 4, 5, 6 in rows 0 to 5: the first boat on top, then
        // the others in ascending order.
        int row = 0;
        g.CellValue(row++, 0, StrWide(QString::number(k)));
        for (int i = 1; i <= 6; ++i)
            if (i != k)
                g.CellValue(row++, 0, StrWide(QString::number(i)));
        g.Refresh(false);
    }
}
