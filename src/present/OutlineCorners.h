#pragma once
// The outline of the board's shape: the corners drawn around the cells, worked out from the grid.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "board/GameLogic.h"

namespace tovos {

// One outline corner of the board: the template it is copied from ("Angle", "Angle2" or
// "Angle3"), the cell whose ground tile carries it, and the direction d it is turned by
// (-60 x d degrees; d = 0 is the corner between the Up and UpRight neighbours).
struct GridAngle {
    std::string_view templateName;
    Position cell;
    int32_t direction = 0;

    bool operator==(const GridAngle&) const = default;
};

// Which cells of the grid are on the board.
using BoardShape = std::array<std::array<bool, GameLogic::BlockCountY>, GameLogic::BlockCountX>;

BoardShape shapeOf(const StageData& stage);

// The corners of a shape, cell by cell by column: each corner on the outline once, made by the
// first of the cells around it; a corner inside the board (all three cells there) is none.
std::vector<GridAngle> outlineCorners(const BoardShape& shape);

}  // namespace tovos
