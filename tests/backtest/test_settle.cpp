// Settling 100-yen bets against the payouts of real results files: refunds for boats that
// did not start properly, void bet types and races, special payouts and cancelled races.
#include "backtest/payouts.h"
#include "common/cp932.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace {

using O = Settlement::Outcome;

struct SettleCase {
    const char* file;
    int stadium;
    int race;
    BetKind kind;
    std::array<int, 3> frames;
    int count;
    bool ordered;
    O outcome;
    int payout;
};

class SettleTest : public ::testing::TestWithParam<SettleCase> {};

TEST_P(SettleTest, SettlesAsTheOrganizer)
{
    const SettleCase& c = GetParam();
    const QByteArray bytes = ReadAll(RealData(QStringLiteral("results/") + QLatin1String(c.file)));
    ASSERT_FALSE(bytes.isEmpty());
    const StadiumPayouts pay = ReadStadiumPayouts(bytes, c.stadium);
    ASSERT_TRUE(pay.Found);
    const Settlement s = SettleBet(c.frames, c.count, c.ordered, c.kind, pay.Races[size_t(c.race)]);
    EXPECT_EQ(int(s.outcome), int(c.outcome));
    EXPECT_EQ(s.Payout, c.payout);
}

INSTANTIATE_TEST_SUITE_P(
    RealFiles, SettleTest,
    ::testing::Values(
        // 津 7R: nobody held the winning 単勝 and ２連複 tickets: 70 yen back on every one.
        SettleCase{"K241026.TXT", 9, 7, BetKind::Renfuku2, {1, 6, 0}, 2, false, O::Special, 70},
        SettleCase{"K241026.TXT", 9, 7, BetKind::Renfuku2, {2, 3, 0}, 2, false, O::Special, 70},
        SettleCase{"K241026.TXT", 9, 7, BetKind::Rentan2, {6, 1, 0}, 2, true, O::Hit, 22800},
        SettleCase{"K241026.TXT", 9, 7, BetKind::Rentan2, {1, 6, 0}, 2, true, O::Lost, 0},
        SettleCase{"K241026.TXT", 9, 7, BetKind::Rentan3, {6, 1, 3}, 3, true, O::Hit, 129190},
        // 三国 4R: boats 1, 3 and 4 flew; ３連複 void, ３連単 still paid among the rest.
        SettleCase{"K241026.TXT", 10, 4, BetKind::Renfuku3, {2, 5, 6}, 3, false, O::Refund, 0},
        SettleCase{"K241026.TXT", 10, 4, BetKind::Rentan3, {2, 6, 5}, 3, true, O::Hit, 350},
        SettleCase{"K241026.TXT", 10, 4, BetKind::Rentan3, {2, 1, 6}, 3, true, O::Refund, 0},
        SettleCase{"K241026.TXT", 10, 4, BetKind::Renfuku2, {6, 2, 0}, 2, false, O::Hit, 110},
        // 若松 2R: four boats flew; only ２連単 was settled, everything else void.
        SettleCase{"K240508.TXT", 20, 2, BetKind::Rentan2, {4, 6, 0}, 2, true, O::Hit, 100},
        SettleCase{"K240508.TXT", 20, 2, BetKind::Rentan2, {6, 4, 0}, 2, true, O::Lost, 0},
        SettleCase{"K240508.TXT", 20, 2, BetKind::Renfuku2, {4, 6, 0}, 2, false, O::Refund, 0},
        SettleCase{"K240508.TXT", 20, 2, BetKind::Rentan3, {4, 6, 1}, 3, true, O::Refund, 0},
        // 唐津 8R: boat 4 absent; its bets are refunded, the rest settle as usual.
        SettleCase{"K240318.TXT", 23, 8, BetKind::Rentan3, {1, 4, 5}, 3, true, O::Refund, 0},
        SettleCase{"K240318.TXT", 23, 8, BetKind::Rentan3, {1, 5, 3}, 3, true, O::Hit, 1000},
        SettleCase{"K240318.TXT", 23, 8, BetKind::Renfuku3, {5, 3, 1}, 3, false, O::Hit, 350},
        // 江戸川: the whole day cancelled; 戸田: races 7 on cancelled, 4R held.
        SettleCase{"K240318.TXT", 3, 1, BetKind::Rentan2, {1, 2, 0}, 2, true, O::Refund, 0},
        SettleCase{"K240318.TXT", 2, 7, BetKind::Rentan2, {1, 2, 0}, 2, true, O::Refund, 0},
        SettleCase{"K240318.TXT", 2, 4, BetKind::Rentan2, {6, 4, 0}, 2, true, O::Hit, 11550},
        SettleCase{"K240318.TXT", 2, 4, BetKind::Renfuku2, {4, 6, 0}, 2, false, O::Hit, 3080}));

TEST(StadiumPayouts, MarksCancelledAndVoidRaces)
{
    const StadiumPayouts toda = ReadStadiumPayouts(ReadAll(RealData(QStringLiteral("results/K240318.TXT"))), 2);
    for (int r = 1; r <= 12; ++r) {
        EXPECT_EQ(toda.Races[size_t(r)].Cancelled, r >= 7) << r;
        EXPECT_EQ(toda.Races[size_t(r)].Present, r < 7) << r;
    }
    const StadiumPayouts none = ReadStadiumPayouts(ReadAll(RealData(QStringLiteral("results/K240318.TXT"))), 13);
    EXPECT_FALSE(none.Found);
    // A race with a void line of its own: every bet comes back.
    RacePayout voided;
    voided.Present = true;
    voided.Void = true;
    EXPECT_EQ(int(SettleBet({1, 2, 0}, 2, true, BetKind::Rentan2, voided).outcome), int(O::Refund));
}

TEST(StadiumPayouts, DeadHeatPaysEitherCombination)
{
    // Two boats tied for second: both ２連単 combinations were paid.
    const QByteArray bytes = TextToCp932(QStringLiteral("01KBGN\r\n"
                                                        "   1R       予選                         H1800m\r\n"
                                                        "  01  1 4444 あ 10   10  6.70   1    0.10     1.50.0\r\n"
                                                        "\r\n"
                                                        "        ２連単   1-2        300  人気     1 \r\n"
                                                        "                 1-3        500  人気     2 \r\n"
                                                        "        ２連複   1-2        200  人気     1 \r\n"
                                                        "01KEND\r\n"));
    const StadiumPayouts pay = ReadStadiumPayouts(bytes, 1);
    const RacePayout& race = pay.Races[1];
    EXPECT_EQ(SettleBet({1, 2, 0}, 2, true, BetKind::Rentan2, race).Payout, 300);
    EXPECT_EQ(SettleBet({1, 3, 0}, 2, true, BetKind::Rentan2, race).Payout, 500);
    EXPECT_EQ(SettleBet({2, 1, 0}, 2, false, BetKind::Renfuku2, race).Payout, 200);
    EXPECT_EQ(int(SettleBet({1, 4, 0}, 2, true, BetKind::Rentan2, race).outcome), int(O::Lost));
}

} // namespace
