#include "board/BoardRules.h"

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

LineColors::LineColors(const BlockGrid& grid) {
    for (int32_t x = 0; x < kBlockCountX; ++x) {
        for (int32_t y = 0; y < kBlockCountY; ++y) {
            m_cells[index({x, y})] = static_cast<uint8_t>(LineColor(grid[x][y]));
        }
    }
}

bool SwapMakesLine(const LineColors& colors, Position a, Position b) {
    const TBlockColor colorA = colors.at(a);
    const TBlockColor colorB = colors.at(b);
    // After the swap a holds b's tovo and b holds a's.
    const auto colorAfter = [&](Position p) {
        return p == a ? colorB : p == b ? colorA : colors.at(p);
    };
    const auto lineAt = [&](Position p, TBlockColor color) {
        if (color == EColor_None || isFruitColor(color)) {
            return false;
        }
        for (int32_t axis = 0; axis < 3; ++axis) {
            int32_t found = 0;
            for (int32_t direction : {axis, axis + 3}) {
                Position next = StepToward(p, direction);
                while (colorAfter(next) == color) {
                    if (++found == 2) {
                        return true;
                    }
                    next = StepToward(next, direction);
                }
            }
        }
        return false;
    };
    return lineAt(a, colorB) || lineAt(b, colorA);
}

bool SwapMakesLine(const BlockGrid& grid, Position a, Position b) {
    return SwapMakesLine(LineColors(grid), a, b);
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
