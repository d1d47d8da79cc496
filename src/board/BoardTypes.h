#pragma once
// Small value types of the board engine: directions of the hex grid, tovo states, the flow states
// and timed effects, and the board's sound identifiers.

#include <cstdint>

namespace tovos {

// The six neighbours of a hex cell; d and d + 3 are opposite. The three line axes are numbered by
// their first direction: 0 (Up/Down), 1 (UpRight/LeftDown), 2 (DownRight/LeftUp).
enum TDirection : int32_t {
    EDir_Up = 0,
    EDir_UpRight = 1,
    EDir_DownRight = 2,
    EDir_Down = 3,
    EDir_LeftDown = 4,
    EDir_LeftUp = 5,
};

enum class BlockState : int32_t {
    Normal = 0,     // at rest: may be selected, swapped, matched and may fall
    Locked = 1,     // held by a cage: counts for lines, never moves
    Moving = 2,     // falling or sliding toward its cell
    MovingEnd = 3,  // reached its cell at the end of a fall; may fall further
    Eating = 4,     // being removed; the cell empties when the removal time has passed
};

// The board's flow: the one authority on whether the player may act.
enum TGameFlow : int32_t {
    EGameState_ResortAnim = 0,
    EGameState_Playing = 1,
    EGameState_EffectTime = 2,
    EGameState_ZivuvArezaAnim = 3,
    EGameState_EndEatingSpecial = 4,
    EGameState_EndStepRewarding = 5,
    EGameState_End = 6,
    EGameState_UnStart = 7,
    EGameState_FTUE = 8,
};

// Timed board effects, held while the flow is EGameState_EffectTime.
enum TSpecialEffect : int32_t {
    ENone = 0,
    EAllDir = 1,
    EAllDirBig = 2,
    EEatAColor = 3,
    EEatAllColor = 4,
    EBigBomb = 5,
    EEatAColorNDBomb = 6,
    EResortEffect = 7,
    ERestartEffect = 8,
    EStartEffect = 9,
};

enum AudioEnum : int32_t {
    Audio_None = 0,
    Audio_Bomb = 1,
    Audio_Drop = 2,
    Audio_Eat = 3,
    Audio_Plus6Eat = 4,
    Audio_EatColor = 5,
    Audio_MoveFailed = 6,
    Audio_itemBirth = 7,
    Audio_Jelly = 8,
    Audio_Line1 = 9,
    Audio_Stone = 10,
    Audio_Cage = 11,
    Audio_Chocolate = 12,
    Audio_Only5StepLeft = 13,
    Audio_Only15SecLeft = 14,
    Audio_StepEnd = 15,
    Audio_TimeEnd = 16,
    Audio_EatNut = 17,
    Audio_NutDropDown = 18,
    Audio_Combo1 = 19,
    Audio_Combo2 = 20,
    Audio_Combo3 = 21,
    Audio_Combo4 = 22,
    Audio_Combo5 = 23,
    Audio_Combo6 = 24,
    Audio_Combo7 = 25,
    Audio_Combo8 = 26,
};

inline constexpr int kAudioCount = 27;

}  // namespace tovos
