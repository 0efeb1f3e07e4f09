#pragma once
// The forecast odds window's contents for one race, from the engine's forecast odds.
#include "display/mdiOddsState.h"

struct Engine;

// "２連複" (vote type 2), "２連単" (3), "連勝単式" (4), "" for any other.
QString OddsBetTypeText(int voteType);

// Fill the window for race `raceNo` (loading its grids on first use): the tables reset, the
// forecast odds worked out, then the caption, the names and the odds. No error handling of its
// own: a failure of the odds or of a grid reaches the caller (QvError), and the tables keep
// what was written before it.
void OddsDisp(Engine& e, mdiOddsState& w, int raceNo);
