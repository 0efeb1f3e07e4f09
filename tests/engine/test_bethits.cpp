// The hit check on values: a bet against the first three places of a race.
#include "engine/recommend.h"

#include <gtest/gtest.h>

namespace {

Bet bet(std::initializer_list<int> frames)
{
    Bet b;
    for (int f : frames)
        b.Frames[size_t(b.Count++)] = f;
    return b;
}

} // namespace

TEST(BetHits, OrderedAndUnorderedAgainstThePlaces)
{
    struct Case {
        Bet bet;
        bool ordered;
        RacePlaces places;
        bool hit;
    };
    const Case cases[] = {
        {bet({1, 2}), true, {0, 1, 2, 4}, true},
        {bet({2, 1}), true, {0, 1, 2, 4}, false},    // wrong order
        {bet({2, 1}), false, {0, 1, 2, 4}, true},    // either order
        {bet({1, 4}), false, {0, 1, 2, 4}, false},   // third place is not second
        {bet({1, 2, 4}), true, {0, 1, 2, 4}, true},
        {bet({1, 4, 2}), true, {0, 1, 2, 4}, false},
        {bet({4, 1, 2}), false, {0, 1, 2, 4}, true},
        {bet({1, 2, 3}), false, {0, 1, 2, 4}, false},
        // Only two boats placed (the third flew): no three-boat bet hits, two-boat bets still do.
        {bet({1, 2, 3}), true, {0, 1, 2, 0}, false},
        {bet({3, 2, 1}), false, {0, 1, 2, 0}, false},
        {bet({1, 2}), true, {0, 1, 2, 0}, true},
        // No result at all.
        {bet({1, 2}), true, {0, 0, 0, 0}, false},
        {bet({1, 2}), false, {0, 0, 0, 0}, false},
        // An empty bet never hits.
        {Bet{}, true, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BetHits(c.bet, c.ordered, c.places), c.hit)
            << c.bet.Frames[0] << "-" << c.bet.Frames[1] << "-" << c.bet.Frames[2] << (c.ordered ? " ordered" : " unordered")
            << " places " << c.places[1] << c.places[2] << c.places[3];
}
