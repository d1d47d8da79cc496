#pragma once
// A board cell: column x (0 = leftmost) and row y (0 = top).

#include <cstdint>

namespace tovos {

struct Position {
    // The coordinate value that marks "no position".
    static constexpr int32_t kUnavailable = -99999;
    // (-99999, -99999): stands for no position.
    static const Position UnAvailablePos;

    int32_t x = 0;
    int32_t y = 0;

    constexpr Position() = default;
    constexpr Position(int32_t xPos, int32_t yPos) : x(xPos), y(yPos) {}

    constexpr void Set(int32_t xPos, int32_t yPos) {
        x = xPos;
        y = yPos;
    }

    // The cell key x + 10 * y under which a stage stores per-cell data (portals, specials).
    constexpr int32_t ToInt() const { return x + y * 10; }
    // Inverse of ToInt for cells of the grid (division truncates toward zero).
    static constexpr Position FromInt(int32_t val) { return {val % 10, val / 10}; }

    constexpr bool IsAvailable() const { return x > kUnavailable; }
    // Only x carries availability; y is left as it is.
    constexpr void MakeItUnAvailable() { x = kUnavailable; }

    friend constexpr bool operator==(const Position&, const Position&) = default;
};

inline constexpr Position Position::UnAvailablePos{Position::kUnavailable, Position::kUnavailable};

// Whether two cells of the hex grid share an edge. Even columns sit half a row lower than odd
// ones, so a cell touches the column beside it in its own row and the row below (even column) or
// above (odd column).
constexpr bool areNeighbours(Position a, Position b) {
    const int32_t dx = b.x - a.x;
    const int32_t dy = b.y - a.y;
    if (dx == 0) {
        return dy == 1 || dy == -1;
    }
    if (dx != 1 && dx != -1) {
        return false;
    }
    const int32_t other = (a.x & 1) != 0 ? -1 : 1;
    return dy == 0 || dy == other;
}

}  // namespace tovos
