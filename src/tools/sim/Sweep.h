#pragma once
// The campaign sweep: every shipped stage in a range played by the greedy bot, one worker
// thread per job, one stage at a time per worker. Stage N's runs are seeded exactly as
// `tovos-sim play --stage N` seeds them (run i on the stage's seed + i), so a stage's figures
// are the same whichever worker plays it and however many there are; only the timings differ.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "stage/StageData.h"

namespace tovos::sim {

struct SweepOptions {
    std::filesystem::path assetDir = TOVOS_DEFAULT_ASSET_DIR;
    int32_t firstStage = 1;
    int32_t lastStage = 1;
    int32_t runs = 100;
    int32_t jobs = 1;
    // Game time the bot lets pass before each move; the clock of a timed stage runs meanwhile.
    int32_t thinkMilliseconds = 1500;
    double frameSeconds = 1.0 / 60.0;
};

// One stage's line of the table.
struct StageRow {
    int32_t stage = 0;
    StageType type = StageType::Score;
    GameTarget target = GameTarget::GetScore;
    bool timed = false;
    std::string goal;   // what the stage asks, e.g. "score 45000", "jelly 30", "fruit 4"
    std::string limit;  // "20 moves" or "60 s"
    int32_t runs = 0;
    int32_t wins = 0;
    double winRate = 0.0;
    double meanStars = 0.0;
    double meanLeft = 0.0;  // moves (seconds when timed) left when the target was met, won runs
    double meanScore = 0.0;
    // Timings: vary from run to run of the sweep.
    int64_t moves = 0;
    double seconds = 0.0;
};

// "TotalStageCount" of the configuration in the asset folder.
Result<int32_t> shippedStageTotal(const std::filesystem::path& assetDir);

// What the stage asks and its limit, as the table writes them.
std::string describeGoal(const StageData& stage);
std::string describeLimit(const StageData& stage);

// Plays the stages firstStage..lastStage on `jobs` threads and returns their rows in stage
// order. Lines worth a look (a run stopped unfinished) go through `report`, in stage order.
// Fails on the first stage that cannot be loaded or whose board never settles; `badInput` then
// tells which of the two it was.
Result<std::vector<StageRow>> runSweep(const SweepOptions& options,
                                       const std::function<void(const std::string&)>& report,
                                       bool& badInput);

}  // namespace tovos::sim
