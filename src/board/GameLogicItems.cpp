// Rules across moves: chocolate growth, the stoppers, the boosters applied to the board, and the
// tutorial's hold on the board.

#include "board/GameLogic.h"
#include "progress/GlobalVars.h"

namespace tovos {

void GameLogic::ChocolateGrow() {
    const int32_t r = m_random->Next();
    const int32_t w = BlockAreaWidth;
    if (w <= 0) {
        return;
    }
    for (int32_t i = 0; i < w; ++i) {
        const int32_t x = BlockXStart + ((r % w) + i) % w;
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            if (!PlayingStageData.CheckFlag(x, y, GridFlag::Chocolate)) {
                continue;
            }
            // Seven tries: the first direction is tried twice.
            for (int32_t k = 0; k < 7; ++k) {
                const Position n = GoTo(Position(x, y), (r % 6 + k) % 6, 1);
                if (!CheckPosAvailable(n) || PlayingStageData.CheckFlag(n.x, n.y, GridFlag::Cage)) {
                    continue;
                }
                const TovoBlock* block = GetBlock(n);
                if (block == nullptr || block->color >= EColor_Nut1) {
                    continue;
                }
                if (block->IsEating()) {
                    --TovoBlock::EatingBlockCount;
                }
                MakeSpriteFree(n.x, n.y);
                PlayingStageData.AddFlag(n.x, n.y, GridFlag::Chocolate | GridFlag::NotGenerateTovo);
                PlayingStageData.ClearFlag(n.x, n.y, GridFlag::GenerateTovo);
                if (!m_gridSprites[n.x][n.y]) {
                    m_gridSprites[n.x][n.y].emplace();
                }
                m_gridSprites[n.x][n.y]->layer1 = {"Chocolate", true, 3};
                ++PlayingStageData.ChocolateCount;
                return;
            }
        }
    }
}

void GameLogic::UseStopChocoItem() {
    IsStopingChocoGrow = true;
    m_stoppingChocoGrowStepLeft = 7;
}

void GameLogic::UserStopTimeItem() {
    IsStoppingTime = true;
    m_stoppingTimeStepLeft = 7;
}

void GameLogic::ApplyPreGameBoosters() {
    for (PurchasedItem& slot : m_vars.StartStageItem) {
        switch (slot) {
            case PurchasedItem::ItemPreGame_AddEatColor: {
                const Position p = FindRandomPos(EColor_None, nullptr, true);
                // Without a plain tovo on the board the booster has nothing to turn.
                if (p.IsAvailable()) {
                    TovoBlock* block = GetBlock(p);
                    block->special = ESpecial_EatAColor;
                    block->RefreshBlockSprite(PlayingStageData.GridData[p.x][p.y], CurStageData());
                }
                break;
            }
            case PurchasedItem::ItemPreGame_ExtraScore:
                m_gettingExtraScore = true;
                break;
            case PurchasedItem::ItemPreGame_PlusStep:
                CurStageDataMutable().StepLimit += 7;
                PlayingStageData.StepLimit += 7;
                m_presenter.notify(BoardNotice::ShowMoves, PlayingStageData.StepLimit);
                break;
            case PurchasedItem::ItemPreGame_PlusTime:
                CurStageDataMutable().TimeLimit += 20;
                PlayingStageData.TimeLimit += 20;
                break;
            default:
                break;
        }
        slot = PurchasedItem::None;
    }
}

void GameLogic::ClearPreGameItems() {
    m_vars.StartStageItem.fill(PurchasedItem::None);
}

void GameLogic::CheckFTUE() {
    // The tutorial steps that hold the board come with the tutorial windows; until they exist
    // no step starts and the flow stays as it is.
}

}  // namespace tovos
