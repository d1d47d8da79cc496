#pragma once
// The board's options for the stage the player is entering, and its tuning for the run, from the
// run's shared state.

#include <algorithm>

#include "board/BoardOptions.h"
#include "board/BoardTuning.h"
#include "progress/ComfortSettings.h"
#include "progress/GlobalVars.h"

namespace tovos {

inline BoardOptions stageBoardOptions(const GlobalVars& vars) {
    BoardOptions options;
    options.stageNumber = vars.CurStageNum;
    options.preGameBoosters = vars.StartStageItem;
    options.developerMode = vars.DeveloperMode;
    const int32_t stage = vars.CurStageNum;
    options.tutorialFinished = vars.getPlayerData("StageFTUEFinished") >= stage;
    options.stageHasStars = stage >= 1 &&
                            static_cast<size_t>(stage) <= vars.StageStarArray.size() &&
                            vars.StageStarArray[static_cast<size_t>(stage) - 1] > 0;
    options.tapFinishesRewards = vars.Comfort.reducedMotion;
    return options;
}

// The configuration's tuning with the player's wait before the board shows a hint by itself and,
// under reduced motion, shorter falls. The board looks for a move CheckAvailableTimeInterval after
// it comes to rest and shows it ShowHelpTimeInterval later, so the wait is split over the two; "no
// hint" keeps the search (a board without a move is still reshuffled) and never shows what it
// found.
inline BoardTuning stageBoardTuning(BoardTuning tuning, const ComfortSettings& comfort) {
    constexpr float kNeverSeconds = 1.0e9f;
    if (comfort.hintDelay <= 0) {
        tuning.ShowHelpTimeInterval = kNeverSeconds;
    } else {
        tuning.ShowHelpTimeInterval = std::max(
            static_cast<float>(comfort.hintDelay) - tuning.CheckAvailableTimeInterval, 0.0f);
    }
    if (comfort.reducedMotion) {
        // Twice the speed and the pull: a fall over several cells takes about half as long.
        constexpr float kFasterFalls = 2.0f;
        tuning.DROP_SPEED *= kFasterFalls;
        tuning.DROP_ACC *= kFasterFalls;
        tuning.SLIDE_SPEED *= kFasterFalls;
    }
    return tuning;
}

}  // namespace tovos
