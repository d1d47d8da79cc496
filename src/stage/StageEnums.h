#pragma once
// What wins a stage, and the kinds a collection goal can count.

#include <cstdint>

namespace tovos {

enum class GameTarget : int32_t {
    ClearJelly = 0,
    BringFruitDown = 1,
    GetScore = 2,  // reach the first star threshold
    Collect = 3,   // collect given colours or specials
};

inline constexpr int32_t kGameTargetCount = 4;

enum class CollectType : int32_t {
    Collor1 = 0,
    Collor2 = 1,
    Collor3 = 2,
    Collor4 = 3,
    Collor5 = 4,
    Collor6 = 5,
    Collor7 = 6,
    Line0Bomb = 7,
    Line1Bomb = 8,
    Line2Bomb = 9,
    Bomb = 10,
    EatColorBomb = 11,
};

}  // namespace tovos
