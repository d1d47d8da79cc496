#pragma once
// The level file "Level" + N: the stage record in the key/value text format.

#include <cstdint>
#include <string>
#include <string_view>

#include "config/ConfigOperator.h"
#include "platform/core/Result.h"
#include "stage/BoardSpecialSource.h"
#include "stage/StageData.h"

namespace tovos {

std::string levelAssetName(int32_t stageNumber);
std::string tutorialAssetName(int32_t stageNumber);

// Fills a fresh record from a level file's text. On failure the error names the asset, the key
// and the bad text, and `stage` must be thrown away: it may be partly filled.
Status readLevelText(std::string_view assetName, std::string_view text, StageData& stage);

// The table the writer saves for `stage`, with the specials taken from the live board.
ConfigOperator writeLevelTable(std::string assetName, const StageData& stage,
                               const BoardSpecialSource& board);

}  // namespace tovos
