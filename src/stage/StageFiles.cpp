// Loading and saving a stage record through the text assets.
#include <optional>
#include <string>

#include "platform/assets/TextAssets.h"
#include "platform/core/Log.h"
#include "stage/LevelFile.h"
#include "stage/StageData.h"
#include "stage/TutorialFile.h"

namespace tovos {

Status StageData::LoadStageData(int32_t stageNumber, const platform::TextAssetSource& assets) {
    const std::string levelName = levelAssetName(stageNumber);
    const std::optional<std::string> levelText = assets.loadText(levelName);
    if (!levelText) {
        return Error{levelName + ": no such level file"};
    }
    // Parsed into a record of its own, so a failure leaves this one as it was.
    StageData parsed;
    if (Status s = readLevelText(levelName, *levelText, parsed); !s) {
        return s;
    }
    const std::string tutorialName = tutorialAssetName(stageNumber);
    const std::optional<std::string> tutorialText = assets.loadText(tutorialName);
    // A missing tutorial and an empty one are treated alike: the parsed map stays empty, and the
    // refill below then clears the pages of the previous stage.
    if (tutorialText && !tutorialText->empty()) {
        // The level has to be read first, since this test looks at its grid. It indexes without a
        // bounds check because the tutorial reader refuses cells outside the grid before it asks.
        const CellOnBoard onBoard = [&parsed](Position cell) {
            return parsed.GridData[cell.x][cell.y] != 0;
        };
        Result<FTUEMapType> pages = readTutorialText(tutorialName, *tutorialText, onBoard);
        if (pages) {
            *parsed.FTUEMap = std::move(pages).value();
        } else {
            // A broken tutorial must not keep the player from the stage: it plays untaught.
            logError(pages.error().message + " (the stage plays without its tutorial)");
        }
    }

    // No step from here on returns an error. The map contents are moved, not the pointers:
    // replacing the pointers would leave a working copy attached to the old stage's maps.
    copyValues(parsed);
    *PortalToMap = std::move(*parsed.PortalToMap);
    *PortalFromMap = std::move(*parsed.PortalFromMap);
    *SpecialBlock = std::move(*parsed.SpecialBlock);
    *FTUEMap = std::move(*parsed.FTUEMap);
    logInfo("Level " + std::to_string(stageNumber) + " Loaded");
    return {};
}

Status StageData::SaveStageData(int32_t stageNumber, const BoardSpecialSource& board,
                                platform::TextAssetSource& assets) const {
    const ConfigOperator table = writeLevelTable(levelAssetName(stageNumber), *this, board);
    if (Status s = table.Save(assets); !s) {
        return s;
    }
    // Save also succeeds where saving is off, so its status alone cannot tell which of the two
    // messages is true.
    if (assets.canSave()) {
        logInfo("Level " + std::to_string(stageNumber) + " Saved");
    } else {
        logInfo("Level " + std::to_string(stageNumber) + " not saved: saving is off here");
    }
    return {};
}

}  // namespace tovos
