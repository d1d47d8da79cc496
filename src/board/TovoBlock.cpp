/*
 * Handles a tovo's change into the eating state, its sprite names and its match against the
 * stage's collect goals. The names are built once into a table at start-up by SpriteName, and
 * BodySprite and GlowSprite then return views into that table. Eat also keeps the board's shared
 * BlockCounts in step with the state, so setting CurState directly to Eating would leave those
 * counts wrong.
 */
#include "board/TovoBlock.h"

#include <algorithm>
#include <array>

#include "runtime/Timer.h"
#include "stage/GridFlag.h"
#include "stage/StageData.h"

namespace tovos {

void TovoBlock::Eat(float delay, BlockCounts& counts) {
    const float start = Timer::GetRealTimeSinceStartUp() + delay;
    if (CurState == BlockState::Eating) {
        // The earlier start wins: a tovo due at 5.0 and eaten again for 4.5 starts at 4.5, and a
        // later time changes nothing.
        m_eatStartTime = std::min(m_eatStartTime, start);
        return;
    }
    // A tovo in MovingEnd still counts as dropping, so it must leave that count before its state
    // is overwritten.
    if (CurState == BlockState::MovingEnd) {
        --counts.DropingBlockCount;
    }
    CurState = BlockState::Eating;
    m_eatStartTime = start;
    ++counts.EatingBlockCount;
    EatEffectPlayed = false;
}

// The line suffixes do not follow the direction numbers: directions 0, 1 and 2 give _3, _1 and _2.
// The rainbow has one sprite for all colours.
std::string TovoBlock::SpriteName(TSpecialBlock special, TBlockColor color) {
    const std::string number = std::to_string(static_cast<int>(color));
    switch (special) {
        case ESpecial_Normal:
            return "Item" + number;
        case ESpecial_NormalPlus6:
            return "TimeAdded" + number;
        case ESpecial_EatLineDir0:
            return "Line" + number + "_3";
        case ESpecial_EatLineDir1:
            return "Line" + number + "_1";
        case ESpecial_EatLineDir2:
            return "Line" + number + "_2";
        case ESpecial_Bomb:
            return "Bomb" + number;
        case ESpecial_EatAColor:
            return "Rainbow";
    }
    return "Item" + number;
}

namespace {

// Every kind and colour a tovo can show, named once: new tovos come by the dozen per frame.
struct SpriteNames {
    // The sizes assume that ESpecial_EatAColor and EColor_Nut2 are the highest values; a higher
    // one fails KnownLook and shows as "Item0".
    static constexpr int kSpecials = ESpecial_EatAColor + 1;
    static constexpr int kColors = EColor_Nut2 + 1;
    std::array<std::array<std::string, kColors>, kSpecials> body;
    std::array<std::array<std::string, kColors>, kSpecials> glow;

    SpriteNames() {
        for (int special = 0; special < kSpecials; ++special) {
            for (int color = 0; color < kColors; ++color) {
                body[special][color] = TovoBlock::SpriteName(static_cast<TSpecialBlock>(special),
                                                             static_cast<TBlockColor>(color));
                glow[special][color] = body[special][color] + "Additive";
            }
        }
    }
};

// Made before main: a new tovo's names are then two plain reads, with no first-use check.
const SpriteNames kSpriteNames;

}  // namespace

std::string_view TovoBlock::FlowerEffectName(TBlockColor color) {
    static constexpr std::string_view kNames[10] = {
        "EatEffectFlower0", "EatEffectFlower1", "EatEffectFlower2", "EatEffectFlower3",
        "EatEffectFlower4", "EatEffectFlower5", "EatEffectFlower6", "EatEffectFlower7",
        "EatEffectFlower8", "EatEffectFlower9",
    };
    // The remainder keeps the index inside the ten names; colour 12 would give "EatEffectFlower2".
    return kNames[static_cast<size_t>(color) % std::size(kNames)];
}

namespace {

// Kinds and colours are range-checked when a stage is read; anything else shows as "Item0".
bool KnownLook(TSpecialBlock special, TBlockColor color) {
    return special >= ESpecial_Normal && special < SpriteNames::kSpecials && color >= EColor_None &&
           color < SpriteNames::kColors;
}

}  // namespace

std::string_view TovoBlock::BodySprite(TSpecialBlock special, TBlockColor color) {
    return KnownLook(special, color) ? kSpriteNames.body[special][color]
                                     : kSpriteNames.body[ESpecial_Normal][EColor_None];
}

std::string_view TovoBlock::GlowSprite(TSpecialBlock special, TBlockColor color) {
    return KnownLook(special, color) ? kSpriteNames.glow[special][color]
                                     : kSpriteNames.glow[ESpecial_Normal][EColor_None];
}

// A cage flag locks the tovo, but a missing flag does not unlock it. CollectIndex becomes the
// first open goal that fits, or -1 if there is none.
void TovoBlock::RefreshBlockSprite(int32_t flag, const StageData& loadedStage) {
    if ((flag & GridFlag::Cage) != 0) {
        CurState = BlockState::Locked;
    }
    CollectIndex = -1;
    for (int i = 0; i < 3; ++i) {
        // For ESpecial_EatAColor the goal's colour is ignored; other kinds must match in both kind
        // and colour.
        if (loadedStage.CollectCount[i] > 0 && loadedStage.CollectSpecial[i] == special &&
            (special == ESpecial_EatAColor || loadedStage.CollectColors[i] == color)) {
            CollectIndex = i;
            break;
        }
    }
}

}  // namespace tovos
