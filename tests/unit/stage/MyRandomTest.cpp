#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>
#include <vector>

#include "stage/MyRandom.h"

namespace tovos {
namespace {

std::vector<int32_t> firstDraws(MyRandom& random, int count) {
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.Next());
    }
    return values;
}

// A stage's seed must build the same board everywhere: these values may only change together
// with every shipped replay and pinned board.
TEST(MyRandomTest, FirstValuesArePinnedForTwoSeeds) {
    MyRandom one(1);
    EXPECT_EQ(firstDraws(one, 8),
              (std::vector<int32_t>{9557, 522, 900, 5383, 371, 162, 7286, 6429}));
    MyRandom other(20231);
    EXPECT_EQ(firstDraws(other, 8),
              (std::vector<int32_t>{5808, 8005, 34, 5050, 4545, 8645, 7106, 4775}));
    MyRandom negative(-7);
    std::vector<int32_t> ranged;
    for (int i = 0; i < 6; ++i) {
        ranged.push_back(negative.Next(-5, 5));
    }
    EXPECT_EQ(ranged, (std::vector<int32_t>{2, -3, -2, 4, 4, -4}));
}

TEST(MyRandomTest, SameSeedSameSequenceAndSeedsDiffer) {
    MyRandom a(424242);
    MyRandom b(424242);
    MyRandom c(424243);
    EXPECT_EQ(a.seed(), 424242);
    const auto fromA = firstDraws(a, 50);
    EXPECT_EQ(fromA, firstDraws(b, 50));
    EXPECT_NE(fromA, firstDraws(c, 50));
}

TEST(MyRandomTest, DrawsStayInTheirHalfOpenRanges) {
    MyRandom random(99);
    for (int i = 0; i < 20000; ++i) {
        const int32_t value = random.Next();
        ASSERT_GE(value, 0);
        ASSERT_LT(value, MyRandom::kNextRange);
        const int32_t small = random.Next(0, 1);
        ASSERT_EQ(small, 0);
        const int32_t ranged = random.Range(-3, 4);
        ASSERT_GE(ranged, -3);
        ASSERT_LT(ranged, 4);
        const int32_t wide = random.Next(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
}

TEST(MyRandomTest, EmptyRangeGivesMinimumWithoutUsingADraw) {
    MyRandom random(5);
    MyRandom reference(5);
    EXPECT_EQ(random.Next(3, 3), 3);
    EXPECT_EQ(random.Next(8, 2), 8);
    EXPECT_EQ(random.Next(), reference.Next());
}

// Every value of a small range must come up about equally often: a plain remainder of a biased
// source, or an off-by-one at the ends, shows here.
TEST(MyRandomTest, BoundedDrawIsUniform) {
    MyRandom random(7);
    constexpr int kDraws = 70000;
    std::array<int, 7> buckets{};
    std::array<int, 10> ends{};
    for (int i = 0; i < kDraws; ++i) {
        ++buckets[random.Next(0, 7)];
        ++ends[random.Next() / 1000];
    }
    for (int count : buckets) {
        EXPECT_NEAR(count, kDraws / 7, kDraws / 7 / 20);
    }
    for (int count : ends) {
        EXPECT_NEAR(count, kDraws / 10, kDraws / 10 / 20);
    }
}

TEST(MyRandomTest, ShuffleAsOneCycleMovesEveryItem) {
    for (int32_t seed = 1; seed <= 200; ++seed) {
        MyRandom random(seed);
        std::vector<int> items(2 + seed % 30);
        std::iota(items.begin(), items.end(), 0);
        random.shuffleAsOneCycle(std::span<int>(items));
        // Following item -> position from 0 must visit every item before coming back.
        size_t steps = 0;
        int at = 0;
        do {
            at = items[at];
            ++steps;
        } while (at != 0 && steps <= items.size());
        ASSERT_EQ(steps, items.size()) << "seed " << seed;
    }
}

TEST(MyRandomTest, ShuffleOfTwoSwapsAndOfOneOrNoneKeeps) {
    MyRandom random(3);
    std::array<int, 2> two{10, 20};
    random.shuffleAsOneCycle(std::span<int>(two));
    EXPECT_EQ(two, (std::array<int, 2>{20, 10}));
    std::array<int, 1> one{10};
    random.shuffleAsOneCycle(std::span<int>(one));
    EXPECT_EQ(one[0], 10);
    std::vector<int> none;
    random.shuffleAsOneCycle(std::span<int>(none));
    EXPECT_TRUE(none.empty());
}

struct BuildSeedCase {
    const char* name;
    int32_t stageSeed;
    int32_t seedArgument;
    double clockSeconds;
    int32_t expectedStageSeed;
    int32_t expectedGeneratorSeed;
    bool discardsSix;
};

void PrintTo(const BuildSeedCase& c, std::ostream* out) {
    *out << c.name;
}

class BoardBuildSeedTest : public testing::TestWithParam<BuildSeedCase> {};

TEST_P(BoardBuildSeedTest, SeedsFromStageOrClock) {
    const BuildSeedCase& c = GetParam();
    int32_t stageSeed = c.stageSeed;
    MyRandom random = MyRandom::forBoardBuild(stageSeed, c.seedArgument, c.clockSeconds);
    EXPECT_EQ(stageSeed, c.expectedStageSeed);
    EXPECT_EQ(random.seed(), c.expectedGeneratorSeed);

    MyRandom reference(c.expectedGeneratorSeed);
    if (c.discardsSix) {
        for (int i = 0; i < MyRandom::kDiscardedDraws; ++i) {
            reference.Next();
        }
    }
    EXPECT_EQ(firstDraws(random, 10), firstDraws(reference, 10));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardBuildSeedTest,
    testing::Values(
        // The stage's own seed, kept by the argument -1.
        BuildSeedCase{"OwnSeedKept", 1234, -1, 17.5, 1234, 1234, true},
        // A positive argument replaces the stage's seed.
        BuildSeedCase{"ArgumentReplacesSeed", 1234, 77, 17.5, 77, 77, true},
        // The editor's argument 0 stores 0 and falls back to the clock, in whole seconds.
        BuildSeedCase{"EditorZeroUsesClock", 1234, 0, 17.9, 0, 17000, false},
        // Seeds of 0 or below take the clock.
        BuildSeedCase{"ZeroSeedUsesClock", 0, -1, 3.2, 0, 3000, false},
        BuildSeedCase{"NegativeSeedUsesClock", -5, -1, 0.4, -5, 0, false},
        // A broken clock reading seeds as zero seconds rather than misbehaving.
        BuildSeedCase{"NegativeClockIsZero", 0, -1, -12.0, 0, 0, false}),
    [](const testing::TestParamInfo<BuildSeedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tovos
