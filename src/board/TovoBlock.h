#pragma once
// One tovo on the board: a pooled record, taken when a tovo enters a cell and returned when its
// cell empties. The board holds pointers into its fixed pool of records, never owning copies.

#include <cstdint>
#include <string>
#include <string_view>

#include "board/BoardTypes.h"
#include "stage/BlockTypes.h"
#include "stage/Position.h"

namespace tovos {

class StageData;

// A board's running counts of its tovos in state Eating, and of tovos whose fall has started and
// is not settled yet.
struct BlockCounts {
    int32_t EatingBlockCount = 0;
    int32_t DropingBlockCount = 0;
};

class TovoBlock {
  public:
    BlockState CurState = BlockState::Normal;
    TBlockColor color = EColor_None;
    TSpecialBlock special = ESpecial_Normal;
    int32_t x_move = 0;  // drawing offset from the cell centre while falling or swapped
    int32_t y_move = 0;
    float m_eatStartTime = 0.0f;
    float DropingStartTime = 0.0f;
    int64_t m_resortEffectStartTime = 0;
    bool EatEffectPlayed = false;
    bool EatProgressAdded = false;
    bool AvoidsLines = false;  // a late refill of a long cascade: takes no part in a line
    // Waiting hidden for a sweep to reveal it (the start, restart and reshuffle effects).
    bool Hidden = false;
    // Fixed names (configuration names or literals), kept as views.
    std::string_view EatAnimationName;
    std::string_view EatEffectName;
    AudioEnum EatAudio = Audio_Eat;
    float EatDuration = 0.2f;
    int32_t CollectIndex = -1;
    Position droppingFrom;  // the cell the drawn fall starts from (may lie above the grid)

    // Starts the removal `delay` seconds from now on the game clock; a second call only brings
    // the start forward and is counted once in the board's EatingBlockCount.
    void Eat(float delay, BlockCounts& counts);

    bool IsEating() const { return CurState == BlockState::Eating; }
    bool IsDroping() const {
        return CurState == BlockState::Moving || CurState == BlockState::MovingEnd;
    }
    bool IsDropDownAble() const {
        return CurState == BlockState::Normal || CurState == BlockState::MovingEnd;
    }
    bool SelectAble() const { return CurState == BlockState::Normal; }

    // Back to a fresh plain tovo at rest; colour and CollectIndex are kept.
    void Reset() {
        Hidden = false;
        AvoidsLines = false;
        x_move = 0;
        y_move = 0;
        special = ESpecial_Normal;
        CurState = BlockState::Normal;
        m_eatStartTime = 0.0f;
    }

    // `flag` is the cell's grid value: a cage locks the tovo. Recomputes CollectIndex against the
    // goals of `loadedStage`.
    void RefreshBlockSprite(int32_t flag, const StageData& loadedStage);

    // The sprite name of a kind and colour, as the atlas names it.
    static std::string SpriteName(TSpecialBlock special, TBlockColor color);
    // The same names made once, and their glow's ("<sprite>Additive"); a kind or colour out of
    // range shows as "Item0".
    static std::string_view BodySprite(TSpecialBlock special, TBlockColor color);
    static std::string_view GlowSprite(TSpecialBlock special, TBlockColor color);
    // The removal effect of a matched tovo of a colour: "EatEffectFlower" and the colour number.
    static std::string_view FlowerEffectName(TBlockColor color);
};

}  // namespace tovos
