#pragma once
// The payouts of a day's results file as the settling of bets needs them: per race and bet
// type the winning combinations with their yen, or the special payout, or void; the boats
// whose bets are refunded; cancelled and void races. Read straight from the file's lines,
// so dead heats (several winning combinations) and "特払い" keep what the organizer paid.
#include <QByteArray>
#include <QVector>

#include <array>

enum class BetKind { Rentan2, Rentan3, Renfuku2, Renfuku3 };
constexpr int kBetKinds = 4;

struct KindPayout {
    enum class Status { Missing, Paid, Special, Void };
    Status status = Status::Missing;
    int SpecialYen = 0; // yen per 100 yen for "特払い"
    struct Line {
        std::array<int, 3> Frames{};
        int Yen = 0;
    };
    QVector<Line> Lines; // winning combinations, usually one
};

struct RacePayout {
    bool Present = false;   // the race has a block of its own in the file
    bool Cancelled = false; // "中止" in the block's payout table
    bool Void = false;      // "レース不成立"
    std::array<bool, 7> Refunded{}; // by frame: absent, flying or late start ("K", "F", "L")
    std::array<KindPayout, kBetKinds> Kinds;
};

struct StadiumPayouts {
    bool Found = false;
    std::array<RacePayout, 13> Races; // 1..12
};

// The block of stadium `code` (1..24) of a results file's bytes (CP932). Found stays false
// when the file has no block for it.
StadiumPayouts ReadStadiumPayouts(const QByteArray& bytes, int code);

// How one 100-yen bet was settled.
struct Settlement {
    enum class Outcome { Lost, Hit, Special, Refund };
    Outcome outcome = Outcome::Lost;
    int Payout = 0; // yen paid back for the 100 yen (0 for a refund: the stake is not counted)
};

// Frames of the bet (Count 2 or 3). `ordered` for exacta and trifecta bets.
Settlement SettleBet(const std::array<int, 3>& frames, int count, bool ordered, BetKind kind, const RacePayout& race);
