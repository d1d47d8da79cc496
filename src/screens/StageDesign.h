#pragma once
// What the stage editor saves: the stage as designed (the loaded record with the tools' edits,
// the portals and specials placed, the working copy's target and seed) with the limits and goals
// the designer typed. Never the working copy's moves left or counts collected so far, nor what
// test play changed on the board.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "stage/StageData.h"

namespace tovos {

namespace platform {
class TextAssetSource;
}

// The editor's number fields, parsed and checked.
struct DesignInputs {
    int32_t stageNumber = 0;
    int32_t StepLimit = 0;
    int32_t TimeLimit = 0;
    int32_t ColorCount = 7;
    std::array<int32_t, 3> StarScore{};
    int32_t Nut1Count = 0;
    int32_t Nut2Count = 0;
    int32_t NutInitCount = 0;
    int32_t NutMaxCount = 0;
    int32_t NutMinCount = 0;
    int32_t NutStep = 0;
    int32_t PlusInitCount = 0;
    int32_t PlusMaxCount = 0;
    int32_t PlusStartTime = 0;
    int32_t PlusStepMin = 0;
    int32_t PlusStepMax = 0;
    // Set for the collection fields that were filled in (Collect stages only).
    std::array<bool, 3> collectGiven{};
    std::array<int32_t, 3> CollectCount{};
    std::array<TBlockColor, 3> CollectColors{};
    std::array<TSpecialBlock, 3> CollectSpecial{};
};

// The text of the input field of that name ("StepLimit", "Collects0Input", ...).
using InputText = std::function<std::string(std::string_view name)>;

// The stage number typed in "LevelInput", 1 to totalStages.
Result<int32_t> parseStageNumber(const InputText& input, int32_t totalStages);

// Every field parsed and checked before anything is used: whole numbers only, none negative,
// ColorCount -1 to 7 (0 becomes 7), a stage number from 1 to totalStages, and for a Collect
// stage each filled collection field "count,colour,special".
Result<DesignInputs> parseDesignInputs(const InputText& input, GameTarget target,
                                       int32_t totalStages);

// The record a save writes: the values and grid of `loaded`, the maps, target and seed of
// `playing`, and the inputs.
StageData designedStage(const StageData& loaded, const StageData& playing,
                        const DesignInputs& inputs);

// Writes the stage to "Level" + number. The file is checked by reading it back before it is
// written, so a save never leaves a level the game cannot load. A fruit stage needs a birth cell
// without a cage. True when a file was written; false where saving is off.
Result<bool> saveDesignedStage(const StageData& design, int32_t stageNumber,
                               platform::TextAssetSource& assets);

}  // namespace tovos
