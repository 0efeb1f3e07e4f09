#pragma once
// What the back-test measures: per race the forecast's outcome as values, and over the races
// the forecasters' rates, the entry accuracy and each bet list's money, split by stadium,
// grade, race type, confidence band and month.
#include "backtest/payouts.h"
#include "engine/recommend.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <array>
#include <cstdint>

// The bet lists, in the order of every table.
enum class BetListId { Rentan2Main, Rentan2Cover, Rentan3Main, Rentan3Cover, Renfuku2, Renfuku3, User };
constexpr int kBetLists = 7;
QString BetListName(int list); // "２連単本線", ...

constexpr int kForecasters = 3; // 波平, 舟吉, 洋助
QString ForecasterName(int f);

struct ListOutcome {
    int Bets = 0;    // bets settled (refunds not counted)
    int Hits = 0;    // bets that paid their combination's payout
    int Refunds = 0; // bets whose stake came back
    int Specials = 0; // bets paid the special payout
    int64_t Payout = 0; // yen, for 100 yen a bet
};

// One race of the back-test, as the forecast before the race saw it and the results settled it.
struct RaceOutcome {
    QDate Date;
    int Stadium = 0;
    int RaceNo = 0;
    QString Grade;    // "SG", "G1", "G2", "G3", "OTHER"
    QString RaceType; // the recommendation's race type; empty when none
    int Confidence = 0; // 0 (none), 40, 45, 50
    bool Cancelled = false;
    bool Void = false;
    std::array<int, 4> Places{};          // frames of places 1..3, 0 when not placed
    std::array<int, kForecasters> Honmei{}; // each forecaster's ◎ frame, 0 for none
    int EntryBoats = 0;    // boats that took their predicted course
    bool EntryAll = false; // the whole entry as predicted
    bool EntryKnown = false; // the results give every boat's course
    std::array<ListOutcome, kBetLists> Lists{};
    // The forecast itself, to show that nothing after it changed it.
    std::array<int, 7> ExpectCourse{};
    RecommendedBets Bets;
};

// Sums over a group of races.
struct ForecasterRates {
    int Races = 0;
    int Win = 0, TopTwo = 0, TopThree = 0;
};
struct EntryRates {
    int Races = 0;
    int Boats = 0, BoatsRight = 0, RacesAllRight = 0;
};
struct ListSummary {
    int Races = 0; // races with at least one settled bet of the list
    int Bets = 0, Hits = 0, Refunds = 0, Specials = 0;
    int64_t Stake = 0, Payout = 0;
    int64_t MaxDrawdown = 0; // largest fall of the cumulative profit from a previous high, yen
    int LongestLosingRun = 0; // races in a row whose bets of the list paid nothing
    double ReturnRate() const { return Stake > 0 ? double(Payout) * 100.0 / double(Stake) : 0.0; }
    double Low = 0, High = 0; // bootstrap interval of the return rate (%), 90 %
};
struct GroupSummary {
    QString Dimension; // "全体", "場", "グレード", "レース型", "信頼度", "月"
    QString Key;
    int Races = 0, Cancelled = 0, Void = 0;
    std::array<ForecasterRates, kForecasters> Forecasters{};
    EntryRates Entry;
    std::array<ListSummary, kBetLists> Lists{};
};

struct BacktestSummary {
    QDate From, To;
    int Days = 0;
    QVector<GroupSummary> Groups; // "全体" first, then each dimension by key
    // Cumulative profit (yen) per list after each race, in the races' order.
    std::array<QVector<int64_t>, kBetLists> Profit;
};

// Bootstrap resamples and seed of the 回収率 interval.
constexpr int kBootstrapSamples = 500;
constexpr uint64_t kBootstrapSeed = 20240101;

// Sums the races (already in date, stadium, race order). Deterministic: the bootstrap uses a
// fixed seed.
BacktestSummary Summarize(const QVector<RaceOutcome>& races, const QDate& from, const QDate& to, int days);

// A race index 0..n-1 from 32 random bits: the bits scaled to n by one multiplication (each
// index's chance is off 1/n by less than 1/2^32). The bootstrap draws a year's races some 2e8
// times, two to a 64-bit random number; a division per draw cost more than the rest of it.
inline uint32_t ScaledDraw(uint32_t bits, uint32_t n)
{
    return uint32_t((uint64_t(bits) * n) >> 32);
}
