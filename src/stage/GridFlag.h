#pragma once
// The per-cell bit set of a stage. A cell is part of the board when its value is not 0.

#include <cstdint>

namespace tovos {

using GridFlags = int32_t;

struct GridFlag {
    static constexpr GridFlags GenerateTovo = 1 << 0;  // a random tovo is placed at build
    static constexpr GridFlags Jelly = 1 << 1;
    static constexpr GridFlags JellyDouble = 1 << 2;
    static constexpr GridFlags Birth = 1 << 3;            // new tovos enter here during refill
    static constexpr GridFlags NotGenerateTovo = 1 << 4;  // on the board, starts empty
    static constexpr GridFlags Stone = 1 << 5;
    static constexpr GridFlags Cage = 1 << 6;
    static constexpr GridFlags Chocolate = 1 << 7;
    static constexpr GridFlags FruitExit = 1 << 8;
    static constexpr GridFlags Portal = 1 << 9;
    static constexpr GridFlags PortalStart = 1 << 10;
    static constexpr GridFlags PortalEnd = 1 << 11;
    static constexpr GridFlags MoveAble = 1 << 12;  // carried and editable; play ignores it
    static constexpr GridFlags Iron = 1 << 13;      // one hit above stone
    static constexpr GridFlags Iron1 = 1 << 14;
    static constexpr GridFlags Iron2 = 1 << 15;
    static constexpr GridFlags Iron3 = 1 << 16;
    static constexpr GridFlags Iron4 = 1 << 17;
    static constexpr GridFlags Iron5 = 1 << 18;
    static constexpr GridFlags Iron6 = 1 << 19;
    static constexpr GridFlags Iron7 = 1 << 20;
    static constexpr GridFlags Iron8 = 1 << 21;

    // Every iron level, Iron .. Iron8.
    static constexpr GridFlags AnyIron =
        Iron | Iron1 | Iron2 | Iron3 | Iron4 | Iron5 | Iron6 | Iron7 | Iron8;
    // Cells that cannot receive a falling tovo.
    static constexpr GridFlags Blocking = Stone | Cage | Chocolate | AnyIron;
};

inline constexpr int32_t kMinIronHits = 2;   // Iron
inline constexpr int32_t kMaxIronHits = 10;  // Iron8

// The iron bit of an obstacle that takes `hits` removals (2 -> Iron, ..., 10 -> Iron8); 0 when
// no iron level takes that many hits.
constexpr GridFlags ironFlagForHits(int32_t hits) {
    if (hits < kMinIronHits || hits > kMaxIronHits) {
        return 0;
    }
    return GridFlag::Iron << (hits - kMinIronHits);
}

}  // namespace tovos
