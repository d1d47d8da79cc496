// Gravity: straight falls, refill from birth cells, side and portal fills, the slope lock, the
// fall animation, landing, and the end of a cascade.

#include <cmath>

#include "board/GameLogic.h"
#include "config/TovosConfig.h"

namespace tovos {

// ---------------------------------------------------------------- accepting cells

int32_t GameLogic::LowestAcceptingRow(int32_t x, int32_t belowY) const {
    int32_t row = belowY;
    while (CheckPosCanDropDown(x, row + 1)) {
        ++row;
    }
    return row;
}

// ---------------------------------------------------------------- the drop pass

bool GameLogic::DropDown() {
    if (m_gameFlow == EGameState_EffectTime) {
        return false;
    }
    bool anyMoved = false;
    const int freeBefore = FreeTovoCount();
    UpdateSlopeLock();
    // Whether a tovo moved since the lock was last set; a side pass that finds nothing moves none.
    bool movedSinceLock = false;
    for (;;) {
        bool straight = true;
        while (straight) {
            straight = false;
            for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
                straight |= DropDownStraight(x);
            }
            anyMoved |= straight;
            movedSinceLock |= straight;
        }
        bool side = false;
        for (int32_t x = BlockXStart; x <= BlockXEnd && !side; ++x) {
            side = DropDownIndirect(x);
        }
        if (!side) {
            break;
        }
        anyMoved = true;
        UpdateSlopeLock();
        movedSinceLock = false;
    }
    if (movedSinceLock) {
        UpdateSlopeLock();
    }
    if (FreeTovoCount() < freeBefore) {
        ++m_refillRounds;
    }
    return anyMoved;
}

void GameLogic::MoveFallingBlock(int32_t x, int32_t fromY, int32_t toY) {
    TovoBlock* block = m_blocks[x][fromY];
    m_blocks[x][toY] = block;
    m_blocks[x][fromY] = nullptr;
    const bool wasLanding = block->CurState == BlockState::MovingEnd;
    // A tovo that falls on from its landing keeps the fall it began, so its speed keeps growing.
    const bool continues = wasLanding && block->droppingFrom.x == x &&
                           !PlayingStageData.CheckFlag(x, toY, GridFlag::PortalEnd);
    if (!continues) {
        block->DropingStartTime = Now();
        block->droppingFrom = Position(x, fromY);
        if (!wasLanding) {
            ++m_counts.DropingBlockCount;
        }
    }
    block->CurState = BlockState::Moving;
    // The cell it left is empty and a falling tovo takes part in no line.
    m_lineColors.set({x, fromY}, EColor_None);
    m_lineColors.set({x, toY}, EColor_None);
}

bool GameLogic::DropDownStraight(int32_t x) {
    bool moved = false;
    for (int32_t d = BlockCountY - 1; d >= 0; --d) {
        TovoBlock* block = m_blocks[x][d];
        if (block == nullptr || !block->IsDropDownAble() || !CheckPosCanDropDown(x, d + 1)) {
            continue;
        }
        MoveFallingBlock(x, d, LowestAcceptingRow(x, d));
        moved = true;
    }

    constexpr GridFlags kRefillBlockers = GridFlag::Stone | GridFlag::Chocolate | GridFlag::AnyIron;
    for (int32_t b = BlockCountY - 1; b >= 0; --b) {
        if (!PlayingStageData.CheckFlag(x, b, GridFlag::Birth) ||
            PlayingStageData.CheckFlag(x, b, kRefillBlockers) || m_blocks[x][b] != nullptr) {
            continue;
        }
        const int32_t n = LowestAcceptingRow(x, b) - b;
        const float now = Now();
        // The new tovos enter through the birth cell as one column, all falling n + 1 rows.
        for (int32_t row = b + n; row >= b; --row) {
            if (!CreateBlock(x, row, false)) {
                return true;
            }
            TovoBlock* block = m_blocks[x][row];
            // Drawn as the stage build draws them, again where they land: the cascade ends.
            block->AvoidsLines = m_refillRounds >= kMaxLineMakingRefillRounds;
            if (block->AvoidsLines) {
                (void)RecolourAgainstLines(x, row, *block);
                block->RefreshBlockSprite(PlayingStageData.GridData[x][row], CurStageData());
            }
            block->CurState = BlockState::Moving;
            m_lineColors.set({x, row}, EColor_None);
            block->DropingStartTime = now;
            block->droppingFrom = Position(x, row - (n + 1));
            ++m_counts.DropingBlockCount;
        }
        moved = true;
    }
    return moved;
}

void GameLogic::StartSideFall(TovoBlock& block, Position from, Position to, bool throughPortal) {
    m_blocks[to.x][to.y] = &block;
    m_blocks[from.x][from.y] = nullptr;
    if (block.CurState != BlockState::MovingEnd) {
        ++m_counts.DropingBlockCount;
    }
    block.CurState = BlockState::Moving;
    m_lineColors.set(from, EColor_None);
    m_lineColors.set(to, EColor_None);
    block.DropingStartTime = Now();
    if (throughPortal) {
        // Drawn falling one row into the exit, while a shadow shrinks at the entry.
        block.droppingFrom = Position(to.x, to.y - 1);
        if (m_drawn) {
            m_events.Add(PortalEnteredEvent{TovoHandle(block), block.DropingStartTime});
        }
        PlayClip(block, {});
    } else {
        block.droppingFrom = from;
    }
}

bool GameLogic::DropDownIndirect(int32_t x) {
    for (int32_t y = 0; y < BlockCountY; ++y) {
        if (!CheckPosCanDropDown(x, y)) {
            continue;
        }
        const Position cell(x, y);
        if (PlayingStageData.CheckFlag(x, y, GridFlag::PortalEnd)) {
            const auto portal = PlayingStageData.PortalToMap->find(cell.ToInt());
            if (portal != PlayingStageData.PortalToMap->end()) {
                const Position start = portal->second.from;
                TovoBlock* entering = CheckPosAvailable(start) ? GetBlock(start) : nullptr;
                if (entering != nullptr && entering->IsDropDownAble()) {
                    StartSideFall(*entering, start, cell, true);
                    return true;
                }
            }
            // A portal whose entry cannot feed its exit leaves the exit to the side fill.
        }
        if (y >= m_slopeDropLock[x]) {
            continue;
        }
        for (TDirection side : {EDir_LeftUp, EDir_UpRight}) {
            const Position from = GoTo(cell, side, 1);
            if (!CheckPosAvailable(from)) {
                continue;
            }
            TovoBlock* sliding = GetBlock(from);
            if (sliding != nullptr && sliding->IsDropDownAble()) {
                StartSideFall(*sliding, from, cell, false);
                return true;
            }
        }
    }
    return false;
}

bool GameLogic::KeepDroping(int32_t x, int32_t y) {
    TovoBlock* block = m_blocks[x][y];
    if (block == nullptr || !block->IsDropDownAble() || !CheckPosCanDropDown(x, y + 1)) {
        return false;
    }
    MoveFallingBlock(x, y, LowestAcceptingRow(x, y));
    return true;
}

int32_t GameLogic::SlopeLockFrom(int32_t x, int32_t y) const {
    const TovoBlock* block = m_blocks[x][y];
    if (block != nullptr) {
        if (block->IsDroping() || block->IsEating()) {
            return y + static_cast<int32_t>(
                           static_cast<float>(block->y_move) / m_tuning.BLOCKHEIGHT + 1.0f);
        }
        return kSlopeScanGoesOn;
    }
    if (PlayingStageData.CheckFlag(x, y, GridFlag::Birth) &&
        PlayingStageData.CheckFlag(x, y, GridFlag::GenerateTovo)) {
        return y;
    }
    return kSlopeScanGoesOn;
}

void GameLogic::UpdateSlopeLock() {
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        int32_t lock = kNoSlopeLock;
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            const int32_t here = SlopeLockFrom(x, y);
            if (here != kSlopeScanGoesOn) {
                lock = here;
                break;
            }
        }
        m_slopeDropLock[x] = lock;
    }
}

// ---------------------------------------------------------------- the fall animation

void GameLogic::AdvanceDrawnFalls(float now) {
    // The same pass notes the slope lock the moved tovos give: a cell's lock depends on its own
    // tovo only, and the scan reaches each cell after that tovo has moved, as a scan after the
    // pass would.
    const auto advance = [&](int32_t x, int32_t y) {
        TovoBlock* block = m_blocks[x][y];
        if (block != nullptr && block->CurState == BlockState::Moving) {
            MoveDrawnFall(*block, block->droppingFrom, Position(x, y), now);
        }
    };
    // The bounds are read once: the compiler cannot tell that writing a tovo leaves them alone.
    const int32_t xEnd = BlockXEnd;
    const int32_t yEnd = BlockYEnd;
    for (int32_t x = BlockXStart; x <= xEnd; ++x) {
        int32_t lock = kNoSlopeLock;
        int32_t y = BlockYStart;
        for (; y <= yEnd; ++y) {
            advance(x, y);
            const int32_t here = SlopeLockFrom(x, y);
            if (here != kSlopeScanGoesOn) {
                lock = here;
                ++y;
                break;
            }
        }
        for (; y <= yEnd; ++y) {
            advance(x, y);
        }
        m_slopeLockAfterFalls[x] = lock;
    }
    m_slopeLockAfterFallsNoted = true;
}

void GameLogic::ProcessDropPic(Position from, Position to) {
    if (TovoBlock* block = GetBlock(to)) {
        MoveDrawnFall(*block, from, to, Now());
    }
}

void GameLogic::MoveDrawnFall(TovoBlock& block, Position from, Position to, float now) {
    const float t = now - block.DropingStartTime;
    const float w = m_tuning.BLOCKWIDTH;
    const float h = m_tuning.BLOCKHEIGHT;
    if (from.x == to.x) {
        const float covered = t * m_tuning.DROP_SPEED * h + h * t * t * m_tuning.DROP_ACC;
        block.y_move = static_cast<int32_t>(covered - static_cast<float>(to.y - from.y) * h);
    } else {
        block.x_move = static_cast<int32_t>(static_cast<float>(to.x - from.x) *
                                            (t * m_tuning.SLIDE_SPEED * w - w));
        block.y_move = static_cast<int32_t>(t * m_tuning.SLIDE_SPEED * h / 2 - h / 2);
    }
    if (block.y_move >= 0) {
        block.x_move = 0;
        block.y_move = 0;
        // Neither a falling tovo nor one at the end of its fall takes part in lines: the cell's
        // line colour stays none.
        block.CurState = BlockState::MovingEnd;
        m_fallMayHaveEnded = true;
    }
}

// ---------------------------------------------------------------- landing and cascade end

void GameLogic::ProcessMoveEnd() {
    const float now = Now();
    bool landed = false;
    bool newMatch = false;
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYEnd; y >= BlockYStart; --y) {
            TovoBlock* block = m_blocks[x][y];
            if (block == nullptr || block->CurState != BlockState::MovingEnd) {
                continue;
            }
            if (CheckPosCanDropDown(x, y + 1)) {
                KeepDroping(x, y);
                continue;
            }
            // Not settled while a lower neighbour can still take it by a side fill; the cell is
            // tested for acceptance before its column's lock is read.
            bool waitsForSlide = false;
            for (TDirection side : {EDir_DownRight, EDir_LeftDown}) {
                const Position n = GoTo(Position(x, y), side, 1);
                if (CheckPosCanDropDown(n.x, n.y) && n.y < m_slopeDropLock[n.x]) {
                    waitsForSlide = true;
                    break;
                }
            }
            if (waitsForSlide) {
                continue;
            }
            landed = true;
            newMatch |= LandBlock(x, y, now);
        }
    }
    if (landed && m_counts.DropingBlockCount == 0 && m_counts.EatingBlockCount == 0) {
        FinishStillBoard(newMatch);
    } else if (newMatch) {
        ProcessTempBlocks();
    }
}

bool GameLogic::LandBlock(int32_t x, int32_t y, float now) {
    TovoBlock* block = m_blocks[x][y];
    const bool fruit = block->color >= EColor_Nut1;
    block->CurState = BlockState::Normal;
    RefreshLineColor(x, y);
    --m_counts.DropingBlockCount;
    PlayClip(*block, fruit ? "NutDropDown" : "DropDown", now);
    if (fruit) {
        if (now - m_lastPlayDropNutSoundTime > 1.0f) {
            PlaySoundNextFrame(Audio_NutDropDown);
            m_lastPlayDropNutSoundTime = now;
        }
    } else if (now - m_lastPlayDropSoundTime > 0.2f) {
        PlaySoundNextFrame(Audio_Drop);
        m_lastPlayDropSoundTime = now;
    }
    if (!fruit) {
        // Its neighbours may have moved since it was drawn. Where every colour makes a line
        // (a stage of two colours), it lands without starting one, so the cascade still ends.
        if (block->AvoidsLines && IsHaveLine(Position(x, y), false)) {
            const bool lineFree = RecolourAgainstLines(x, y, *block);
            block->RefreshBlockSprite(PlayingStageData.GridData[x][y], CurStageData());
            if (!lineFree) {
                return false;
            }
        }
        return EatLine(Position(x, y));
    }
    if (PlayingStageData.CheckFlag(x, y, GridFlag::FruitExit)) {
        EatFruit(x, y);
        return true;
    }
    return false;
}

void GameLogic::FinishStillBoard(bool newMatch) {
    const bool newLine = m_cageCheckList.empty() ? newMatch : CheckCageAgain();
    if (newLine) {
        ProcessTempBlocks();
    } else {
        OnDropEnd();
    }
}

void GameLogic::OnDropEnd() {
    if (m_comboCount > 4 && m_gameFlow == EGameState_Playing) {
        Notify(BoardNotice::ShowBigCombo, 0);
        Later(0.6f, [](GameLogic& board) { board.Notify(BoardNotice::HideBigCombo, 0); });
    }
    m_comboCount = 0;
    if (m_gameFlow != EGameState_Playing) {
        // The end sequence fires special after special: it counts as one long cascade.
        return;
    }
    m_refillRounds = 0;
    ProcessCheckStageFinish();
    m_lastHelpTime = Now();
    m_lastShowIceTipTime = m_lastHelpTime;
    CheckFTUE();
    if (IsStopingChocoGrow && --m_stoppingChocoGrowStepLeft <= 0) {
        IsStopingChocoGrow = false;
        m_stoppingChocoGrowStepLeft = 0;
    }
    if (IsStoppingTime && --m_stoppingTimeStepLeft <= 0) {
        IsStoppingTime = false;
        m_stoppingTimeStepLeft = 0;
    }
    if (m_chocolateNeedGrow && !IsStopingChocoGrow) {
        ChocolateGrow();
    }
    if (!m_bHurryAnimPlayed && m_gameFlow == EGameState_Playing &&
        PlayingStageData.StepLimit == 5) {
        m_bHurryAnimPlayed = true;
        Notify(BoardNotice::HurryUpSteps, 0);
        PlaySoundNextFrame(Audio_Only5StepLeft);
    }
}

void GameLogic::ProcessTempBlocks() {
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            if (m_scoreToShow[x][y] > 0) {
                const int32_t points = m_scoreToShow[x][y];
                m_scoreToShow[x][y] = 0;
                AddProgress(points, x, y);
            }
        }
    }
}

}  // namespace tovos
