#pragma once
// How hard the greedy bot found a stage, shown in the stage's info window
// ("StageInfo_Difficulty" + value). Stored per stage in TovosConfig::StageDifficultyArray, where
// 0 marks a stage without a measurement. scripts/write_stage_difficulty.py writes the list
// from the campaign table and documents the win-rate bands.

#include <cstdint>

namespace tovos {

enum class StageDifficulty : int32_t {
    Easy = 1,
    Medium = 2,
    Hard = 3,
    VeryHard = 4,
};

inline constexpr int32_t kUnmeasuredDifficulty = 0;
inline constexpr int32_t kHardestDifficulty = static_cast<int32_t>(StageDifficulty::VeryHard);

}  // namespace tovos
