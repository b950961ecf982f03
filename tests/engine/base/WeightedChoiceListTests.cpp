/*
 * Checks weighted picks and list shuffling by their results and by the random draws they make.
 * DrawLog records those draws, so a test fails when the number, order or range of draws changes
 * even if the results still look right. Tests that depend on the outcome seed the global generator
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/base/ListShuffle.h"
#include "engine/base/Random.h"
#include "engine/base/RandomDraws.h"
#include "engine/base/WeightedChoiceList.h"

using engine::RandomDraw;

namespace {
// Records the global Random's draws for the life of the object.
struct DrawLog {
    // The recorder keeps a pointer to this object's list, and the destructor must clear it before
    // the list goes away. A second log ending first would also switch off recording for this one.
    DrawLog() { engine::RecordRandomDraws(&draws); }
    ~DrawLog() { engine::RecordRandomDraws(nullptr); }
    std::vector<RandomDraw> draws;
};
}  // namespace

TEST(WeightedChoiceList, DrawsInProportionToTheWeightsWithOneDrawOverTheTotal) {
    engine::WeightedChoiceList<char> list;
    list.Add('a', 1);
    list.Add('b', 0);
    list.Add('c', 3);
    engine::Random::InitState(7);
    std::map<char, int> counts;
    {
        DrawLog log;
        for (int i = 0; i < 4000; ++i) ++counts[list.GetRandomByWeight()];
        ASSERT_EQ(log.draws.size(), 4000u);
        // The weights 1 + 0 + 3 make a single draw from 0 to 4.
        EXPECT_EQ(log.draws.front(), (RandomDraw{RandomDraw::Kind::FloatRange, 0, 4}));
    }
    EXPECT_EQ(counts['b'], 0) << "a zero weight is never drawn";
    // 1 of 4 is 0.25. Over 4000 picks the standard deviation is about 0.007, so 0.03 leaves ample
    // room.
    EXPECT_NEAR(counts['a'] / 4000.0, 0.25, 0.03);
    EXPECT_NEAR(counts['c'] / 4000.0, 0.75, 0.03);
}

TEST(WeightedChoiceList, RemoveTakesTheFirstEqualItemAndItsWeight) {
    engine::WeightedChoiceList<int> list;
    list.Add(5, 1);
    list.Add(6, 2);
    list.Add(5, 3);
    EXPECT_TRUE(list.Remove(5));
    EXPECT_EQ(list.items(), (std::vector<int>{6, 5}));
    EXPECT_FALSE(list.Remove(9));
    DrawLog log;
    list.GetRandomByWeight();
    // The total was 6 and the first 5 weighed 1. Removing the later 5 would have left 3.
    EXPECT_EQ(log.draws.at(0).max, 5) << "the removed item's weight left the total";
}

TEST(WeightedChoiceList, AListWithoutPositiveWeightGivesTheDefaultValue) {
    engine::WeightedChoiceList<int> list;
    // The default value of int is 0, given both for an empty list and for one whose weights add up
    // to 0.
    EXPECT_EQ(list.GetRandomByWeight(), 0);
    list.Add(4, 0);
    EXPECT_EQ(list.GetRandomByWeight(), 0);
}

TEST(ListShuffle, WalksFromTheBackWithOneDrawPerStep) {
    std::vector<int> list{0, 1, 2, 3, 4};
    engine::Random::InitState(3);
    DrawLog log;
    engine::ShuffleList(list);
    // Five items take four draws, because the last one left has nowhere to go.
    const std::vector<RandomDraw> expected{{RandomDraw::Kind::IntRange, 0, 5},
                                           {RandomDraw::Kind::IntRange, 0, 4},
                                           {RandomDraw::Kind::IntRange, 0, 3},
                                           {RandomDraw::Kind::IntRange, 0, 2}};
    EXPECT_EQ(log.draws, expected);
    // Sorting shows that the shuffle neither lost nor doubled an item.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));

    // The same walk by hand: k drawn in [0, n), then n - 1 and k swapped.
    std::vector<int> byHand{0, 1, 2, 3, 4};
    // The same seed gives the same draws, so both walks must end in the same order.
    engine::Random::InitState(3);
    for (int n = 5; n > 1; --n) std::swap(byHand[engine::Random::Range(0, n)], byHand[n - 1]);
    EXPECT_EQ(list, byHand);
}
