/*
 * Plays a range of stages on several threads and turns each into a table row with its goal and
 * limit in words. Workers draw indexes from a shared counter, and each stage gets its own
 * simulator, whose outcome is stored in the slot of that index. After all workers are joined, the
 * calling thread walks the slots, passes on their notes and gathers the rows, stopping at the
 * first failure it meets. A failure also raises a shared flag that keeps workers from taking
 * further stages.
 */
#include "tools/sim/Sweep.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "config/ConfigOperator.h"
#include "platform/assets/TextAssets.h"
#include "runtime/Timer.h"
#include "tools/sim/PlayRunner.h"
#include "tools/sim/Simulator.h"

namespace tovos::sim {

namespace {

// The colour value is the index into the table, so the order of the names matters: 1 gives
// "purple", and 8 and 9 both give "fruit". A negative value or one past the end gives "?".
std::string_view colorName(int32_t color) {
    constexpr std::string_view kNames[] = {"any", "purple", "green", "blue",  "yellow",
                                           "red", "orange", "cyan",  "fruit", "fruit"};
    return color >= 0 && color < static_cast<int32_t>(std::size(kNames)) ? kNames[color] : "?";
}

// An empty result means there is no special to name; describeGoal tests for it to decide whether
// to write the colour, the special or both.
std::string_view specialName(int32_t special) {
    switch (special) {
        case ESpecial_EatLineDir0:
        case ESpecial_EatLineDir1:
        case ESpecial_EatLineDir2:
            return "line clearer";
        case ESpecial_Bomb:
            return "bomb";
        case ESpecial_EatAColor:
            return "colour clearer";
        default:
            return "";
    }
}

// What one worker hands back for its stage.
struct StageOutcome {
    // Filled only when the stage was played through; with a failure set it keeps its defaults.
    StageRow row;
    std::vector<std::string> notes;
    std::optional<Error> failure;
    // Tells a stage that could not be created (true) from one that failed while being played
    // (false).
    bool badInput = false;
};

StageOutcome playStage(const SweepOptions& options, int32_t stage) {
    StageOutcome outcome;
    SimSetup setup;
    setup.assetDir = options.assetDir;
    setup.stageNumber = stage;
    setup.frameSeconds = options.frameSeconds;
    Result<std::unique_ptr<Simulator>> created = Simulator::create(setup);
    if (!created) {
        outcome.failure = Error{"stage " + std::to_string(stage) + ": " + created.error().message};
        outcome.badInput = true;
        return outcome;
    }
    // The result still owns the simulator, which is destroyed on return, so the worker's next
    // stage can create its own board.
    Simulator& sim = *created.value();
    const StageData& loaded = sim.board().CurStageData();

    PlayOptions play;
    play.runs = options.runs;
    play.bot = BotKind::Greedy;
    play.thinkMilliseconds = options.thinkMilliseconds;
    const Result<PlaySummary> summary = playStages(sim, play, [&](const std::string& line) {
        outcome.notes.push_back("stage " + std::to_string(stage) + ": " + line);
    });
    if (!summary) {
        outcome.failure = Error{"stage " + std::to_string(stage) + ": " + summary.error().message};
        return outcome;
    }
    const PlaySummary& played = summary.value();
    StageRow& row = outcome.row;
    row.stage = stage;
    row.type = loaded.getStageType();
    row.target = loaded.Target;
    row.timed = loaded.TimeLimit > 0;
    row.goal = describeGoal(loaded);
    row.limit = describeLimit(loaded);
    row.runs = played.runs;
    row.wins = played.wins;
    row.winRate = played.winRate;
    row.meanStars = played.meanStars;
    row.meanLeft = played.meanLeftAtTarget;
    row.meanScore = played.meanScore;
    row.moves = played.totalMoves;
    row.seconds = played.wallSeconds;
    return outcome;
}

}  // namespace

Result<int32_t> shippedStageTotal(const std::filesystem::path& assetDir) {
    const platform::AssetStore store(platform::AssetStoreOptions{.root = assetDir});
    ConfigOperator config("GameConfig");
    if (!config.Read(store)) {
        return Error{"no GameConfig in " + assetDir.string()};
    }
    Result<int32_t> total = config.GetIntValue("TotalStageCount");
    if (!total) {
        return Error{"GameConfig: " + total.error().message};
    }
    return total;
}

// Collect goals skip entries with a count of zero or less and join the rest: 20 of colour 1 with
// no special, then 5 bombs of EColor_None, give "collect 20 purple + 5 bomb".
std::string describeGoal(const StageData& stage) {
    switch (stage.Target) {
        case GameTarget::ClearJelly:
            return "jelly " + std::to_string(stage.GetJellyCount());
        case GameTarget::BringFruitDown:
            return "fruit " + std::to_string(stage.Nut1Count + stage.Nut2Count);
        case GameTarget::Collect: {
            std::string goal = "collect";
            const char* joint = " ";
            for (size_t i = 0; i < stage.CollectCount.size(); ++i) {
                if (stage.CollectCount[i] <= 0) {
                    continue;
                }
                const std::string_view special = specialName(stage.CollectSpecial[i]);
                goal += joint + std::to_string(stage.CollectCount[i]);
                // The colour is dropped only when it is EColor_None and a special is named;
                // otherwise the count would stand with nothing after it.
                if (stage.CollectColors[i] != EColor_None || special.empty()) {
                    goal += ' ';
                    goal += colorName(stage.CollectColors[i]);
                }
                if (!special.empty()) {
                    goal += ' ';
                    goal += special;
                }
                joint = " + ";
            }
            return goal;
        }
        case GameTarget::GetScore:
            break;
    }
    return "score " + std::to_string(stage.StarScore[0]);
}

// A positive time limit wins over the move limit, the same test that sets the row's timed flag.
std::string describeLimit(const StageData& stage) {
    if (stage.TimeLimit > 0) {
        return std::to_string(stage.TimeLimit) + " s";
    }
    return std::to_string(stage.StepLimit) + " moves";
}

Result<std::vector<StageRow>> runSweep(const SweepOptions& options,
                                       const std::function<void(const std::string&)>& report,
                                       bool& badInput) {
    badInput = false;
    // Both ends count: stages 5 to 8 make 4. A reversed range returns an empty table, which also
    // keeps the upper bound of the clamp below at 1 or more.
    const int32_t count = options.lastStage - options.firstStage + 1;
    if (count <= 0) {
        return std::vector<StageRow>{};
    }
    std::vector<StageOutcome> outcomes(static_cast<size_t>(count));
    std::atomic<int32_t> nextIndex{0};
    std::atomic<bool> stop{false};

    // Each worker takes the next stage not yet taken; a stage's result lands in its own slot,
    // so the order of the table never depends on which worker finished first.
    const auto work = [&] {
        // The board engine reads a game clock and a configuration of its own thread.
        const Timer::ThreadClock clock;
        // The flag is read only between stages, so an index once taken is always played out.
        // Indexes are handed out in ascending order, so every slot before a failed one gets
        // filled, and the failure reported is the lowest even if a later stage failed sooner.
        while (!stop.load()) {
            const int32_t index = nextIndex.fetch_add(1);
            if (index >= count) {
                return;
            }
            StageOutcome& outcome = outcomes[static_cast<size_t>(index)];
            outcome = playStage(options, options.firstStage + index);
            if (outcome.failure) {
                stop.store(true);
            }
        }
    };
    // No more threads than stages: 8 jobs for 3 stages start 3 threads, and 0 jobs start 1.
    const int32_t jobs = std::clamp(options.jobs, 1, count);
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(jobs));
    for (int32_t i = 0; i < jobs; ++i) {
        workers.emplace_back(work);
    }
    // The workers write to locals of this function, and the slots may be read only once all have
    // finished.
    for (std::thread& worker : workers) {
        worker.join();
    }

    std::vector<StageRow> rows;
    rows.reserve(outcomes.size());
    for (StageOutcome& outcome : outcomes) {
        // Notes go out before the failure check, so those of the failing stage are still reported.
        for (const std::string& note : outcome.notes) {
            report(note);
        }
        if (outcome.failure) {
            badInput = outcome.badInput;
            return *outcome.failure;
        }
        rows.push_back(std::move(outcome.row));
    }
    return rows;
}

}  // namespace tovos::sim
