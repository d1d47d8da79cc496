// Rules across moves: chocolate growth, the stoppers and the boosters applied to the board.
//
//   chocolate    ChocolateGrow
//   stoppers     UseStopChocoItem, UserStopTimeItem
//   boosters     pre-game (at build), in-game (UseResortItem, UseHammerItem, stoppers), play-on

#include "board/GameLogic.h"
#include "config/TovosConfig.h"

namespace tovos {

// ---------------------------------------------------------------- chocolate

void GameLogic::ChocolateGrow() {
    // One growth per move that removed no chocolate: a later cascade of the same move (a hammer)
    // must not grow it again.
    m_chocolateNeedGrow = false;
    // One random number picks both the starting column (r % w) and the first direction (r % 6). It
    // must not be negative, or x could fall left of BlockXStart.
    const int32_t r = m_random->Next();
    const int32_t w = BlockAreaWidth;
    if (w <= 0) {
        return;
    }
    for (int32_t i = 0; i < w; ++i) {
        // Visits each used column once, wrapping at the right edge: with w = 5 and r = 13 the
        // offsets are 3, 4, 0, 1, 2.
        const int32_t x = BlockXStart + ((r % w) + i) % w;
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            if (!PlayingStageData.CheckFlag(x, y, GridFlag::Chocolate)) {
                continue;
            }
            // Seven tries: the first direction is tried twice.
            for (int32_t k = 0; k < 7; ++k) {
                // With r = 13 the directions tried are 1, 2, 3, 4, 5, 0 and 1 again.
                const Position n = GoTo(Position(x, y), (r % 6 + k) % 6, 1);
                if (!CheckPosAvailable(n) || PlayingStageData.CheckFlag(n.x, n.y, GridFlag::Cage)) {
                    continue;
                }
                const TovoBlock* block = GetBlock(n);
                // Chocolate spreads only over a tovo whose colour comes before EColor_Nut1, so
                // empty cells and fruit are passed over.
                if (block == nullptr || block->color >= EColor_Nut1) {
                    continue;
                }
                // The count has to be corrected while the tovo is still in its cell, since
                // FreeCell comes next.
                if (block->IsEating()) {
                    --m_counts.EatingBlockCount;
                }
                FreeCell(n.x, n.y);
                PlayingStageData.AddFlag(n.x, n.y, GridFlag::Chocolate | GridFlag::NotGenerateTovo);
                PlayingStageData.ClearFlag(n.x, n.y, GridFlag::GenerateTovo);
                // InitRes gives marks only to cells that are non-zero in the loaded stage.
                // Existing marks are kept, because a new record would lose their highlight and
                // stone state.
                if (!m_cellMarks[n.x][n.y]) {
                    m_cellMarks[n.x][n.y].emplace();
                }
                if (m_drawn) {
                    m_events.Add(ChocolateGrewEvent{n});
                }
                // CreateEarnedSpecial checks this count before hitting neighbouring chocolate, so
                // it must follow the flags. Returning here limits a call to one new cell; if no
                // chocolate has a usable neighbour, the board stays as it was.
                ++PlayingStageData.ChocolateCount;
                return;
            }
        }
    }
}

// ---------------------------------------------------------------- stoppers

void GameLogic::UseStopChocoItem() {
    // The counter is set to 7, not added to, so a second call would restart it.
    // UseChocoStopperItem refuses the item while the stopper is active.
    IsStopingChocoGrow = true;
    m_stoppingChocoGrowStepLeft = 7;
}

void GameLogic::UserStopTimeItem() {
    IsStoppingTime = true;
    m_stoppingTimeStepLeft = 7;
}

// ---------------------------------------------------------------- boosters

void GameLogic::ApplyPreGameBoosters() {
    // Slots are taken by reference because each is emptied once handled, so building the board
    // again does not apply the same booster twice. A colour clearer that found no tovo is used up
    // as well.
    for (PurchasedItem& slot : m_options.preGameBoosters) {
        switch (slot) {
            case PurchasedItem::ItemPreGame_AddEatColor: {
                const Position p = FindRandomPos(EColor_None, nullptr, true);
                // Without a plain tovo on the board the booster has nothing to turn.
                if (p.IsAvailable()) {
                    TovoBlock* block = GetBlock(p);
                    // The special comes first; the look and the line colour are then refreshed
                    // from it, which takes the tovo out of line matching.
                    block->special = ESpecial_EatAColor;
                    block->RefreshBlockSprite(PlayingStageData.GridData[p.x][p.y], CurStageData());
                    RefreshLineColor(p);
                }
                break;
            }
            case PurchasedItem::ItemPreGame_ExtraScore:
                m_gettingExtraScore = true;
                break;
            case PurchasedItem::ItemPreGame_PlusStep:
                // Both copies are raised: InitRes copies m_loadedStage over PlayingStageData, and
                // the slot is already spent by then, so the extra moves would otherwise be lost.
                m_loadedStage.StepLimit += 7;
                PlayingStageData.StepLimit += 7;
                Notify(BoardNotice::ShowMoves, PlayingStageData.StepLimit);
                break;
            case PurchasedItem::ItemPreGame_PlusTime:
                m_loadedStage.TimeLimit += 20;
                PlayingStageData.TimeLimit += 20;
                break;
            default:
                break;
        }
        slot = PurchasedItem::None;
    }
}

void GameLogic::ClearPreGameItems() {
    m_options.preGameBoosters.fill(PurchasedItem::None);
}

bool GameLogic::UseResortItem() {
    if (m_gameFlow != EGameState_Playing || !IsMoveAble()) {
        return false;
    }
    PlayAutoResortEffect();
    return true;
}

bool GameLogic::UseHammerItem(Position target) {
    if (m_gameFlow != EGameState_Playing || !IsMoveAble() || !CheckPosAvailable(target)) {
        return false;
    }
    const TovoBlock* block = GetBlock(target);
    // Only a resting tovo of a plain colour, EColor_Purple to EColor_Cyan, can be hit; fruit and
    // locked or moving tovos are refused.
    if (block == nullptr || block->color < EColor_Purple || block->color > EColor_Cyan ||
        block->CurState != BlockState::Normal) {
        return false;
    }
    // Must come before the removal: StopHelpAnimation ends at the first emptied cell, so a hinted
    // target eaten earlier could leave the other hinted tovos glowing.
    ClearHelpPoint();
    EatBlock(target, TovosConfig::EatEffect, 0.0f);
    EatALLDirLine(target, false, TovosConfig::Line_Line_EffectStartDelay,
                  TovosConfig::Line_Line_EffectInterval, -1);
    ProcessTempBlocks();
    return true;
}

bool GameLogic::UseChocoStopperItem() {
    if (m_gameFlow != EGameState_Playing || IsStopingChocoGrow) {
        return false;
    }
    UseStopChocoItem();
    return true;
}

bool GameLogic::UseTimeStopperItem() {
    if (m_gameFlow != EGameState_Playing || IsStoppingTime) {
        return false;
    }
    UserStopTimeItem();
    return true;
}

bool GameLogic::PlayOnPlusSteps() {
    if (m_gameFlow != EGameState_End) {
        return false;
    }
    // Only the running copy grows, unlike the pre-game booster, so a restart from m_loadedStage
    // goes back to the stage's own limit.
    PlayingStageData.StepLimit += 5;
    if (PlayingStageData.TimeLimit > 0) {
        // The moves ran out, not the time: the clock goes on from what was left.
        const auto limitMs = static_cast<int64_t>(CurStageData().TimeLimit) * 1000;
        // Moves the start so that the time left at the end is left again now. With a limit of 60
        // s, 12.5 s left and a clock at 200000 ms, the start becomes 152500, which makes 47.5 s
        // elapsed.
        m_gameStartTime = NowMs() - limitMs + static_cast<int64_t>(m_timeLeftAtEnd * 1000.0f);
    }
    Notify(BoardNotice::ShowMoves, PlayingStageData.StepLimit);
    m_gameFlow = EGameState_Playing;
    ResumeGame();
    return true;
}

bool GameLogic::PlayOnPlusTime() {
    if (m_gameFlow != EGameState_End) {
        return false;
    }
    SetGameTime(15);
    m_gameFlow = EGameState_Playing;
    ResumeGame();
    return true;
}

// Returns whether the item took effect. The two play-on items return directly and leave
// m_hammerTarget alone.
bool GameLogic::UseItem(PurchasedItem item, Position target) {
    bool applied = false;
    switch (item) {
        case PurchasedItem::ItemInGame_Resort:
            applied = UseResortItem();
            break;
        case PurchasedItem::ItemInGame_Hammer:
            // A target passed in wins over the stored one; m_hammerTarget serves only when the
            // argument is unavailable.
            applied = UseHammerItem(target.IsAvailable() ? target : m_hammerTarget);
            break;
        case PurchasedItem::ItemInGame_ChocoStoper:
            applied = UseChocoStopperItem();
            break;
        case PurchasedItem::ItemInGame_TimeStoper:
            applied = UseTimeStopperItem();
            break;
        case PurchasedItem::ItemAfterGame_PlusStep:
            return PlayOnPlusSteps();
        case PurchasedItem::ItemAfterGame_PlusTime:
            return PlayOnPlusTime();
        default:
            return false;
    }
    // A refused item keeps the stored target for another try; success of any of the four in-game
    // items clears it.
    if (applied) {
        m_hammerTarget.MakeItUnAvailable();
    }
    return applied;
}

}  // namespace tovos
