#pragma once
// A stage's category on the map: picks its map icon ("MapPoint_Type" + value) and its help text
// ("StageInfoHelpType" + value). Stored per stage in TovosConfig::StageTypeArray.

#include <cstdint>

namespace tovos {

enum class StageType : int32_t {
    Time = 0,  // any stage with a time limit
    Score = 1,
    Jelly = 2,
    Nut = 3,
    Collect = 4,
};

inline constexpr int32_t kStageTypeCount = 5;

}  // namespace tovos
