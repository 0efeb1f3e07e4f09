#pragma once
// The engine test fixture with the per-race windows' state beside it, for the writers.
#include "display/racewindows.h"
#include "engine/test_recommend_fixture.h"

namespace rectest {

struct TestDesk : TestEngine {
    TestDesk() { windows.raceCard.Load(0); }
    RaceWindows windows;
    RaceWindows& w() { return windows; }
};

} // namespace rectest
