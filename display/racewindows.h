#pragma once
// The state of the per-race windows the refresh writes: the race card, the bets window, the
// result window and the two record windows. The application context owns one; the Qt windows render it.
#include "display/mdiFocusState.h"
#include "display/mdiMainState.h"
#include "display/mdiOddsState.h"
#include "display/mdiRecordState.h"
#include "display/mdiResultState.h"

struct RaceWindows {
    explicit RaceWindows(SurfaceFactory surfaces = HeadlessSurfaceFactory())
        : raceCard(surfaces), focus(surfaces), result(surfaces), record(surfaces), recordByCourse(surfaces), odds(surfaces)
    {
    }

    mdiMainState raceCard; // mdiMain
    mdiFocusState focus;   // mdiFocus
    mdiResultState result; // mdiResult
    mdiRecordState record; // mdiRecord
    mdiRecordByCourseState recordByCourse; // mdiRecordByCourse
    mdiOddsState odds;                     // mdiOdds
};
