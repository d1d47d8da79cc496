#pragma once
// The size of every stage's grid: 9 columns by 9 rows.

#include <cstdint>

namespace tovos {

inline constexpr int32_t kBlockCountX = 9;
inline constexpr int32_t kBlockCountY = 9;
inline constexpr int32_t kGridCellCount = kBlockCountX * kBlockCountY;

// True when (x, y) lies on the 9 x 9 grid; says nothing about whether a stage uses the cell.
constexpr bool isInsideGrid(int32_t x, int32_t y) {
    return x >= 0 && x < kBlockCountX && y >= 0 && y < kBlockCountY;
}

}  // namespace tovos
