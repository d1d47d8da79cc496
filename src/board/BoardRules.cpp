#include "board/BoardRules.h"

#include <utility>

namespace tovos {

bool HasLineThrough(const BlockGrid& grid, Position p) {
    const TBlockColor color = LineColorAt(grid, p);
    if (color == EColor_None) {
        return false;
    }
    for (int32_t axis = 0; axis < 3; ++axis) {
        int32_t found = 0;
        for (int32_t direction : {axis, axis + 3}) {
            Position next = StepToward(p, direction);
            while (LineColorAt(grid, next) == color) {
                if (++found == 2) {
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

bool SwapMakesLine(const BlockGrid& grid, Position a, Position b) {
    BlockGrid swapped = grid;
    std::swap(swapped[a.x][a.y], swapped[b.x][b.y]);
    const auto lineAt = [&swapped](Position p) {
        const TBlockColor color = LineColorAt(swapped, p);
        return color != EColor_None && !isFruitColor(color) && HasLineThrough(swapped, p);
    };
    return lineAt(a) || lineAt(b);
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

}  // namespace tovos
