/*
 * Checks the hex geometry of the board: stepping between cells, telling whether two cells touch
 * and in which direction, and turning cells into pixel centres. The functions called on GameLogic
 * are static, so no board is created. Everything depends on column parity, with even columns
 * sitting half a row lower than odd ones.
 */
#include <gtest/gtest.h>

#include "board/GameLogic.h"

namespace tovos {
namespace {

struct GoToCase {
    Position from;
    TDirection dir;
    int32_t step;
    Position expected;
};

class GoToTest : public ::testing::TestWithParam<GoToCase> {};

TEST_P(GoToTest, ReachesTheNeighbourByColumnParity) {
    const GoToCase& c = GetParam();
    EXPECT_EQ(GameLogic::GoTo(c.from, c.dir, c.step), c.expected);
}

// From an even column the right-hand neighbours are in rows y and y + 1, from an odd one in y - 1
// and y. Two steps down-right from (1,0) therefore pass (2,0) and end at (3,1). Results are not
// clipped to the grid, and a direction outside 0 to 5 leaves the position alone.
INSTANTIATE_TEST_SUITE_P(
    Examples, GoToTest,
    ::testing::Values(GoToCase{{0, 0}, EDir_UpRight, 1, {1, 0}},
                      GoToCase{{1, 0}, EDir_UpRight, 1, {2, -1}},
                      GoToCase{{1, 0}, EDir_DownRight, 1, {2, 0}},
                      // parity is taken afresh after each step
                      GoToCase{{1, 0}, EDir_DownRight, 2, {3, 1}},
                      GoToCase{{4, 4}, EDir_LeftDown, 1, {3, 5}},
                      GoToCase{{3, 4}, EDir_LeftUp, 1, {2, 3}},
                      GoToCase{{3, 4}, EDir_Down, 3, {3, 7}}, GoToCase{{3, 4}, EDir_Up, 0, {3, 4}},
                      GoToCase{{3, 4}, static_cast<TDirection>(6), 1, {3, 4}},
                      GoToCase{{3, 4}, static_cast<TDirection>(-1), 1, {3, 4}}));

TEST(GeometryTest, SixStepsAroundAHexReturnToTheStart) {
    // Walking one step in each direction d, then d + 2 ... traces a ring; opposite steps cancel.
    for (int32_t x = 0; x < 9; ++x) {
        // Columns 0 and 8 step out to columns -1 and 9, so parity must hold there too: if -1
        // counted as even, the way back from (-1,4) would end at (0,5) instead of (0,4).
        for (int32_t d = 0; d < 6; ++d) {
            const Position p{x, 4};
            const Position there = GameLogic::GoTo(p, d, 1);
            EXPECT_EQ(GameLogic::GoTo(there, GameLogic::GetOtherDirection(TDirection(d)), 1), p)
                << "x " << x << " dir " << d;
            EXPECT_TRUE(GameLogic::CheckTwoPosLinked(p, there));
            EXPECT_EQ(GameLogic::DirectionBetween(p, there), d);
        }
    }
}

TEST(GeometryTest, LinkedCellsFollowTheNeighbourTable) {
    EXPECT_TRUE(GameLogic::CheckTwoPosLinked({2, 3}, {3, 4}));
    // Column 3 is odd, so its neighbours in column 4 are rows 2 and 3, not 4.
    EXPECT_FALSE(GameLogic::CheckTwoPosLinked({3, 3}, {4, 4}));
    EXPECT_TRUE(GameLogic::CheckTwoPosLinked({3, 3}, {4, 2}));
    EXPECT_FALSE(GameLogic::CheckTwoPosLinked({3, 3}, {3, 3}));
    EXPECT_FALSE(GameLogic::CheckTwoPosLinked({3, 3}, {5, 3}));
    EXPECT_EQ(GameLogic::DirectionBetween({3, 3}, {5, 3}), -1);
}

TEST(GeometryTest, PositionInsideGridIgnoresTheStage) {
    EXPECT_TRUE(GameLogic::CheckPosAvailable({8, 8}));
    EXPECT_TRUE(GameLogic::CheckPosAvailable({0, 0}));
    EXPECT_FALSE(GameLogic::CheckPosAvailable({9, 0}));
    EXPECT_FALSE(GameLogic::CheckPosAvailable({0, -1}));
}

TEST(GeometryTest, CellCentresSitHalfARowLowerInEvenColumns) {
    const BoardLayout layout{65.0f, 75.05553f, 16, 90};
    // 16 + 65 / 2 is 48.5, and the integer form drops the fraction. For y, 90 plus half a row is
    // 127.5 in odd columns, and another half row gives 165.06 in even ones.
    EXPECT_EQ(layout.GetXPos(0), 48);
    EXPECT_EQ(layout.GetYPos(0, 0), 165);
    EXPECT_EQ(layout.GetXPos(1), 113);
    EXPECT_EQ(layout.GetYPos(1, 0), 127);
    EXPECT_FLOAT_EQ(layout.GetXPosF(1), 113.5f);
    EXPECT_FLOAT_EQ(layout.GetYPosF(2, 1) - layout.GetYPosF(3, 1), 75.05553f / 2);
}

}  // namespace
}  // namespace tovos
