#pragma once
// The forecast odds window ("予想オッズ") as state: six small tables, one per first boat, each
// with the racer's name and the forecast odds against every other boat, and the caption line
// naming the race and the bet type. OddsDisp (oddsdisp.h) fills it; the Qt window renders it.
#include "display/cGrid.h"
#include "display/windowstate.h"

#include <array>
#include <memory>

class mdiOddsState {
public:
    static inline const QString kCaption = QStringLiteral("予想オッズ");
    static constexpr int kCols = 2;
    static constexpr int kRows = 6;
    // The window's own background: dark, so that the white figures on it read well.
    static constexpr ColorRef kBackColor = 0x402010;
    static constexpr ColorRef kForeColor = 0xFFFFFF;

    explicit mdiOddsState(SurfaceFactory factory = HeadlessSurfaceFactory());

    // The window load: the six grids created, then Reset.
    void Load();
    bool Loaded() const { return loaded_; }
    // The window closed: the grids released until the next load.
    void Unload();
    // Every table back to its frame numbers, without names or odds.
    void Reset();

    // First boat k's table is index k - 1.
    GridSurface& picOdds(int index) { return *pics_[size_t(index)]; }
    std::array<cGrid, 6> grdOdds;
    LabelState lblRaceNo;

private:
    std::array<std::unique_ptr<GridSurface>, 6> pics_;
    bool loaded_ = false;
};
