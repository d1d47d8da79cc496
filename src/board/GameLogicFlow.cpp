// The flow state machine and the two passes around it: the frame pass (removals, swap animation,
// falls, delayed cells, queued sounds, clock freeze) and the fixed-step pass (flow, idle hint and
// no-move detection, time limit, hurry-up, jelly tip). Also the stage clock and the sweep order.

#include <algorithm>
#include <array>
#include <cassert>
#include <string>

#include "board/GameLogic.h"
#include "config/TovosConfig.h"

namespace tovos {

namespace {

// Debug builds check, as a pass returns, that every cell's kept line colour is its tovo's.
struct LineColorCheck {
    const GameLogic& board;
    ~LineColorCheck() { assert(!board.StaleLineColorCell()); }
};

}  // namespace

// ---------------------------------------------------------------- per-frame pass

void GameLogic::OnFrame() {
#ifndef NDEBUG
    const LineColorCheck check{*this};
#endif
    if (!m_bAvailable) {
        return;
    }
    const float now = Now();
    m_slopeLockAfterFallsNoted = false;

    // Due delayed cells leave the list before they are processed, so processing may add more.
    m_dueDelayCells.clear();
    std::erase_if(m_delayProcessGrid, [&](const DelayProceedGrid& entry) {
        if (entry.startTime < now) {
            m_dueDelayCells.push_back(entry);
            return true;
        }
        return false;
    });
    for (const DelayProceedGrid& entry : m_dueDelayCells) {
        ProcessEatChanges(entry, true, true);
    }
    // The last delayed cell of a cascade may be processed after its last tovo was emptied.
    if (!m_dueDelayCells.empty() && m_delayProcessGrid.empty()) {
        EndCascadeIfNothingFalls();
    }

    TimerWork();
    DrawGraphics();
    UpdateIceTip();

    if (m_counts.DropingBlockCount > 0 && AnyFallEnded()) {
        ProcessMoveEnd();
        DropDown();
    } else if (m_counts.DropingBlockCount > 0) {
        // Only the landing pass reads the lock as it was left, and it needs a falling tovo. While
        // none falls the lock waits: a fall starts only inside DropDown, which sets the lock
        // after its passes, and from then on a tovo falls, so this line sets it every frame
        // until the landing. (The count never misses a falling tovo: every start of a fall adds
        // to it, and it is taken from only when a tovo leaves its fall.) The drawing pass above
        // noted the lock as it moved the falls, and nothing since has moved a tovo or changed
        // its state.
        if (m_slopeLockAfterFallsNoted) {
            m_slopeDropLock = m_slopeLockAfterFalls;
        } else {
            UpdateSlopeLock();
        }
    }

    if (m_drawn) {
        m_events.Add(FrameEndedEvent{now});
    }

    // The clock freeze holds the time left exactly: the start moves by the game time that passed
    // since the previous frame, and only while the stage clock runs.
    const int64_t nowMs = NowMs();
    if (m_gameSpeed > 0 && (IsStoppingTime || m_gameFlow == EGameState_FTUE) &&
        m_gameStartTime != 0) {
        m_gameStartTime += nowMs - m_lastFrameMs;
    }
    m_lastFrameMs = nowMs;
}

void GameLogic::TimerWork() {
    if (m_counts.EatingBlockCount > 0 && ProcessEatingBlocks()) {
        EndCascadeIfNothingFalls();
    }
    ProcessSwapAnimation();
}

void GameLogic::EndCascadeIfNothingFalls() {
    // The cascade normally ends at a landing; when nothing can fall into the emptied cells no
    // landing comes, so the still board ends the cascade here, as a landing without a line would.
    const bool fell = DropDown();
    if (!fell && m_gameFlow != EGameState_EffectTime && m_counts.DropingBlockCount == 0 &&
        m_counts.EatingBlockCount == 0 && m_delayProcessGrid.empty() &&
        timerMoveBlock.GetState() != ERunning) {
        FinishStillBoard(false);
    }
}

bool GameLogic::ProcessEatingBlocks() {
    const float now = Now();
    const bool collectStage = PlayingStageData.Target == GameTarget::Collect;
    const bool fruitStage = PlayingStageData.Target == GameTarget::BringFruitDown;
    bool emptied = false;
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            TovoBlock* block = m_blocks[x][y];
            if (block == nullptr || !block->IsEating()) {
                continue;
            }
            if (now > block->m_eatStartTime && !block->EatEffectPlayed) {
                block->EatEffectPlayed = true;
                ShowRemoval(*block, Position(x, y), collectStage, fruitStage);
            }
            if (block->IsEating() && now - block->m_eatStartTime > block->EatDuration) {
                --m_counts.EatingBlockCount;
                FreeCell(x, y);
                emptied = true;
            }
        }
    }
    return emptied;
}

void GameLogic::ShowRemoval(TovoBlock& block, Position cell, bool collectStage, bool fruitStage) {
    const bool fruit = isFruitColor(block.color);
    if (collectStage && block.CollectIndex >= 0 && block.CollectIndex < 3) {
        const Position target = CollectTargetUIPos[block.CollectIndex];
        StartFlight(block, target, 1.0f);
        // The goal is taken now: by the time the flight ends the record may serve another tovo.
        const int32_t goal = block.CollectIndex;
        const uint32_t build = m_buildCount;
        Later(1.0f, [goal, build](GameLogic& board) {
            if (board.m_buildCount != build) {
                return;
            }
            ++board.PlayingStageData.CollectCount[goal];
            board.Notify(BoardNotice::RefreshTarget, 0);
        });
    } else if (fruitStage && fruit) {
        StartFlight(block, CollectTargetUIPos[block.color - EColor_Nut1], 1.5f);
        AddPartile("EatNutEffect", Audio_EatNut, cell.x, cell.y, true, 0.0f);
        Later(1.5f, [](GameLogic& board) { board.Notify(BoardNotice::RefreshTarget, 0); });
    } else {
        if (block.EatDuration == 0.0f) {
            block.EatDuration = m_tuning.EATBLOCK_TIME;
        }
        PlayClip(block, block.EatAnimationName);
        ShowLook(block, TovoLook::FadeOut);
    }

    const std::string_view effect = block.EatEffectName;
    if (block.special == ESpecial_Normal &&
        (effect == TovosConfig::LineEatEffect || effect == TovosConfig::BombEatEffect ||
         effect == TovosConfig::RainbowEatEffect)) {
        AddPartile(TovoBlock::FlowerEffectName(block.color), Audio_None, cell.x, cell.y, true,
                   0.0f);
    }
    if (block.special == ESpecial_NormalPlus6) {
        AddPartile(TovosConfig::Plus5EatEffect, Audio_Plus6Eat, cell.x, cell.y, true, 0.0f);
        AddPartile(effect, Audio_None, cell.x, cell.y, true, 0.0f);
    } else {
        AddPartile(effect, block.EatAudio, cell.x, cell.y, true, 0.0f);
    }
}

void GameLogic::StartFlight(TovoBlock& block, Position screenTarget, float seconds) {
    block.EatDuration = seconds;
    if (m_drawn) {
        m_events.Add(TovoFlightEvent{TovoHandle(block), screenTarget, seconds});
    }
}

void GameLogic::ProcessSwapAnimation() {
    if (timerMoveBlock.GetState() != ERunning) {
        return;
    }
    const int64_t t = timerMoveBlock.GetTime();
    if (t > m_tuning.MOVE_TIME) {
        timerMoveBlock.Stop();
        for (const Position& p : m_selectedPos) {
            if (p.x >= 0 && CheckPosAvailable(p) && GetBlock(p) != nullptr) {
                GetBlock(p)->x_move = 0;
                GetBlock(p)->y_move = 0;
            }
        }
        if (m_changeBack) {
            m_changeBack = false;
            ClearSelected();
        } else {
            ProcessExchange();
        }
    } else {
        ProcessMoveBlock(m_selectedPos[0], m_selectedPos[1], m_tuning.MOVE_TIME - t);
    }
}

// ---------------------------------------------------------------- per-fixed-step pass

void GameLogic::OnFixedStep() {
#ifndef NDEBUG
    const LineColorCheck check{*this};
#endif
    if (!m_bAvailable) {
        return;
    }
    const float now = Now();
    if (m_bReadyToStart) {
        if (now - m_readyToStartTime > 3.0f) {
            m_bReadyToStart = false;
            StartGame();
        }
        return;
    }

    ProcessState();

    if (m_gameFlow == EGameState_Playing) {
        bool noMove = false;
        if (m_lastHelpTime > 0.0f && IsMoveAble()) {
            if (m_saveHelpBlocks[2].IsAvailable()) {
                if (now > m_lastHelpTime + m_tuning.ShowHelpTimeInterval && !m_bHidingHelp) {
                    Help();
                    ShowHelpAnim();
                }
            } else if (now > m_lastHelpTime + m_tuning.CheckAvailableTimeInterval && !Help()) {
                m_curStateStartTime = NowMs();
                // The notice hides itself 1.0 s after its show effect has finished.
                Notify(BoardNotice::ShowNoMoveNotice, 1000);
                m_gameFlow = EGameState_ResortAnim;
                noMove = true;
            }
        }
        // A timed stage is not judged in the middle of a swap that may still stand.
        if (!noMove && m_gameFlow == EGameState_Playing && CurStageData().TimeLimit > 0 &&
            m_counts.DropingBlockCount == 0 && m_counts.EatingBlockCount == 0 &&
            timerMoveBlock.GetState() != ERunning) {
            ProcessCheckStageFinish();
        }
    }

    if (!m_bHurryAnimPlayed && m_gameFlow == EGameState_Playing && CurStageData().TimeLimit > 0 &&
        GetTimeRemain() < 15.0f) {
        m_bHurryAnimPlayed = true;
        Notify(BoardNotice::HurryUpTime, 0);
        PlaySoundNextFrame(Audio_Only15SecLeft);
    }

    // The idle jelly tip is only shown: no rule reads it, so a board nobody draws skips it.
    if (m_lastShowIceTipTime > 0.0f && m_drawn) {
        // The wait is 7 s with more than 5 jelly cells, else 1.3 s; the cells are only counted
        // when the answer matters.
        const float since = now - m_lastShowIceTipTime;
        if (since > 1.3f && (since > 7.0f || PlayingStageData.GetJellyCount() <= 5)) {
            ShowIceTip(TovosConfig::EffectResortInterval);
        }
    }
}

// ---------------------------------------------------------------- the flow step

void GameLogic::ProcessState() {
    if (m_gameFlow == EGameState_EffectTime) {
        ProcessEffectState();
    }
    if (m_gameFlow == EGameState_ResortAnim && static_cast<float>(NowMs() - m_curStateStartTime) >
                                                   m_tuning.ShowNoPossibleExhangeTextTime) {
        PlayAutoResortEffect();
    }
    if (m_gameFlow == EGameState_ZivuvArezaAnim &&
        NowMs() - m_curStateStartTime > m_tuning.ZivuvArezaAnimTime) {
        m_gameFlow = EGameState_EndEatingSpecial;
        return;
    }
    if (m_gameFlow == EGameState_EndEatingSpecial && m_counts.DropingBlockCount == 0 &&
        m_counts.EatingBlockCount == 0) {
        ProcessEndEatingSpecial();
    }
    if (m_gameFlow == EGameState_EndStepRewarding &&
        NowMs() - m_lastStepRewardTime > m_tuning.StepRewardInterval) {
        ProcessStepReward();
    }
}

void GameLogic::ProcessEffectState() {
    const int64_t elapsed = NowMs() - m_curStateStartTime;
    const int64_t duration = m_effectStateDuration;
    if (duration > 0 && elapsed > duration) {
        if (m_curSpecialEffect == ERestartEffect) {
            m_bReadyToStart = true;
            m_readyToStartTime = Now() - 3.0f;
        } else {
            ReturnToPlayAfterEffect();
        }
        return;
    }

    switch (m_curSpecialEffect) {
        case EStartEffect:
            if (m_bReadyToStart) {
                break;
            }
            if (m_effectStep == 0 && elapsed > 0) {
                ProcessResortEffectStartTime(elapsed + 1, TovosConfig::EffectStartInterval, false);
                m_effectStep = 1;
            }
            if (m_effectStep == 1 && !ProcessSweep(elapsed, true)) {
                m_bReadyToStart = true;
                m_readyToStartTime = Now();
            }
            break;
        case EEatAColorNDBomb:
            ProcessColorToBomb();
            break;
        case EAllDirBig: {
            constexpr int32_t kinds[3] = {ESpecial_EatLineDir0, ESpecial_EatLineDir1,
                                          ESpecial_EatLineDir2};
            for (int32_t step = 0; step < 3; ++step) {
                if (m_effectStep == step && elapsed > duration * (step + 1) / 4) {
                    m_effectStep = step + 1;
                    EatALLDirLine(m_curSpecialEffectPos, true,
                                  TovosConfig::Line_Rainbow_EffectStartDelay,
                                  TovosConfig::Line_Rainbow_EffectInterval, kinds[step]);
                }
            }
            break;
        }
        case EResortEffect:
        case ERestartEffect:
            ProcessResortOrRestart(elapsed);
            break;
        default:
            break;
    }
}

bool GameLogic::ProcessSweep(int64_t elapsed, bool reveal) {
    bool pending = false;
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            TovoBlock* block = m_blocks[x][y];
            if (block == nullptr || block->m_resortEffectStartTime == 0) {
                continue;
            }
            if (block->m_resortEffectStartTime >= elapsed) {
                pending = true;
                continue;
            }
            block->m_resortEffectStartTime = 0;
            block->Hidden = !reveal;
            PlayClip(*block, reveal ? TovosConfig::ResortOutAnim : TovosConfig::ResortInAnim);
            ShowLook(*block, reveal ? TovoLook::FadeIn : TovoLook::FadeOut);
            AddPartile(reveal ? TovosConfig::ResortOutEffect : TovosConfig::ResortInEffect,
                       Audio_None, x, y, true, 0.0f);
        }
    }
    return pending;
}

void GameLogic::ProcessResortOrRestart(int64_t elapsed) {
    const int64_t rest = TovosConfig::EffectResortTime;
    const int64_t interval = TovosConfig::EffectResortInterval;
    const bool resort = m_curSpecialEffect == EResortEffect;
    if (m_effectStep == 0) {
        ProcessResortEffectStartTime(elapsed + 1, interval, resort);
        m_effectStep = 1;
    }
    if (m_effectStep == 1 && !ProcessSweep(elapsed, false)) {
        m_effectStep = 2;
        m_effectStateDuration = static_cast<int32_t>(rest + 2 * (elapsed + 2 * interval));
    }
    const int64_t duration = m_effectStateDuration;
    if (m_effectStep == 2 && elapsed > duration / 2) {
        if (resort) {
            AutoResort();
            if (m_gameFlow != EGameState_EffectTime) {
                // The reshuffle gave up and the stage is lost: the hidden tovos come back at once,
                // or they would stay hidden behind the play-on window and after a play-on.
                RevealAfterFailedResort();
                return;
            }
        } else {
            ClearLogic(true);
            // A rebuild that cannot fill the board leaves it empty; the error is logged.
            (void)InitLogic(-1);
            Notify(BoardNotice::RefreshTarget, 0);
            Notify(BoardNotice::ShowMoves, PlayingStageData.StepLimit);
        }
        ProcessResortEffectStartTime(rest + (duration - rest) / 2, interval, resort);
        m_effectStep = 3;
    }
    if (m_effectStep == 3 && elapsed > duration - (duration - rest) / 2) {
        m_effectStep = 4;
    }
    if (m_effectStep == 4) {
        ProcessSweep(elapsed, true);
    }
}

void GameLogic::ProcessColorToBomb() {
    const float now = Now();
    if (m_colorToBombLastTime > 0.0f) {
        if (now - m_colorToBombLastTime > TovosConfig::Rainbow_Bomb_EffectAddItemInterval) {
            for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
                for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
                    TovoBlock* block = m_blocks[x][y];
                    if (block == nullptr || block->color != m_colorToBomb ||
                        block->special != ESpecial_Normal) {
                        continue;
                    }
                    ConvertToBomb(*block, x, y);
                    m_colorToBombLastTime = now;
                    return;
                }
            }
            m_colorToBombLastTime = 0.0f;
        }
        return;
    }
    if (m_counts.DropingBlockCount != 0 || m_counts.EatingBlockCount != 0) {
        return;
    }
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            if (m_blocks[x][y] != nullptr && m_blocks[x][y]->special == ESpecial_Bomb) {
                EatBlock(Position(x, y), TovosConfig::BombEatEffect, 0.0f);
            }
        }
    }
    ReturnToPlayAfterEffect();
}

void GameLogic::ReturnToPlayAfterEffect() {
    m_gameFlow = EGameState_Playing;
    // No fall starts during an effect, so the cascade goes on from here. When nothing can fall
    // and nothing is left to remove, no landing will end the cascade: end it now, or a stage
    // whose last move was an effect would never be judged.
    if (!DropDown() && m_counts.DropingBlockCount == 0 && m_counts.EatingBlockCount == 0 &&
        m_delayProcessGrid.empty()) {
        FinishStillBoard(false);
    }
}

void GameLogic::ConvertToBomb(TovoBlock& block, int32_t x, int32_t y) {
    if (PlayingStageData.CheckFlag(x, y, GridFlag::Cage)) {
        PlayingStageData.ClearFlag(x, y, GridFlag::Cage);
        AddPartile("CageEffect", Audio_Cage, x, y, true, 0.0f);
        m_scoreToShow[x][y] += TovosConfig::EatCagePoint;
        m_cageCheckList.emplace_back(x, y);
    }
    AddPartile(TovosConfig::AddSpecialEffect, Audio_itemBirth, x, y, true, 0.0f);
    block.special = ESpecial_Bomb;
    block.RefreshBlockSprite(PlayingStageData.GridData[x][y], CurStageData());
    RefreshLineColor(x, y);
}

void GameLogic::ProcessEndEatingSpecial() {
    bool removedAny = false;
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            if (m_blocks[x][y] != nullptr && IsEndSequenceSpecial(*m_blocks[x][y])) {
                EatBlock(Position(x, y), TovosConfig::EatEffect, 0.0f);
                removedAny = true;
            }
        }
    }
    if (removedAny) {
        return;
    }
    if (PlayingStageData.StepLimit < 1) {
        m_gameStartTime = 0;
        m_gameFlow = EGameState_End;
        HideUI();
        if (IsStageFinish()) {
            PlayEndGameAnim();
            ScheduleStageEndDialog();
        } else {
            EndGameFailed();
        }
        return;
    }
    m_gameFlow = EGameState_EndStepRewarding;
    m_lastStepRewardTime = NowMs();
    m_stepRewardCount = 0;
}

void GameLogic::ScheduleStageEndDialog() {
    Later(0.8f, [](GameLogic& board) { board.Notify(BoardNotice::StageEndDialog, 0); });
}

void GameLogic::ProcessStepReward() {
    if (PlayingStageData.StepLimit < 1) {
        m_gameFlow = EGameState_EndEatingSpecial;
    } else {
        const Position p = FindRandomPos(EColor_None, nullptr, true);
        if (p.IsAvailable()) {
            TovoBlock* block = GetBlock(p);
            block->special =
                static_cast<TSpecialBlock>(ESpecial_EatLineDir0 + m_random->Next() % 3);
            block->RefreshBlockSprite(PlayingStageData.GridData[p.x][p.y], CurStageData());
            RefreshLineColor(p);
            AddPartile(TovosConfig::AddSpecialEffect, Audio_itemBirth, p.x, p.y, true, 0.0f);
            AddProgress(StepReward(m_stepRewardCount), p.x, p.y);
            --PlayingStageData.StepLimit;
            ++m_stepRewardCount;
            if (m_nextPlus5Step > 0) {
                --m_nextPlus5Step;
            }
            Notify(BoardNotice::ShowMoves, PlayingStageData.StepLimit);
        } else {
            PlayingStageData.StepLimit = 0;
        }
    }
    m_lastStepRewardTime = NowMs();
}

bool GameLogic::FinishStepRewards() {
    if (m_gameFlow != EGameState_EndStepRewarding) {
        return false;
    }
    // Each step takes a move or sets the moves to 0, and the step after the last one hands the
    // flow on: at most StepLimit + 2 steps.
    while (m_gameFlow == EGameState_EndStepRewarding) {
        ProcessStepReward();
    }
    return true;
}

// ---------------------------------------------------------------- sweep order

void GameLogic::ProcessResortEffectStartTime(int64_t curTime, int64_t interval, bool bResort) {
    struct Line {
        Position start;
        int32_t cells;
    };
    static constexpr Line kLines[] = {
        {{1, 0}, 2}, {{3, 0}, 4}, {{5, 0}, 6}, {{7, 0}, 8}, {{8, 0}, 9}, {{8, 1}, 9}, {{8, 2}, 9},
        {{8, 3}, 9}, {{8, 4}, 9}, {{8, 5}, 7}, {{8, 6}, 5}, {{8, 7}, 3}, {{8, 8}, 1},
    };
    int64_t t = curTime;
    for (const Line& line : kLines) {
        Position p = line.start;
        for (int32_t i = 0; i < line.cells; ++i, p = GoTo(p, EDir_LeftDown, 1)) {
            if (!CheckPosAvailable(p)) {
                continue;
            }
            TovoBlock* block = GetBlock(p);
            if (block == nullptr) {
                continue;
            }
            const bool qualifies =
                !bResort || (block->CurState == BlockState::Normal &&
                             block->color >= EColor_Purple && block->color <= EColor_Cyan);
            if (qualifies) {
                block->m_resortEffectStartTime = t;
                t += interval;
            }
        }
    }
}

// ---------------------------------------------------------------- start, pause, effects

void GameLogic::StartGame() {
    m_gameStartTime = NowMs();
    m_gameStartTimeReal = m_playTime();
    m_lastHelpTime = Now();
    m_lastShowIceTipTime = m_lastHelpTime;
    m_curStateStartTime = NowMs();
    m_gameFlow = EGameState_Playing;
    HideStartBanner();
    DropDown();
    CheckFTUE();
}

void GameLogic::PauseGame() {
    if (!m_bAvailable) {
        return;
    }
    HideHelp();
    m_gameSpeed = 0.0f;
}

void GameLogic::ResumeGame() {
    if (!m_bAvailable) {
        return;
    }
    ShowHelpAnim();
    ShowUI();
    m_gameSpeed = 1.0f;
}

void GameLogic::ShowUI() {
    Notify(BoardNotice::ShowPlayWindows, 0);
}

void GameLogic::HideUI() {
    Notify(BoardNotice::HidePlayWindows, 0);
    Notify(BoardNotice::CloseTopDialog, 0);
}

void GameLogic::BeginEffect(TSpecialEffect effect, int32_t duration, int64_t startTime) {
    m_gameFlow = EGameState_EffectTime;
    m_curSpecialEffect = effect;
    m_effectStep = 0;
    m_effectStateDuration = duration;
    m_curStateStartTime = startTime;
}

void GameLogic::PlayStartEffect() {
    Notify(BoardNotice::SlideBoardIn, 1000);
    BeginEffect(EStartEffect, 0, NowMs() + 500);
    Notify(BoardNotice::ShowStageTarget, 0);
}

void GameLogic::PlayRestartEffect() {
    BeginEffect(ERestartEffect, 0, NowMs());
}

void GameLogic::PlayAutoResortEffect() {
    BeginEffect(EResortEffect, 0, NowMs());
    ClearHelpPoint();
}

void GameLogic::PlayZivuvArezaEffect() {
    Notify(BoardNotice::ShowStageTarget, 0);
}

void GameLogic::HideStartBanner() {
    Notify(BoardNotice::HideStageNotice, 0);
}

void GameLogic::PlayEndGameAnim() {
    Notify(BoardNotice::SlideBoardOut, 800);
}

// ---------------------------------------------------------------- stage clock and move gate

void GameLogic::AddGameTime(int32_t seconds) {
    m_gameStartTime += static_cast<int64_t>(seconds) * 1000;
}

void GameLogic::SetGameTime(int32_t seconds) {
    m_gameStartTime = NowMs() - static_cast<int64_t>(CurStageData().TimeLimit - seconds) * 1000;
}

float GameLogic::GetTimeRemain() const {
    const auto limit = static_cast<float>(CurStageData().TimeLimit);
    if (m_gameStartTime == 0) {
        return m_gameFlow == EGameState_EffectTime && m_curSpecialEffect == EStartEffect ? limit
                                                                                         : 0.0f;
    }
    return std::max(0.0f, limit - static_cast<float>(NowMs() - m_gameStartTime) / 1000.0f);
}

float GameLogic::GetStagePlayTime() const {
    return m_playTime() - m_gameStartTimeReal;
}

bool GameLogic::IsMoveAble() const {
    if (m_gameSpeed == 0.0f) {
        return false;
    }
    if (m_gameFlow != EGameState_Playing && m_gameFlow != EGameState_FTUE) {
        return false;
    }
    if (timerMoveBlock.GetState() == ERunning) {
        return false;
    }
    if (CurStageData().StepLimit > 0 && PlayingStageData.StepLimit == 0) {
        return false;
    }
    return m_counts.DropingBlockCount == 0 && m_counts.EatingBlockCount == 0;
}

void GameLogic::PlaySoundNextFrame(AudioEnum audio) {
    if (m_drawn && audio > Audio_None && audio < kAudioCount) {
        m_events.Add(FrameSoundEvent{audio});
    }
}

bool GameLogic::AnyFallEnded() {
    if (!m_fallMayHaveEnded) {
        return false;
    }
    m_fallMayHaveEnded = AnyBlockInState(BlockState::MovingEnd);
    return m_fallMayHaveEnded;
}

bool GameLogic::AnyBlockInState(BlockState state) const {
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            if (m_blocks[x][y] != nullptr && m_blocks[x][y]->CurState == state) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace tovos
