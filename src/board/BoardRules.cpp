#include "board/BoardRules.h"

#include <utility>

namespace tovos {

namespace {

// The neighbour of every cell in every direction, x = -1 where the step leaves the grid: the
// line test runs for every landing tovo, so its walk does no parity or bounds arithmetic.
struct NeighbourTable {
    struct Cell {
        int8_t x;
        int8_t y;
    };
    std::array<std::array<std::array<Cell, 6>, kBlockCountY>, kBlockCountX> next{};

    constexpr NeighbourTable() {
        for (int32_t x = 0; x < kBlockCountX; ++x) {
            for (int32_t y = 0; y < kBlockCountY; ++y) {
                for (int32_t d = 0; d < 6; ++d) {
                    const Position n = StepToward({x, y}, d);
                    next[x][y][d] = isInsideGrid(n.x, n.y)
                                        ? Cell{static_cast<int8_t>(n.x), static_cast<int8_t>(n.y)}
                                        : Cell{-1, -1};
                }
            }
        }
    }
};

constexpr NeighbourTable kNeighbours;

// How many tovos of `color` (not none) follow `from` in `direction`, counting at most `enough`.
// The colour is compared first: most neighbours differ in it, and a tovo of another colour never
// counts, whatever its kind or state. Inlined: the line test of a landing calls it six times.
inline int32_t CountToward(const BlockGrid& grid, Position from, int32_t direction,
                           TBlockColor color, int32_t enough) {
    int32_t found = 0;
    NeighbourTable::Cell cell = kNeighbours.next[from.x][from.y][direction];
    while (found < enough && cell.x >= 0) {
        const TovoBlock* block = grid[cell.x][cell.y];
        if (block == nullptr || block->color != color || LineColor(block) != color) {
            break;
        }
        ++found;
        cell = kNeighbours.next[cell.x][cell.y][direction];
    }
    return found;
}

}  // namespace

bool HasLineThrough(const BlockGrid& grid, Position p) {
    const TBlockColor color = LineColorAt(grid, p);
    if (color == EColor_None) {
        return false;
    }
    for (int32_t axis = 0; axis < 3; ++axis) {
        const int32_t forward = CountToward(grid, p, axis, color, 2);
        if (forward == 2 || forward + CountToward(grid, p, axis + 3, color, 2 - forward) == 2) {
            return true;
        }
    }
    return false;
}

bool FindLinePartners(const BlockGrid& grid, Position p, std::span<Position, 2> partners) {
    const TBlockColor color = LineColorAt(grid, p);
    if (color == EColor_None) {
        return false;
    }
    for (int32_t axis = 0; axis < 3; ++axis) {
        size_t found = 0;
        for (int32_t direction : {axis, axis + 3}) {
            Position next = StepToward(p, direction);
            while (LineColorAt(grid, next) == color) {
                partners[found] = next;
                if (++found == partners.size()) {
                    return true;
                }
                next = StepToward(next, direction);
            }
        }
    }
    return false;
}

int32_t ListRun(const BlockGrid& grid, Position cell, TBlockColor color, int32_t axis,
                std::array<Position, kMaxRunCells>& out) {
    int32_t length = 0;
    out[length++] = cell;
    for (int32_t direction : {axis, axis + 3}) {
        Position next = StepToward(cell, direction);
        while (LineColorAt(grid, next) == color) {
            out[length++] = next;
            next = StepToward(next, direction);
        }
    }
    return length;
}

LineColors::LineColors(const BlockGrid& grid) {
    for (int32_t x = 0; x < kBlockCountX; ++x) {
        for (int32_t y = 0; y < kBlockCountY; ++y) {
            m_cells[Index({x, y})] = static_cast<uint8_t>(LineColor(grid[x][y]));
        }
    }
}

namespace {

// The same neighbours over the bordered cells of LineColors; a border cell leads to the first
// border cell, whose colour ends every walk.
struct BorderedNeighbours {
    std::array<std::array<uint8_t, 6>, LineColors::kCells> next;

    constexpr BorderedNeighbours() : next() {
        for (int32_t i = 0; i < LineColors::kCells; ++i) {
            for (int32_t d = 0; d < 6; ++d) {
                next[i][d] = 0;
            }
        }
        for (int32_t x = 0; x < kBlockCountX; ++x) {
            for (int32_t y = 0; y < kBlockCountY; ++y) {
                for (int32_t d = 0; d < 6; ++d) {
                    next[LineColors::Index({x, y})][d] =
                        static_cast<uint8_t>(LineColors::Index(StepToward({x, y}, d)));
                }
            }
        }
    }
};

constexpr BorderedNeighbours kBordered;

// The cells one and two steps from each cell of the grid in each direction, as bordered
// indexes. A step that leaves the grid lands on a border cell; the second step from there is
// the first border cell. Either way the cell read is empty, so no test needs a bounds check.
struct TwoStepReach {
    struct Steps {
        uint8_t one;
        uint8_t two;
    };
    std::array<std::array<Steps, 6>, LineColors::kCells> step;

    constexpr TwoStepReach() : step() {
        for (int32_t x = 0; x < kBlockCountX; ++x) {
            for (int32_t y = 0; y < kBlockCountY; ++y) {
                for (int32_t d = 0; d < 6; ++d) {
                    const Position one = StepToward({x, y}, d);
                    const Position two = StepToward(one, d);
                    step[LineColors::Index({x, y})][d] = {
                        static_cast<uint8_t>(LineColors::Index(one)),
                        static_cast<uint8_t>(isInsideGrid(one.x, one.y) ? LineColors::Index(two)
                                                                        : 0)};
                }
            }
        }
    }
};

constexpr TwoStepReach kReach;

// Whether the tovo of cell `start` stands in a line of three or more along some axis, fruit
// included: along an axis, two of the four cells nearest it on that axis, joined to it.
bool LineThrough(const LineColors::CellArray& cells, int32_t start) {
    const uint8_t color = cells[start];
    if (color == EColor_None) {
        return false;
    }
    const auto& reach = kReach.step[start];
    for (int32_t axis = 0; axis < 3; ++axis) {
        const TwoStepReach::Steps ahead = reach[axis];
        const TwoStepReach::Steps behind = reach[axis + 3];
        const bool nextAhead = cells[ahead.one] == color;
        const bool nextBehind = cells[behind.one] == color;
        if ((nextAhead && (nextBehind || cells[ahead.two] == color)) ||
            (nextBehind && cells[behind.two] == color)) {
            return true;
        }
    }
    return false;
}

bool LineAt(const LineColors::CellArray& cells, int32_t start) {
    return !isFruitColor(static_cast<TBlockColor>(cells[start])) && LineThrough(cells, start);
}

}  // namespace

bool HasLineThrough(const LineColors& colors, Position p) {
    return LineThrough(colors.Cells(), LineColors::Index(p));
}

bool SwapMakesLine(const LineColors& colors, Position a, Position b) {
    LineColors::CellArray swapped = colors.Cells();
    const int32_t ia = LineColors::Index(a);
    const int32_t ib = LineColors::Index(b);
    std::swap(swapped[ia], swapped[ib]);
    return LineAt(swapped, ia) || LineAt(swapped, ib);
}

bool SwapMakesLine(const BlockGrid& grid, Position a, Position b) {
    return SwapMakesLine(LineColors(grid), a, b);
}

int32_t ListRun(const LineColors& colors, Position cell, TBlockColor color, int32_t axis,
                std::array<Position, kMaxRunCells>& out) {
    int32_t length = 0;
    out[length++] = cell;
    for (int32_t direction : {axis, axis + 3}) {
        for (int32_t i = kBordered.next[LineColors::Index(cell)][direction];
             colors.Cells()[i] == static_cast<uint8_t>(color); i = kBordered.next[i][direction]) {
            out[length++] = {i % LineColors::kStride - 1, i / LineColors::kStride - 1};
        }
    }
    return length;
}

EarnedSpecial SpecialEarnedBy(int32_t longestRun, int32_t matchSize, TDirection moveDirection) {
    if (longestRun >= 5) {
        return {ESpecial_EatAColor, 3};
    }
    if (matchSize >= 5) {
        return {ESpecial_Bomb, 2};
    }
    if (longestRun == 4) {
        constexpr TSpecialBlock kByAxis[3] = {ESpecial_EatLineDir0, ESpecial_EatLineDir1,
                                              ESpecial_EatLineDir2};
        return {kByAxis[moveDirection % 3], 1};
    }
    return {};
}

std::array<BlastCell, 12> BombBlast(Position pos) {
    std::array<BlastCell, 12> cells{};
    for (int32_t d = 0; d < 6; ++d) {
        const Position near = StepToward(pos, d);
        cells[static_cast<size_t>(2 * d)] = {near, 1};
        cells[static_cast<size_t>(2 * d + 1)] = {StepToward(near, d), 2};
    }
    return cells;
}

std::array<BlastCell, 36> BigBombBlast(Position pos) {
    std::array<BlastCell, 36> cells{};
    size_t n = 0;
    for (int32_t d = 0; d < 6; ++d) {
        const int32_t along = (d + 2) % 6;  // from the corner of a ring toward the next corner
        const int32_t back = (d + 4) % 6;   // from the corner toward the previous corner
        const Position corner1 = StepToward(pos, d);
        const Position corner2 = StepToward(corner1, d);
        const Position corner3 = StepToward(corner2, d);
        cells[n++] = {corner1, 1};
        cells[n++] = {corner2, 2};
        cells[n++] = {StepToward(corner2, along), 2};
        cells[n++] = {corner3, 3};
        cells[n++] = {StepToward(corner3, along), 3};
        cells[n++] = {StepToward(corner3, back), 3};
    }
    return cells;
}

int32_t LineBlast(Position pos, int32_t direction, int32_t steps,
                  std::array<Position, kMaxRunCells>& out) {
    int32_t count = 0;
    Position cell = pos;
    for (int32_t i = 1; i < steps && count < kMaxRunCells; ++i) {
        cell = StepToward(cell, direction);
        if (!isInsideGrid(cell.x, cell.y)) {
            break;
        }
        out[static_cast<size_t>(count++)] = cell;
    }
    return count;
}

}  // namespace tovos
