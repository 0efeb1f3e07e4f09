#pragma once
// The race card window's writers: the race card grid, the racer table, the course table, the
// title and closing-time labels and the start-timing diagram of a race, formatted from the
// models and the engine's figures.
//
// Every display operation takes the race number 1..12, catches its own run-time errors and
// shows them as a warning box; what was written before the error stays.
#include "display/gridsurface.h"
#include "display/racewindows.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>

struct Engine;

// Title, closing time, title colour, race card columns 1-16 and 22, race type label.
void RaceCardDisp(Engine& e, RaceWindows& w, int raceNo);
// Race card columns 17-19 (start exhibition course, hidden column, start timing).
void StartExhibitionDisp(Engine& e, RaceWindows& w, int raceNo);
// Race card columns 20-21 (exhibition time, tilt).
void ExhibitionDisp(Engine& e, RaceWindows& w, int raceNo);
// Racer table columns 0-21 and the colour of the racer's name in the race card.
// Errors are titled "SensyuDataDispErr".
void SensyuDataDisp(Engine& e, RaceWindows& w, int raceNo);
// Course table columns 1-11, one row per predicted course. Errors are titled "CourseDataDisp".
void CourseDataDisp(Engine& e, RaceWindows& w, int raceNo);
// The start-timing diagram (w.raceCard.picPool).
void StartChartDisp(Engine& e, RaceWindows& w, int raceNo);

// The mark of a rank: "◎", "○", "△", "×" for 1..4, empty for every other rank.
QString MarkText(int rank);
// Writes the three forecasters' marks of every frame into the racer table (columns 23-25, row
// = frame) and redraws it. An error of 波平 or 舟吉 propagates (QvError) so that the refresh
// reports it; nothing is written then.
void MarkDisp(Engine& e, RaceWindows& w, int raceNo);

// Title colours.
constexpr ColorRef kRaceTitleClosed = Rgb(176, 176, 176); // voting has closed
constexpr ColorRef kRaceTitleOpen = Rgb(0, 0, 0);
constexpr ColorRef kWomanNameColor = Rgb(255, 128, 128);

// The title colour rule shared with the periodic refresh: closed when the race date lies
// before today, or (on the race day) when a closing time ("hh:nn:ss") is given and is not
// later than the current time; open otherwise. An invalid raceDate counts as today.
ColorRef RaceTitleColor(const QDate& raceDate, const QString& closingHour, const QDateTime& now);
// The program's RaceDate text ("yyyy/mm/dd") as a date; invalid when it is not one.
QDate RaceDateOf(const QString& raceDate);

// Clicks on the race card grid (0-based column and the clicked cell's text).
constexpr int kRaceCardExhibitionCol = 20;
constexpr int kRaceCardHayamiCol = 22;
// The race to select for a click, or 0 for nothing: only a numeric 早見 cell naming a race 1..12.
int RaceCardClickRaceNo(int col, const QString& cellText);
// True when the click opens the exhibition time dialog (then ExhibitionDisp of the race).
inline bool RaceCardClickOpensExhibition(int col) { return col == kRaceCardExhibitionCol; }
