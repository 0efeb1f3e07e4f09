#pragma once
// The figures of a race as values, for whoever reads them rather than the windows' cells: the
// command-line front end, tests, the report and the back-test.
#include "engine/forecastodds.h"
#include "engine/marks.h"
#include "engine/recommend.h"

#include <QString>
#include <array>

struct Engine;

struct RaceFigures {
    int RaceNo = 0;
    // Predicted entry (1-based): course by frame, frame by course, tactic by course.
    std::array<int, 7> ExpectCourse{};
    std::array<int, 7> ExpectWaku{};
    std::array<QString, 7> ExpectTactics;
    RaceMarks Marks;
    std::array<float, 7> RaceStrength{};
    QString RaceType;
    std::array<int, 7> RecommendOrder{};
    std::array<float, 7> RecommendProb{};
    RecommendedBets Bets;
    Confidence TopConfidence;
    ForecastOddsTable ForecastOdds{};
    // The day's results, when they are loaded for the program's day: the first three places and
    // which bets hit (same order as Bets).
    bool Settled = false;
    RacePlaces Places{};
    struct BetHitList {
        QVector<bool> Rentan2, Rentan3, Renfuku2, Renfuku3;
    } Hits;
};

// The figures of race `raceNo` from the state the last refresh of that race left (entry,
// strengths, recommendation), with the marks, the forecast odds and the hit check worked out
// again. A figure whose computation fails keeps its empty value.
RaceFigures RaceFiguresGet(Engine& e, int raceNo);
// The forecast part alone (entry, strengths, race type, recommendation, bets, confidence and the
// marks, taken from `marks` when given): no forecast odds, no hit check.
RaceFigures RaceForecastGet(Engine& e, int raceNo, const RaceMarks* marks = nullptr);
