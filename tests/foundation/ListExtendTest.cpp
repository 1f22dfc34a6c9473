/*
 * Checks the helpers that pick, remove and shuffle list elements at random. They draw from the
 * shared generator, so a test that needs a repeatable result seeds it right before the call. The
 * weighted choice is split in two: WeightIndex maps a given draw to an index and can be tested
 * exhaustively, while weight makes the draw itself.
 */
#include "foundation/ListExtend.h"

#include <algorithm>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "foundation/MMath.h"
#include "tests/support/GameTest.h"

namespace {

using ListExtendTest = GameTest;

TEST_F(ListExtendTest, WeightMapsEveryDrawToTheFirstIndexWhoseRunningTotalExceedsIt) {
    const std::vector<int> weights{10, 0, 30};
    std::map<int, int> hits;
    // The weights add up to 40, so the draws run from 0 to 39. The running totals are 10, 10 and
    // 40: draw 9 is below 10 and gives index 0, while draw 10 is first exceeded by 40 and gives
    // index 2.
    for (int a = 0; a < 40; ++a) {
        const int index = ListExtend::WeightIndex(weights, a);
        EXPECT_EQ(index, a < 10 ? 0 : 2) << "draw " << a;
        ++hits[index];
    }
    EXPECT_EQ(hits, (std::map<int, int>{{0, 10}, {2, 30}}));
}

TEST_F(ListExtendTest, WeightDrawsFromTheSharedGenerator) {
    const std::vector<int> weights{10, 0, 30};
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::Seed(seed);
        const int a = MMath::Random(40);
        // Seeding again rewinds the generator, so weight makes the same draw as the line above.
        engine::Random::Seed(seed);
        const int index = ListExtend::weight(weights);
        EXPECT_EQ(index, ListExtend::WeightIndex(weights, a)) << "seed " << seed;
        EXPECT_NE(index, 1);
    }
}

TEST_F(ListExtendTest, WeightWithNothingToChooseIsZero) {
    EXPECT_EQ(ListExtend::weight(std::vector<int>{}), 0);
    // An answer of 0 does not prove that index 0 exists or has any weight. Callers with a possibly
    // empty list must check for that themselves.
    EXPECT_EQ(ListExtend::weight(std::vector<int>{0, 0}), 0);
}

TEST_F(ListExtendTest, RandomPopFastOnOneElementEmptiesTheList) {
    std::vector<int> list{7};
    EXPECT_EQ(ListExtend::RandomPopFast(list), 7);
    EXPECT_TRUE(list.empty());
}

TEST_F(ListExtendTest, RandomPopsTakeEachElementOnce) {
    std::vector<int> ordered{1, 2, 3, 4, 5, 6};
    std::vector<int> fast = ordered;
    std::vector<int> taken;
    while (!ordered.empty()) {
        taken.push_back(ListExtend::RandomPop(ordered));
        EXPECT_TRUE(std::is_sorted(ordered.begin(), ordered.end()));  // the others keep their order
    }
    while (!fast.empty()) taken.push_back(ListExtend::RandomPopFast(fast));
    std::sort(taken.begin(), taken.end());
    // Each of the two lists gives up its six values once, hence the pairs.
    EXPECT_EQ(taken, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}));
}

TEST_F(ListExtendTest, PopTakesTheIndexOrTheLast) {
    std::vector<int> list{1, 2, 3, 4};
    EXPECT_EQ(ListExtend::Pop(list), 4);
    EXPECT_EQ(ListExtend::Pop(list, 0), 1);
    EXPECT_EQ(list, (std::vector<int>{2, 3}));
    // The list holds two elements here, so this index is 5. An index past the end logs an error,
    // returns a default value and leaves the list alone.
    const int beyond = static_cast<int>(list.size()) + 3;
    EXPECT_EQ(ListExtend::Pop(list, beyond), 0);
    EXPECT_TRUE(LogContains("error: ListExtend::Pop"));
    EXPECT_EQ(list, (std::vector<int>{2, 3}));
}

TEST_F(ListExtendTest, RandomSortIsAPermutationReplayedBySeed) {
    std::vector<int> first{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> second = first;
    engine::Random::Seed(99);
    ListExtend::RandomSort(first);
    engine::Random::Seed(99);
    ListExtend::RandomSort(second);
    EXPECT_EQ(first, second);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
