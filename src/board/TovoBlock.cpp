#include "board/TovoBlock.h"

#include <algorithm>

#include "runtime/Timer.h"
#include "stage/GridFlag.h"
#include "stage/StageData.h"

namespace tovos {

void TovoBlock::Eat(float delay) {
    const float start = Timer::GetRealTimeSinceStartUp() + delay;
    if (CurState == BlockState::Eating) {
        m_eatStartTime = std::min(m_eatStartTime, start);
        return;
    }
    if (CurState == BlockState::MovingEnd) {
        --DropingBlockCount;
    }
    CurState = BlockState::Eating;
    m_eatStartTime = start;
    ++EatingBlockCount;
    EatEffectPlayed = false;
}

void TovoBlock::Reset() {
    view.scale = 1.0f;
    view.spriteAlpha = 1.0f;
    view.spriteRed = 1.0f;
    view.glowAlpha = 0.0f;
    view.fade = TovoView::Fade::None;
    if (view.flying) {
        view.spriteDepth = 2;
    }
    view.flying = false;
    AvoidsLines = false;
    x_move = 0;
    y_move = 0;
    special = ESpecial_Normal;
    CurState = BlockState::Normal;
    m_eatStartTime = 0.0f;
}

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

void TovoBlock::RefreshBlockSprite(int32_t flag, const StageData& loadedStage) {
    if ((flag & GridFlag::Cage) != 0) {
        CurState = BlockState::Locked;
    }
    view.sprite = SpriteName(special, color);
    view.glowSprite = view.sprite + "Additive";

    CollectIndex = -1;
    for (int i = 0; i < 3; ++i) {
        if (loadedStage.CollectCount[i] > 0 && loadedStage.CollectSpecial[i] == special &&
            (special == ESpecial_EatAColor || loadedStage.CollectColors[i] == color)) {
            CollectIndex = i;
            break;
        }
    }
}

}  // namespace tovos
