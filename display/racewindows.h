#pragma once
// The state of the three per-race windows the refresh writes: the race card, the bets window
// and the result window. The application context owns one; the Qt windows render it.
#include "display/mdiFocusState.h"
#include "display/mdiMainState.h"
#include "display/mdiResultState.h"

struct RaceWindows {
    explicit RaceWindows(SurfaceFactory surfaces = HeadlessSurfaceFactory())
        : raceCard(surfaces), focus(surfaces), result(surfaces)
    {
    }

    mdiMainState raceCard; // mdiMain
    mdiFocusState focus;   // mdiFocus
    mdiResultState result; // mdiResult
};
