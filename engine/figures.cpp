/*
 * Assembles a race's figures from the engine state. RaceForecastGet copies the entry and
 * recommendation and adds the marks and confidence. RaceFiguresGet adds the forecast odds and,
 * when the results are for the program's day, the places and which bets hit.
 */
#include "engine/figures.h"

#include "engine/engine.h"
#include "engine/racecard.h"

namespace {

// One flag per bet, in the bets' order, taken from BetHits; `ordered` is true for the exact-order
// kinds.
QVector<bool> hitsOf(const BetList& bets, bool ordered, const RacePlaces& places)
{
    QVector<bool> hits;
    hits.reserve(bets.size());
    for (const Bet& b : bets)
        hits.append(BetHits(b, ordered, places));
    return hits;
}

} // namespace

RaceFigures RaceForecastGet(Engine& e, int raceNo, const RaceMarks* marks)
{
    RaceFigures f;
    f.RaceNo = raceNo;
    const EngineState& st = e.st;
    f.ExpectCourse = st.ExpectCourse;
    f.ExpectWaku = st.ExpectWaku;
    f.ExpectTactics = st.ExpectTactics;
    f.RaceStrength = st.RaceStrength;
    f.RaceType = RaceTypeText(st.RaceStrength);
    f.RecommendOrder = st.RecommendOrder;
    f.RecommendProb = st.RecommendProb;
    f.Bets = RecommendBetsGet(st.RecommendOrder);
    // Each figure on its own: a failing one leaves the others.
    if (marks) {
        f.Marks = *marks;
    } else {
        // A thrown error leaves the marks default-constructed, and nothing is reported; the
        // confidence below is handled the same way.
        try {
            f.Marks = RaceMarksGet(e, raceNo);
        } catch (...) {
        }
    }
    try {
        f.TopConfidence = ConfidenceGet(e, raceNo);
    } catch (...) {
    }
    return f;
}

RaceFigures RaceFiguresGet(Engine& e, int raceNo)
{
    RaceFigures f = RaceForecastGet(e, raceNo);
    try {
        ForecastOddsCalc(e, raceNo);
        f.ForecastOdds = e.st.ForecastOdds;
    } catch (...) {
        // After a failed calculation the figures still take whatever odds the state holds.
        f.ForecastOdds = e.st.ForecastOdds;
    }
    try {
        const QString resultDate = e.Kekka.RaceDate();
        if (!resultDate.isEmpty() && resultDate == e.Bangumi.RaceDate()) {
            f.Places = RacePlacesGet(e, raceNo);
            f.Settled = true;
            f.Hits.Rentan2 = hitsOf(f.Bets.Rentan2, true, f.Places);
            f.Hits.Rentan3 = hitsOf(f.Bets.Rentan3, true, f.Places);
            f.Hits.Renfuku2 = hitsOf(f.Bets.Renfuku2, false, f.Places);
            f.Hits.Renfuku3 = hitsOf(f.Bets.Renfuku3, false, f.Places);
        }
    } catch (...) {
        // An error part-way clears Settled but keeps any places or hit lists already filled.
        f.Settled = false;
    }
    return f;
}
