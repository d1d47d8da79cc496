/*
 * Checks the rules for lines, swaps, earned specials and blasts directly on a grid, without a
 * board engine. Painted grids are compared with worked answers, while random ones compare the
 * quick line and swap tests with a slower walk built on StepToward and LineColorAt. Grid cells
 * point at tovo records, so changing a record through the grid changes what the next rule call
 * sees.
 */
#include "board/BoardRules.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace tovos {
namespace {

// A grid painted row by row, rows separated by '/': one colour digit per column ('.' no tovo,
// 'R' a colour clearer, '8' and '9' fruit).
struct PaintedGrid {
    // The grid points into this array, so a copied PaintedGrid would still point at the tovos of
    // the one it was copied from.
    std::array<TovoBlock, kGridCellCount> tovos{};
    BlockGrid grid{};

    // A blank is skipped without moving on a column, while '.' moves on and leaves the cell empty:
    // "1 . 2" fills (0,0) and (2,0). The painting must fit the grid, as x and y are used as they
    // come.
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
                // The clearer also gets colour 1, so a rule that looked at colour alone would join
                // it to a line of 1s.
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
    // The copy holds the same pointers, so the comparison shows that the cells keep their records,
    // not that the records are unchanged.
    const BlockGrid before = plain.grid;
    EXPECT_TRUE(SwapMakesLine(plain.grid, {0, 2}, {1, 2}));
    EXPECT_EQ(plain.grid, before);
    EXPECT_FALSE(SwapMakesLine(plain.grid, {0, 0}, {1, 0}));

    // The swap turns column 0 from 8 8 2 8 into four fruit in a row, which still makes no line.
    const PaintedGrid fruit("8 2 / 8 3 / 2 8 / 8 3");
    EXPECT_FALSE(SwapMakesLine(fruit.grid, {0, 2}, {1, 2})) << "three fruit are no line";
}

TEST(BoardRulesTest, ColourClearersAndFallingTovosCountForNoLine) {
    PaintedGrid painted("1 / 1 / R / 1");
    // The clearer cuts the column, so the run from (0,0) is 1 1, one short of a line.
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
    // Two crossing runs share one cell, so 3 + 3 - 1 gives a match of 5 and 4 + 3 - 1 gives 6: a
    // crossing shows as matchSize above longest. Where the two are equal, four earn the line
    // special of the axis moved along and five the colour clearer.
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

namespace tovos {
namespace {

// The line test walks a precomputed neighbour table; this walks the hex steps one by one.
bool lineByHexSteps(const BlockGrid& grid, Position p) {
    const TBlockColor color = LineColorAt(grid, p);
    // Cells off the grid give EColor_None too, so without this exit the walk would match None with
    // None past the edge and never end.
    if (color == EColor_None) {
        return false;
    }
    // Opposite directions are three apart. The run starts at 1 for the cell itself, so two matches
    // one way and one the other make 4.
    for (int32_t axis = 0; axis < 3; ++axis) {
        int32_t run = 1;
        for (int32_t direction : {axis, axis + 3}) {
            for (Position q = StepToward(p, direction); LineColorAt(grid, q) == color;
                 q = StepToward(q, direction)) {
                ++run;
            }
        }
        if (run >= 3) {
            return true;
        }
    }
    return false;
}

// A swap stands when, on a copy with the two tovos exchanged, one of them is in a line that is
// not of fruit.
bool swapByCopy(const BlockGrid& grid, Position a, Position b) {
    BlockGrid swapped = grid;
    std::swap(swapped[a.x][a.y], swapped[b.x][b.y]);
    const auto line = [&](Position p) {
        return !isFruitColor(LineColorAt(swapped, p)) && lineByHexSteps(swapped, p);
    };
    // Either tovo may be the one that completes a line in its new cell, so both ends are tried.
    return line(a) || line(b);
}

TEST(BoardRulesTest, LineAndSwapTestsAgreeWithAWalkOverHexStepsOnRandomGrids) {
    // The fixed seed paints the same 300 grids on each run, so a reported round can be repeated.
    // Adding or reordering a call to next changes the grids that follow.
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t bound) {
        // Unsigned arithmetic wraps at 2^32 by definition. The upper half is used because the low
        // bits of such a generator repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 16) % bound;
    };
    for (int round = 0; round < 300; ++round) {
        PaintedGrid painted("");
        for (int32_t x = 0; x < kBlockCountX; ++x) {
            for (int32_t y = 0; y < kBlockCountY; ++y) {
                if (next(10) == 0) {
                    continue;  // an empty cell
                }
                TovoBlock& block = painted.tovos[x + y * kBlockCountX];
                block.color = next(12) == 0 ? EColor_Nut1 : static_cast<TBlockColor>(1 + next(3));
                block.CurState = next(8) == 0 ? BlockState::Moving : BlockState::Normal;
                painted.grid[x][y] = &block;
            }
        }
        const LineColors colors(painted.grid);
        for (int32_t x = 0; x < kBlockCountX; ++x) {
            for (int32_t y = 0; y < kBlockCountY; ++y) {
                const bool line = lineByHexSteps(painted.grid, {x, y});
                ASSERT_EQ(HasLineThrough(painted.grid, {x, y}), line)
                    << "round " << round << " cell " << x << "," << y;
                ASSERT_EQ(HasLineThrough(colors, {x, y}), line)
                    << "round " << round << " cell " << x << "," << y << " from line colours";
            }
        }
        for (int32_t x = 0; x < kBlockCountX; ++x) {
            for (int32_t y = 0; y < kBlockCountY; ++y) {
                // Directions 0 to 2 meet each neighbouring pair once, since the other three are
                // the same pairs seen from the far cell. Pairs with an empty cell or a falling
                // tovo are included, so both tests must agree on those as well.
                for (int32_t d = 0; d < 3; ++d) {
                    const Position b = StepToward({x, y}, d);
                    if (isInsideGrid(b.x, b.y)) {
                        ASSERT_EQ(SwapMakesLine(colors, {x, y}, b),
                                  swapByCopy(painted.grid, {x, y}, b))
                            << "round " << round << " swap " << x << "," << y << " d" << d;
                    }
                }
            }
        }
    }
}

// Hex distance from `from` to every cell of the grid, by a walk over neighbour steps.
std::array<int32_t, kGridCellCount> hexDistances(Position from) {
    // -1 marks a cell not reached yet. The vector serves as a queue, so cells are taken in order
    // of distance and the first value written is the shortest. The start must lie inside the grid,
    // because it is used as an index.
    std::array<int32_t, kGridCellCount> distance{};
    distance.fill(-1);
    std::vector<Position> frontier{from};
    distance[from.x + from.y * kBlockCountX] = 0;
    for (size_t i = 0; i < frontier.size(); ++i) {
        // Taken by value, because push_back may move the vector's storage and leave a reference
        // dangling.
        const Position p = frontier[i];
        for (int32_t d = 0; d < 6; ++d) {
            const Position q = StepToward(p, d);
            if (isInsideGrid(q.x, q.y) && distance[q.x + q.y * kBlockCountX] < 0) {
                distance[q.x + q.y * kBlockCountX] = distance[p.x + p.y * kBlockCountX] + 1;
                frontier.push_back(q);
            }
        }
    }
    return distance;
}

TEST(BoardRulesTest, BlastsReachTheirRingsOnceEachInTheWaveOfTheirDistance) {
    for (const Position centre : {Position(4, 4), Position(3, 4)}) {  // even and odd column
        SCOPED_TRACE(centre.x);
        const auto distance = hexDistances(centre);
        std::set<std::pair<int32_t, int32_t>> seen;
        for (const BlastCell& hit : BigBombBlast(centre)) {
            ASSERT_TRUE(isInsideGrid(hit.cell.x, hit.cell.y));
            EXPECT_EQ(hit.wave, distance[hit.cell.x + hit.cell.y * kBlockCountX]);
            EXPECT_TRUE(seen.insert({hit.cell.x, hit.cell.y}).second) << "one hit per cell";
        }
        // The rings hold 6, 12 and 18 cells, without the centre. Both centres are far enough from
        // the edge to lose none.
        EXPECT_EQ(seen.size(), 36u) << "every cell of the three rings";

        seen.clear();
        for (const BlastCell& hit : BombBlast(centre)) {
            EXPECT_EQ(hit.wave, distance[hit.cell.x + hit.cell.y * kBlockCountX]);
            EXPECT_TRUE(seen.insert({hit.cell.x, hit.cell.y}).second);
        }
        // The second wave lies straight out along the six directions only.
        EXPECT_EQ(BombBlast(centre)[1].cell, StepToward(StepToward(centre, 0), 0));
    }
}

TEST(BoardRulesTest, LineBlastEndsAtTheGridEdgeOrAfterItsSteps) {
    std::array<Position, kMaxRunCells> cells{};
    // The starting cell is not listed but does count as a step: from row 2, nine steps up give
    // rows 1 and 0, and four steps down give rows 3, 4 and 5.
    ASSERT_EQ(LineBlast(Position(4, 2), EDir_Up, 9, cells), 2);
    EXPECT_EQ(cells[0], Position(4, 1));
    EXPECT_EQ(cells[1], Position(4, 0));
    EXPECT_EQ(LineBlast(Position(4, 2), EDir_Down, 9, cells), 6);
    EXPECT_EQ(LineBlast(Position(4, 2), EDir_Down, 4, cells), 3) << "steps bound the reach";
    EXPECT_EQ(cells[2], Position(4, 5));
}

}  // namespace
}  // namespace tovos
