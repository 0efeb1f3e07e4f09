#pragma once
// What each column of the race card window's three tables holds, for the tooltips of their
// column headers.
#include <QString>

enum class RaceCardTable { RaceCard, Racers, Courses };

// The tooltip of column `col` (0-based) of a table; empty for a column outside it.
QString RaceCardColumnTip(RaceCardTable table, int col);
