#pragma once
// The user index in the race card window.
#include "display/mdiMainState.h"
#include "userindex/mUserSisu.h"

struct Engine;

// Shows the active index of the race in the race card window: column 22 of the racer table,
// the user bets panel with the hit mark against the day's results, and the definition's name
// in panel 2 of the main window's status bar. An error is shown as a warning box with its
// description; what was written before it stays.
void ShowUserSisu(Engine& e, mdiMainState& card, const UserSisuSet& set, int raceNo);

