#pragma once
// The board's options for the stage the player is entering, from the run's shared state.

#include "board/BoardOptions.h"
#include "progress/GlobalVars.h"

namespace tovos {

inline BoardOptions StageBoardOptions(const GlobalVars& vars) {
    BoardOptions options;
    options.stageNumber = vars.CurStageNum;
    options.preGameBoosters = vars.StartStageItem;
    options.developerMode = vars.DeveloperMode;
    const int32_t stage = vars.CurStageNum;
    options.tutorialFinished = vars.getPlayerData("StageFTUEFinished") >= stage;
    options.stageHasStars = stage >= 1 &&
                            static_cast<size_t>(stage) <= vars.StageStarArray.size() &&
                            vars.StageStarArray[static_cast<size_t>(stage) - 1] > 0;
    return options;
}

}  // namespace tovos
