#pragma once
// What a tovo is: its colour and its special kind. The numbers are stored in level files.

#include <cstdint>

namespace tovos {

enum TBlockColor : int32_t {
    EColor_None = 0,  // empty, or a tovo that takes part in no line
    EColor_Purple = 1,
    EColor_Green = 2,
    EColor_Blue = 3,
    EColor_Yellow = 4,
    EColor_Red = 5,
    EColor_Orange = 6,
    EColor_Cyan = 7,
    EColor_Nut1 = 8,  // fruit: never removed by lines, leaves only through fruit exits
    EColor_Nut2 = 9,
};

inline constexpr int32_t kTotalColorCount = 7;  // plain colours, 1 .. 7

enum TSpecialBlock : int32_t {
    ESpecial_Normal = 0,
    ESpecial_NormalPlus6 = 1,  // plus tovo: adds time in timed stages
    ESpecial_EatLineDir0 = 2,  // line clearer along axis 0 (Up/Down)
    ESpecial_EatLineDir1 = 3,  // line clearer along axis 1 (UpRight/LeftDown)
    ESpecial_EatLineDir2 = 4,  // line clearer along axis 2 (DownRight/LeftUp)
    ESpecial_Bomb = 5,
    ESpecial_EatAColor = 6,  // colour clearer; has no colour of its own for lines
};

constexpr bool isValidColor(int32_t value) {
    return value >= EColor_None && value <= EColor_Nut2;
}
constexpr bool isValidSpecial(int32_t value) {
    return value >= ESpecial_Normal && value <= ESpecial_EatAColor;
}

constexpr bool isFruitColor(TBlockColor color) {
    return color == EColor_Nut1 || color == EColor_Nut2;
}

// Specials that pair with another special when swapped (a plus tovo counts as plain).
constexpr bool isFiringSpecial(TSpecialBlock special) {
    return special != ESpecial_Normal && special != ESpecial_NormalPlus6;
}

}  // namespace tovos
