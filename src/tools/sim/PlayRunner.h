#pragma once
// Whole stages played by a bot, and what they add up to. Run i is built with seed `seed` + i
// (with the default -1, run 0 keeps the stage's own seed and run i uses that seed + i), and its
// bot draws from a generator seeded by the same number, so every run can be replayed alone.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Result.h"
#include "stage/Position.h"
#include "tools/sim/Bots.h"

namespace tovos::sim {

class Simulator;

struct PlayOptions {
    int32_t runs = 1;
    BotKind bot = BotKind::Greedy;
    int32_t seed = -1;  // the build's seed argument of the first run
    // A run that has made this many moves without ending stops and counts as lost.
    int32_t maxMoves = 1000;
    // Game time the bot lets pass before each move, as a player looking for it would; on a timed
    // stage the clock runs meanwhile.
    int32_t thinkMilliseconds = 0;
    // Check the board's invariants on every frame, after every move and at every stage end.
    bool checkInvariants = false;
    // Told when a run's board has been built and started, and of each swipe the bot makes (the
    // replay recorder listens); may be empty.
    std::function<void()> onRunStarted;
    std::function<void(Position cell, int32_t direction)> onSwipe;
};

struct PlaySummary {
    int32_t runs = 0;
    int32_t wins = 0;
    double winRate = 0.0;
    double meanScore = 0.0;
    double meanStars = 0.0;
    double meanMovesLeftOnWin = 0.0;  // moves left when the target was reached
    double meanMovesUsed = 0.0;
    double movesPerSecond = 0.0;  // moves of all runs per second of wall time
    // Over the won runs: what was left of the limit when the target was first met (for a score
    // target, when the score reached the first star) — moves, or seconds on a timed stage.
    double meanLeftAtTarget = 0.0;
    int64_t totalMoves = 0;
    double wallSeconds = 0.0;
    int32_t invariantFailures = 0;
    int32_t unfinishedRuns = 0;  // stopped by maxMoves

    // The summary as one JSON line (no newline), with the keys of the play command.
    std::string json() const;
};

// The build seed of run `index` (0-based) for the seed argument `seed`; `stageSeed` is the
// stage's own seed, used when `seed` is -1.
int32_t runSeed(int32_t seed, int32_t stageSeed, int32_t index);

// Plays the runs on the simulator. Each broken invariant, and each run stopped by maxMoves, is
// reported through `report` as one line. Fails when a stage cannot be built or a board never
// settles.
Result<PlaySummary> playStages(Simulator& sim, const PlayOptions& options,
                               const std::function<void(const std::string&)>& report);

// Checks what holds after every frame: the pool and the board hold every tovo record once, no
// tovo sits outside the stage, and the counts of falling and removed tovos match the tovos.
// Returns the first broken rule, or an empty text.
std::string checkFrameInvariants(const GameLogic& board);
// Checks a board at rest: the frame rules, nothing counted or drawn as falling or being
// removed, and (when `expectNoLine`) no line left standing.
std::string checkBoardInvariants(GameLogic& board, bool expectNoLine);

}  // namespace tovos::sim
