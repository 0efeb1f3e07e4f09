#pragma once
#include <QJsonArray>
#include <QJsonObject>

#include "userindex/mUserSisu.h"

class cGrid;
struct Engine;
struct RaceFigures;
struct RaceWindows;

// Every cell value of a grid, row by row.
QJsonArray GridJson(const cGrid& g);
// What the user sees of the selected race: the race card grids and labels, the predicted
// entry, the recommendation, the bets window, the status panels and the forecast odds, with
// the race's figures as values under "figures".
QJsonObject RaceJson(const Engine& e, const RaceWindows& w, const QJsonObject& figures);
// The figures of a race: entry, marks (ranks by frame), strengths and race type, the
// recommendation, the bets (frames, main or covering, hit once the results are in),
// confidence, forecast odds, the places, and the user index values and bets.
QJsonObject FiguresJson(const RaceFigures& f, const UserSisuValues& userValues, const UserSisuBets& userBets);
