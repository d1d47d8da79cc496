#pragma once
// The pure questions of the board's rules, asked of a grid of tovos without changing it: where a
// hex step leads, what colour a tovo counts as for lines, which runs pass through a cell, whether
// a swap stands, and what special a match earns. The board engine and the playtest bots ask the
// same functions, so the bots never restate a rule or touch a live board.

#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "board/BoardTypes.h"
#include "board/TovoBlock.h"
#include "stage/BlockTypes.h"
#include "stage/BoardSize.h"
#include "stage/Position.h"

namespace tovos {

// The tovo in each cell of the 9 x 9 grid, [x][y], or null.
using BlockGrid = std::array<std::array<TovoBlock*, kBlockCountY>, kBlockCountX>;

namespace rules {

struct HexStep {
    int32_t dx;
    int32_t dy;
};
// Neighbour offsets by direction; even columns sit half a row lower than odd ones.
inline constexpr HexStep kEvenColumnSteps[6] = {{0, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
inline constexpr HexStep kOddColumnSteps[6] = {{0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}};

}  // namespace rules

// The neighbour of `pos` in `direction` (0..5); no bounds check.
constexpr Position StepToward(Position pos, int32_t direction) {
    const rules::HexStep& s =
        (pos.x & 1) != 0 ? rules::kOddColumnSteps[direction] : rules::kEvenColumnSteps[direction];
    return {pos.x + s.dx, pos.y + s.dy};
}

// The colour a tovo counts as for lines: none for an empty cell, a colour clearer, or a tovo
// that is falling.
inline TBlockColor LineColor(const TovoBlock* block) {
    if (block == nullptr || block->special == ESpecial_EatAColor || block->IsDroping()) {
        return EColor_None;
    }
    return block->color;
}

// LineColor of the cell's tovo; none outside the grid.
inline TBlockColor LineColorAt(const BlockGrid& grid, Position p) {
    return isInsideGrid(p.x, p.y) ? LineColor(grid[p.x][p.y]) : EColor_None;
}

// Whether the cell's tovo stands in a line of three or more along some axis (fruit included:
// the caller decides whether a line of fruit counts).
bool HasLineThrough(const BlockGrid& grid, Position p);

// The first two cells found in a line with the tovo of `p`: axis by axis, walking outward in the
// axis's first direction and then in the other. Every cell met is written to `partners` in turn,
// so a failed search leaves what it met (the hint keeps it); true once two are found.
bool FindLinePartners(const BlockGrid& grid, Position p, std::span<Position, 2> partners);

// The cells of one axis through `cell` whose tovos count as `color`: the cell itself first, then
// each direction outward (axis, then axis + 3). Returns the count written to `out`.
inline constexpr int kMaxRunCells = kBlockCountX + kBlockCountY;
int32_t ListRun(const BlockGrid& grid, Position cell, TBlockColor color, int32_t axis,
                std::array<Position, kMaxRunCells>& out);

// Whether swapping two tovos makes them a pairing, which stands without a line: two firing
// specials, or a colour clearer with anything; fruit never pair.
inline bool PairsSpecials(const TovoBlock& a, const TovoBlock& b) {
    return !isFruitColor(a.color) && !isFruitColor(b.color) &&
           ((isFiringSpecial(a.special) && isFiringSpecial(b.special)) ||
            a.special == ESpecial_EatAColor || b.special == ESpecial_EatAColor);
}

// The line colour of every cell of a grid, taken once, with a border of empty cells so that a
// walk from a cell may look one step past the edge. For asking about many swaps of one board.
class LineColors {
  public:
    static constexpr int32_t kStride = kBlockCountX + 2;
    static constexpr int32_t kCells = kStride * (kBlockCountY + 2);
    using CellArray = std::array<uint8_t, kCells>;

    LineColors() = default;  // every cell empty
    explicit LineColors(const BlockGrid& grid);
    // p lies on the grid or one step outside it.
    TBlockColor at(Position p) const { return static_cast<TBlockColor>(m_cells[Index(p)]); }
    // p lies on the grid.
    void set(Position p, TBlockColor color) { m_cells[Index(p)] = static_cast<uint8_t>(color); }
    static constexpr int32_t Index(Position p) { return (p.x + 1) + (p.y + 1) * kStride; }
    const CellArray& Cells() const { return m_cells; }
    // The colours as they would be with the tovos of two cells swapped.
    void swap(Position a, Position b) { std::swap(m_cells[Index(a)], m_cells[Index(b)]); }

  private:
    CellArray m_cells{};
};

// HasLineThrough read from line colours; p lies on the grid.
bool HasLineThrough(const LineColors& colors, Position p);

// The same run as ListRun, read from line colours taken once; `color` is not none.
int32_t ListRun(const LineColors& colors, Position cell, TBlockColor color, int32_t axis,
                std::array<Position, kMaxRunCells>& out);

// Whether swapping the tovos of two neighbouring cells puts one of them in a line that is not
// of fruit. Nothing is changed: the swap is only imagined.
bool SwapMakesLine(const LineColors& colors, Position a, Position b);
bool SwapMakesLine(const BlockGrid& grid, Position a, Position b);

// Where a special's blast reaches: a cell and the wave it is removed in (1 for the first step out,
// 2 for the next, ...), in the order the board removes them. Cells may lie off the grid or the
// stage; the removal skips those.
struct BlastCell {
    Position cell;
    int32_t wave = 0;
};
// A bomb: each direction in turn, its neighbour (wave 1) and the cell beyond (wave 2).
std::array<BlastCell, 12> BombBlast(Position pos);
// A big bomb (two bombs paired): from each corner of its three rings, the corner and the cells
// beside it toward the next corners (waves 1 to 3). The bomb's own cell is not listed.
std::array<BlastCell, 36> BigBombBlast(Position pos);
// A line clearer's reach in one direction: the cells stepped to, in order (wave i + 1 for out[i]),
// at most `steps` - 1 of them, ending before the first cell off the grid. Returns their count.
int32_t LineBlast(Position pos, int32_t direction, int32_t steps,
                  std::array<Position, kMaxRunCells>& out);

// What a match earns: its longest run and its size (the cell and every run of three or more
// through it) give the special and the shape's bonus to the line score. A line clearer takes the
// axis of the move that made it.
struct EarnedSpecial {
    TSpecialBlock special = ESpecial_Normal;
    int32_t bonus = 0;
};
EarnedSpecial SpecialEarnedBy(int32_t longestRun, int32_t matchSize, TDirection moveDirection);

}  // namespace tovos
