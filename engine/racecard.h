#pragma once
// Race card figures that are not cells: bet comparison, the stadium's course figures and the
// race type verdict.
#include <QString>
#include <array>

struct Engine;

// True when bet A (a1-a2) and bet B (b1-b2) are the same; betType 2 (unordered two-boat bet)
// also accepts them in the other order.
bool BetMatch(int a1, int a2, int b1, int b2, int betType);

// Fills e.st.KDataCourse[course][kind] from section "nn#" of "KDATA.QVL" (keys "kind-course");
// a missing file, key or non-numeric value reads as 0.
void KDataLoad(Engine& e, int code);
// Every course figure 0, as without a table.
void KDataClear(Engine& e);

// The race type verdict ("主力２者 ①③"): strengths into e.st.RaceStrength, then RaceTypeText.
// Raises error 9 (QvError) for a race outside 1..12; RaceCardDisp catches it.
QString RaceTypeGet(Engine& e, int raceNo);
// The verdict for strengths s[1..6]: the frames above the best minus 12, counted and listed.
QString RaceTypeText(const std::array<float, 7>& strength);
