#include "board/BoardRules.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace tovos {
namespace {

// A grid painted row by row, rows separated by '/': one colour digit per column ('.' no tovo,
// 'R' a colour clearer, '8' and '9' fruit).
struct PaintedGrid {
    std::array<TovoBlock, kGridCellCount> tovos{};
    BlockGrid grid{};

    explicit PaintedGrid(std::string_view rows) {
        int32_t x = 0;
        int32_t y = 0;
        for (char c : rows) {
            if (c == '/') {
                ++y;
                x = 0;
                continue;
            }
            if (c == ' ') {
                continue;
            }
            if (c != '.') {
                TovoBlock& block = tovos[x + y * kBlockCountX];
                block.color = c == 'R' ? EColor_Purple : static_cast<TBlockColor>(c - '0');
                block.special = c == 'R' ? ESpecial_EatAColor : ESpecial_Normal;
                grid[x][y] = &block;
            }
            ++x;
        }
    }
};

TEST(BoardRulesTest, SwapStandsOnlyForALineThatIsNotOfFruitAndLeavesTheGridAsItWas) {
    // Column 0 is 1 1 2 1 from the top: swapping (0,2) with its neighbour (1,2) = 1 makes a line.
    const PaintedGrid plain("1 2 / 1 3 / 2 1 / 1 3");
    const BlockGrid before = plain.grid;
    EXPECT_TRUE(SwapMakesLine(plain.grid, {0, 2}, {1, 2}));
    EXPECT_EQ(plain.grid, before);
    EXPECT_FALSE(SwapMakesLine(plain.grid, {0, 0}, {1, 0}));

    const PaintedGrid fruit("8 2 / 8 3 / 2 8 / 8 3");
    EXPECT_FALSE(SwapMakesLine(fruit.grid, {0, 2}, {1, 2})) << "three fruit are no line";
}

TEST(BoardRulesTest, ColourClearersAndFallingTovosCountForNoLine) {
    PaintedGrid painted("1 / 1 / R / 1");
    EXPECT_FALSE(HasLineThrough(painted.grid, {0, 0}));
    painted.grid[0][2]->special = ESpecial_Normal;  // now 1 1 1 1
    EXPECT_TRUE(HasLineThrough(painted.grid, {0, 0}));
    painted.grid[0][1]->CurState = BlockState::Moving;
    EXPECT_FALSE(HasLineThrough(painted.grid, {0, 0}));
    EXPECT_EQ(LineColorAt(painted.grid, {-1, 0}), EColor_None);
}

TEST(BoardRulesTest, RunListsTheCellFirstThenEachDirectionOutward) {
    const PaintedGrid painted("2 / 1 / 1 / 1 / 3");
    std::array<Position, kMaxRunCells> run{};
    ASSERT_EQ(ListRun(painted.grid, {0, 2}, EColor_Purple, 0, run), 3);
    EXPECT_EQ(run[0], Position(0, 2));
    EXPECT_EQ(run[1], Position(0, 1));  // direction 0 is up
    EXPECT_EQ(run[2], Position(0, 3));
}

TEST(BoardRulesTest, SpecialEarnedByTheShapeOfTheMatch) {
    struct Case {
        int32_t longest;
        int32_t matchSize;
        TDirection move;
        TSpecialBlock special;
        int32_t bonus;
    };
    const Case cases[] = {
        {3, 3, EDir_Up, ESpecial_Normal, 0},
        {4, 4, EDir_Down, ESpecial_EatLineDir0, 1},
        {4, 4, EDir_LeftDown, ESpecial_EatLineDir1, 1},
        {4, 4, EDir_DownRight, ESpecial_EatLineDir2, 1},
        {3, 5, EDir_Up, ESpecial_Bomb, 2},  // two runs crossing
        {4, 6, EDir_Up, ESpecial_Bomb, 2},
        {5, 5, EDir_Up, ESpecial_EatAColor, 3},
    };
    for (const Case& c : cases) {
        const EarnedSpecial earned = SpecialEarnedBy(c.longest, c.matchSize, c.move);
        EXPECT_EQ(earned.special, c.special) << c.longest << " " << c.matchSize;
        EXPECT_EQ(earned.bonus, c.bonus) << c.longest << " " << c.matchSize;
    }
}

}  // namespace
}  // namespace tovos
