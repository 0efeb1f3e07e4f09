#pragma once
// The verdict of the forecast as values: the recommendation order of the six boats (national
// win rate as a strength class looked up in the forecast data table, plus the boat's own
// figures), the recommended bets, the confidence and the hit check against the results.
#include <QString>
#include <QVector>

#include <array>

struct Engine;

// The motor's 2-place rate m blended with the entry's results in this meeting (its Seiseki):
// (20 * m + places 1 and 2) / (characters + 20); m itself for an empty Seiseki. Raises the
// model's error 9 for an entry outside the race program.
float MotorCorrected(Engine& e, float motorRate, int raceNo, int wakuNo);

// Fills e.st.RecommendProb (forecast data value by frame) and e.st.RecommendOrder (frame at
// each rank, favourite first); both are zeroed first. False, without a message, when the
// ranking could not be completed: all six win rates equal, a strength class outside 0..49, no
// forecast data table, or any other run-time error. What was written before stays.
bool RecommendRank(Engine& e, int raceNo);

// One recommended bet: the frames in order (a two-boat bet leaves the third 0). A main bet is
// shown with full-width digits, a covering bet with half-width ones.
struct Bet {
    std::array<int, 3> Frames{};
    int Count = 0; // 2 or 3
    bool Main = false;
    bool operator==(const Bet&) const = default;
};
using BetList = QVector<Bet>;

// The recommended bets of an order (frame at ranks 1..6). All lists are empty when ranks 1..4
// do not hold four different frames 1..6 (no order).
struct RecommendedBets {
    BetList Rentan2;  // ２連単, 6 bets
    BetList Rentan3;  // ３連単, 12 bets
    BetList Renfuku2; // ２連複, 4 bets
    BetList Renfuku3; // ３連複, 4 bets
};
RecommendedBets RecommendBetsGet(const std::array<int, 7>& order);

// The confidence of the favourite: its frame and the percentage shown (50, 45 or 40); frame 0
// when no confidence is given (the favourite is not also best by both national rates, or its
// share of the forecast data values is below 30%).
struct Confidence {
    int Frame = 0;
    int Percent = 0;
};
Confidence ConfidenceGet(Engine& e, int raceNo);

// The frames of places 1..3 of a race in the results (index 0 unused). A place whose boat has
// no numeric placing (e.g. after a flying start) is 0, so a race with two finishers never hits
// a three-boat bet. Raises the results model's errors.
using RacePlaces = std::array<int, 4>;
RacePlaces RacePlacesGet(const Engine& e, int raceNo);
// True when the bet hits the places: an ordered bet names places 1..Count in order, an
// unordered one holds each of their frames.
bool BetHits(const Bet& bet, bool ordered, const RacePlaces& places);

// The bet type that settles the race's two-boat bets for the user bets: 2 (either order) when
// the first two places are placed and the ordered two-boat bet paid nothing, otherwise the
// program's vote type. Raises the models' errors.
int ResultBetType(const Engine& e, int raceNo);
