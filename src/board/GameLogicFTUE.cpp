// The tutorial's side of the board: when a group of tutorial pages is due, and the flow state
// EGameState_FTUE in which the board accepts only the page's scripted swipe (the touch handlers
// ask the tutorial through its TutorialHooks).
//
//   triggers     CheckFTUE
//   hold         EndFTUE

#include "board/GameLogic.h"

namespace tovos {

// ---------------------------------------------------------------- triggers

void GameLogic::CheckFTUE() {
    // A cascade that ended the stage (or left an effect running) is past teaching.
    if (m_gameFlow != EGameState_Playing || m_bStopFTUE || !m_touchHooks.tutorial.show) {
        return;
    }
    const FTUEMapType& groups = *m_loadedStage.FTUEMap;
    if (groups.empty() || (m_options.tutorialFinished && !m_options.developerMode)) {
        return;
    }
    const int32_t trigger = m_loadedStage.StepLimit - PlayingStageData.StepLimit;
    if (trigger < 0 || trigger >= kNeverShownTrigger) {
        return;
    }
    const auto group = groups.find(trigger);
    if (group == groups.end() || group->second.empty()) {
        return;
    }
    if (m_touchHooks.tutorial.show(trigger, group->second)) {
        m_gameFlow = EGameState_FTUE;
    }
}

// ---------------------------------------------------------------- hold

void GameLogic::EndFTUE() {
    if (m_gameFlow == EGameState_FTUE) {
        m_gameFlow = EGameState_Playing;
    }
}

}  // namespace tovos
