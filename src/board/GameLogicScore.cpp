// Points, the stage target and limits, and the decision at the end of a cascade.
//
//   points        AddProgress, AddNumber, StepReward, GetStarCount
//   target        IsStageFinish, CheckLimit, CheckGetEnoughScore
//   stage end     ProcessCheckStageFinish, StartEndNotice, EndGameFailed, loss analytics

#include <algorithm>
#include <string>
#include <vector>

#include "board/GameLogic.h"
#include "config/TovosConfig.h"

namespace tovos {

// Adds up points and decides how a stage ends. AddProgress raises the total and hands the gain to
// AddNumber, which queues it as an event only on a drawn board. ProcessCheckStageFinish asks
// IsStageFinish first and CheckLimit second, then goes to the end notice, to an immediate end or
// to EndGameFailed. These decisions compare the goals from CurStageData() with the running counts
// in PlayingStageData, and the clock starts at m_gameStartTime, which the immediate end,
// EndGameFailed and GiveUp set back to 0.
void GameLogic::AddProgress(int32_t progress, int32_t x, int32_t y) {
    if (m_gettingExtraScore) {
        // The cast drops the fraction: a gain of 33 becomes 39.6 and counts as 39. The raised
        // value is also the one shown at the cell.
        progress = static_cast<int32_t>(static_cast<float>(progress) * 1.2f);
    }
    m_progress += progress;
    Notify(BoardNotice::ChangeProgress, m_progress);
    const TovoBlock* block = CheckPosAvailable(Position(x, y)) ? GetBlock(x, y) : nullptr;
    AddNumber(progress, GetXPos(x), GetYPos(x, y), block != nullptr ? block->color : EColor_None);
}

void GameLogic::AddNumber(int32_t number, int32_t x, int32_t y, TBlockColor color) {
    if (m_drawn) {
        m_events.Add(NumberEvent{number, x, y, color});
    }
}

bool GameLogic::IsStageFinish() const {
    const StageData& goal = CurStageData();
    const StageData& played = PlayingStageData;
    switch (goal.Target) {
        case GameTarget::ClearJelly:
            return played.GetJellyCount() == 0;
        case GameTarget::BringFruitDown:
            return played.Nut1Count == goal.Nut1Count && played.Nut2Count == goal.Nut2Count;
        case GameTarget::Collect:
            // A slot with a goal of 0 is not in use and cannot hold the stage back. Collecting
            // more than the goal is fine too.
            for (int i = 0; i < 3; ++i) {
                if (goal.CollectCount[i] > 0 && played.CollectCount[i] < goal.CollectCount[i]) {
                    return false;
                }
            }
            return true;
        case GameTarget::GetScore: {
            // Reaching the first star score is not enough: the stage goes on until moves or time
            // run out, so the player can still gain points. CheckGetEnoughScore tests the score
            // alone.
            if (m_progress < played.StarScore[0]) {
                return false;
            }
            const bool outOfMoves = goal.StepLimit > 0 && played.StepLimit <= 0;
            const bool outOfTime =
                goal.TimeLimit > 0 &&
                static_cast<float>(NowMs() - m_gameStartTime) / 1000.0f > goal.TimeLimit;
            return outOfMoves || outOfTime;
        }
    }
    return false;
}

// Tells only that moves or time are used up, not whether the stage is won. A goal limit of 0 or
// less means that this limit does not apply. Time must be strictly past the limit: with 60
// seconds, exactly 60.0 still plays on.
bool GameLogic::CheckLimit() const {
    const StageData& goal = CurStageData();
    if (goal.StepLimit > 0 && PlayingStageData.StepLimit == 0) {
        return true;
    }
    if (goal.TimeLimit <= 0) {
        return false;
    }
    return static_cast<float>(NowMs() - m_gameStartTime) / 1000.0f > goal.TimeLimit;
}

bool GameLogic::CheckGetEnoughScore() const {
    return m_progress >= PlayingStageData.StarScore[0];
}

// Grows linearly with k from the base reward at k = 0 and stays at 4000 once the sum passes it.
int32_t GameLogic::StepReward(int32_t k) {
    return std::min(4000,
                    TovosConfig::ZivuvArezaStepReward + k * TovosConfig::ZivuvArezaStepIncrease);
}

// The lowest result is 1, also below StarScore[0], so this cannot tell a win from a loss. With
// thresholds 1000, 2000 and 3000, a total of 2500 gives 2.
int32_t GameLogic::GetStarCount() const {
    const auto& stars = PlayingStageData.StarScore;
    if (m_progress >= stars[2]) {
        return 3;
    }
    return m_progress >= stars[1] ? 2 : 1;
}

bool GameLogic::IsEndSequenceSpecial(const TovoBlock& block) {
    // A special on a fruit would never be taken, and the end sequence would wait for it for ever.
    return block.special != ESpecial_Normal && block.color <= EColor_Cyan;
}

bool GameLogic::AnySpecialOnBoard() const {
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            if (m_blocks[x][y] != nullptr && IsEndSequenceSpecial(*m_blocks[x][y])) {
                return true;
            }
        }
    }
    return false;
}

void GameLogic::StartEndNotice() {
    m_gameFlow = EGameState_ZivuvArezaAnim;
    // The notice hides itself 0.3 s after its show effect has finished.
    Notify(BoardNotice::ShowEndNotice, 300);
    ClearHelpPoint();
    m_curStateStartTime = NowMs();
}

// Returns without effect while the target is open and no limit is hit. Past that point each path
// leaves through StartEndNotice or by setting EGameState_End.
void GameLogic::ProcessCheckStageFinish() {
    if (!IsStageFinish()) {
        if (!CheckLimit()) {
            return;
        }
        if (PlayingStageData.TimeLimit > 0) {
            Notify(BoardNotice::ClosePurchaseWindows, 0);
            // On a timed stage, specials still on the board lead to the end notice instead of the
            // failure, so no loss events are sent on this path.
            if (AnySpecialOnBoard()) {
                StartEndNotice();
                return;
            }
        }
        SendLossEvents();
        EndGameFailed();
        return;
    }
    m_stepCountWhenReachTarget = PlayingStageData.StepLimit;
    // The direct end needs both conditions: with a special or a move left over, the end notice
    // comes first.
    if (!AnySpecialOnBoard() && PlayingStageData.StepLimit <= 0) {
        m_gameStartTime = 0;
        m_gameFlow = EGameState_End;
        PlayEndGameAnim();
        HideUI();
        ScheduleStageEndDialog();
        return;
    }
    StartEndNotice();
}

void GameLogic::SendStageStartEvent() {
    if (m_analytics == nullptr || !m_analytics->Enabled()) {
        return;
    }
    if (!m_options.stageHasStars) {
        m_analytics->DesignEvent("Stage" + std::to_string(m_options.stageNumber) + ":Start");
    }
}

void GameLogic::SendLossEvents() {
    if (m_analytics == nullptr || !m_analytics->Enabled()) {
        return;
    }
    const StageData& goal = CurStageData();
    const std::string stage = "Stage" + std::to_string(m_options.stageNumber);
    const auto threshold = static_cast<float>(PlayingStageData.StarScore[0]);
    // Sent as a fraction, not times 100: 1500 points against a threshold of 2000 gives 0.75. A
    // threshold of 0 sends 0 instead of dividing by it.
    m_analytics->DesignEvent(stage + ":Failed:Score_Percent",
                             threshold > 0.0f ? static_cast<float>(m_progress) / threshold : 0.0f);
    switch (goal.Target) {
        case GameTarget::ClearJelly:
            m_analytics->DesignEvent(
                stage + ":Failed:JellyCount",
                static_cast<float>(PlayingStageData.GetJellyCount() +
                                   2 * PlayingStageData.GetDoubleJellyCount()));
            break;
        case GameTarget::BringFruitDown:
            // These are the fruits lying on the board at the end, not the ones still missing from
            // the goal.
            m_analytics->DesignEvent(stage + ":Failed:NutCount",
                                     static_cast<float>(m_nut1Count + m_nut2Count));
            break;
        case GameTarget::Collect: {
            const auto left = [&](int i) {
                return static_cast<float>(goal.CollectCount[i] - PlayingStageData.CollectCount[i]);
            };
            m_analytics->DesignEvent(stage + ":Failed:Collect", left(0), left(1), left(2));
            break;
        }
        case GameTarget::GetScore:
            break;
    }
}

void GameLogic::EndGameFailed() {
    // Kept for a play-on with more moves, which goes on with the time that was left.
    m_timeLeftAtEnd = PlayingStageData.TimeLimit > 0 ? GetTimeRemain() : 0.0f;
    // Must come after GetTimeRemain() has been read, while the start time of the stage is still in
    // place.
    m_gameStartTime = 0;
    m_gameFlow = EGameState_End;
    HideUI();
    PlaySound(PlayingStageData.TimeLimit <= 0 ? Audio_StepEnd : Audio_TimeEnd);
    if (m_options.stageNumber > 4) {
        Later(0.3f, [](GameLogic& board) { board.Notify(BoardNotice::ShowFullScreenAdvert, 0); });
    }
    Later(0.5f, [](GameLogic& board) { board.Notify(BoardNotice::ShowGameEndWindow, 0); });
}

// Ends the stage without sound, window or loss events. A stage that has already ended is left as
// it is.
void GameLogic::GiveUp() {
    if (m_gameFlow == EGameState_End) {
        return;
    }
    m_gameStartTime = 0;
    m_gameFlow = EGameState_End;
}

void GameLogic::SetCollectTarget(int index, Position screenPos) {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t. An
    // index out of range is ignored.
    if (index >= 0 && index < static_cast<int>(CollectTargetUIPos.size())) {
        CollectTargetUIPos[static_cast<size_t>(index)] = screenPos;
    }
}

}  // namespace tovos
