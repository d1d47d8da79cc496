/*
 * Checks how a board cell is packed into one integer key and unpacked again, how a position is
 * marked unavailable, and which iron flag a hit count gives.
 */
#include <gtest/gtest.h>

#include "stage/BoardSize.h"
#include "stage/GridFlag.h"
#include "stage/Position.h"

namespace tovos {
namespace {

TEST(PositionTest, CellKeysRoundTripOverTheGrid) {
    // The key is y * 10 + x, so (3, 7) gives 73; x stays a single digit on the grid, which keeps
    // the keys distinct.
    EXPECT_EQ(Position(3, 7).ToInt(), 73);
    EXPECT_EQ(Position(8, 8).ToInt(), 88);
    EXPECT_EQ(Position(0, 1).ToInt(), 10);
    for (int32_t x = 0; x < kBlockCountX; ++x) {
        for (int32_t y = 0; y < kBlockCountY; ++y) {
            EXPECT_EQ(Position::FromInt(Position(x, y).ToInt()), Position(x, y));
        }
    }
}

TEST(PositionTest, UnavailableIsMarkedByXAlone) {
    EXPECT_FALSE(Position::UnAvailablePos.IsAvailable());
    EXPECT_EQ(Position::UnAvailablePos, Position(-99999, -99999));
    Position p(4, 6);
    EXPECT_TRUE(p.IsAvailable());
    p.MakeItUnAvailable();
    EXPECT_FALSE(p.IsAvailable());
    // Only x is overwritten, so a y that looks valid says nothing about availability.
    EXPECT_EQ(p.y, 6);
    p.Set(0, 0);
    EXPECT_TRUE(p.IsAvailable());
}

TEST(GridFlagTest, IronLevelsByHits) {
    // The tested levels fit 8192 << (hits - 2): 5 hits give 65536 and 10 give 2097152. Counts of 1
    // and 11 fall outside the range and give 0.
    EXPECT_EQ(ironFlagForHits(1), 0);
    EXPECT_EQ(ironFlagForHits(2), GridFlag::Iron);
    EXPECT_EQ(ironFlagForHits(3), GridFlag::Iron1);
    EXPECT_EQ(ironFlagForHits(5), GridFlag::Iron3);
    EXPECT_EQ(ironFlagForHits(5), 65536);
    EXPECT_EQ(ironFlagForHits(10), GridFlag::Iron8);
    EXPECT_EQ(ironFlagForHits(10), 2097152);
    EXPECT_EQ(ironFlagForHits(11), 0);
    EXPECT_FALSE(GridFlag::AnyIron & GridFlag::Stone);
    EXPECT_TRUE(GridFlag::AnyIron & GridFlag::Iron8);
}

}  // namespace
}  // namespace tovos
