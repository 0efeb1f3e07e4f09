#pragma once
// The bets window and the race card window's status panels, written from the engine's
// verdict: the recommended bets, the confidence text, the result texts and the hit marks.
#include "display/racewindows.h"
#include "engine/recommend.h"

#include <QStringList>
#include <functional>

struct Engine;

// A bet as the bets window shows it: frames joined by a half-width "-", digits full-width for
// the main bets ("１-２", "3-1").
QString BetText(const Bet& bet);
QStringList BetTexts(const BetList& bets);
// "①  信頼度 50%" style text of a confidence; empty when there is none.
QString ConfidenceText(const Confidence& c);

// The whole verdict of a race: status panels 2-4 of the race card window emptied, the ranking,
// the bets window shown (hidden while a report is built; `focusShown` hears of it) and filled,
// the confidence text, and once the day's results are loaded the entry, refunds, result and
// dividend texts and the hit check. A run-time error ends it silently with what was written.
void RecommendDisp(Engine& e, RaceWindows& w, int raceNo, const std::function<void(bool)>& focusShown = {});

// Bets window: fills both grids from e.st.RecommendOrder (creating them on first use) in black;
// the grids stay empty when there is no order.
void DispFocus(Engine& e, RaceWindows& w, int raceNo);
// Bets window: turns the bets that hit red against the results model's first three places
// (a boat listed there without a numeric placing, e.g. after a flying start, is no place).
// Any error ends the check silently.
void CheckResult(Engine& e, RaceWindows& w, int raceNo);
