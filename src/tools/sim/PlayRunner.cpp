/*
 * Drives a bot through repeated builds of one stage and averages the outcomes. Each run loops
 * through settling the board, letting the bot think, choosing a swipe and waiting for the swap to
 * be decided, until the game flow ends or the move cap is hit. Meanwhile a frame observer notes
 * what was left of the limit when the target was first met and, if asked, checks the board on
 * every frame. A broken rule is counted and reported while the run goes on, but a build or settle
 * failure, or a bot that gets nowhere, ends the whole batch with an error.
 */
#include "tools/sim/PlayRunner.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

#include "board/GameLogic.h"
#include "tools/sim/Simulator.h"

namespace tovos::sim {

namespace {

// How long the bot waits for the board to reshuffle a board without a move.
constexpr int64_t kNoMoveWaitMilliseconds = 250;
// Consecutive waits, since a chosen move resets the count: 200 waits of 250 ms give the board 50 s
// of game time, and the 201st answer without a move fails the batch.
constexpr int32_t kMaxNoMoveWaits = 200;
// A bot whose swipes keep being refused would otherwise never finish its run.
constexpr int32_t kMaxRefusedSwipes = 50;
// The end of a stage reaches the screens at most 0.8 s after the flow ends.
constexpr double kVerdictWaitSeconds = 2.0;

// Takes the frame observer away again however a run ends.
struct ObserverReset {
    // Must be destroyed before the locals the observer captures by reference, so it is declared
    // after them.
    Simulator& sim;
    ~ObserverReset() { sim.setFrameObserver(nullptr); }
};

// Whether the stage's target is met now; a score target counts from the first star's score.
bool targetMet(const GameLogic& board) {
    // Score stages are judged by the first star's score alone and do not ask IsStageFinish.
    if (board.CurStageData().Target == GameTarget::GetScore) {
        return board.GetProgress() >= board.State().PlayingStageData.StarScore[0];
    }
    return board.IsStageFinish();
}

// What is left of the stage's limit: seconds on a timed stage, else moves.
double limitLeft(const GameLogic& board) {
    return board.CurStageData().TimeLimit > 0
               ? static_cast<double>(board.GetTimeRemain())
               : static_cast<double>(board.State().PlayingStageData.StepLimit);
}

}  // namespace

// Run 0 passes the argument through untouched, so -1 still reaches the build. Later runs count up
// from a base that is never negative: seed -1 with stage seed 42 gives 45 for index 3, and a
// negative stage seed counts as 0, so index 3 gives 3.
int32_t runSeed(int32_t seed, int32_t stageSeed, int32_t index) {
    if (index == 0) {
        return seed;
    }
    const int32_t base = seed >= 0 ? seed : std::max(stageSeed, 0);
    return base + index;
}

// Walks the grid once, tallying the tovos, then compares the tallies with the pool and the board's
// own counters. Only the first broken rule is returned, so a tovo outside the stage hides any
// count mismatch.
std::string checkFrameInvariants(const GameLogic& board) {
    int32_t onBoard = 0;
    int32_t eating = 0;
    int32_t falling = 0;
    for (int32_t x = 0; x < GameLogic::BlockCountX; ++x) {
        for (int32_t y = 0; y < GameLogic::BlockCountY; ++y) {
            const TovoBlock* block = board.State().m_blocks[x][y];
            if (block == nullptr) {
                continue;
            }
            ++onBoard;
            eating += block->IsEating() ? 1 : 0;
            falling += block->IsDroping() ? 1 : 0;
            if (board.State().PlayingStageData.GridData[x][y] == 0) {
                return "a tovo at " + std::to_string(x) + " " + std::to_string(y) +
                       ", a cell the stage does not have";
            }
        }
    }
    // A tovo that is back in the pool while a cell still points to it makes the sum one too high,
    // and one dropped from its cell without being returned makes it one too low.
    if (onBoard + board.FreeTovoCount() != GameLogic::kPoolSize) {
        return std::to_string(onBoard) + " tovos on the board and " +
               std::to_string(board.FreeTovoCount()) + " in the pool, not " +
               std::to_string(GameLogic::kPoolSize);
    }
    if (board.State().m_counts.EatingBlockCount != eating ||
        board.State().m_counts.DropingBlockCount != falling) {
        return "the board counts " + std::to_string(board.State().m_counts.EatingBlockCount) +
               " removals and " + std::to_string(board.State().m_counts.DropingBlockCount) +
               " falls for " + std::to_string(eating) + " tovos being removed and " +
               std::to_string(falling) + " falling";
    }
    if (const std::optional<Position> stale = board.StaleLineColorCell()) {
        return "the line colour kept for " + std::to_string(stale->x) + " " +
               std::to_string(stale->y) + " is not its tovo's";
    }
    return {};
}

// The frame rules go first: once they hold, the counters equal the tovos' own states, so testing
// the counters for zero also proves that no tovo is falling or being removed.
std::string checkBoardInvariants(GameLogic& board, bool expectNoLine) {
    if (std::string broken = checkFrameInvariants(board); !broken.empty()) {
        return broken;
    }
    if (board.State().m_counts.EatingBlockCount != 0 ||
        board.State().m_counts.DropingBlockCount != 0) {
        return "a still board counts " + std::to_string(board.State().m_counts.EatingBlockCount) +
               " removals and " + std::to_string(board.State().m_counts.DropingBlockCount) +
               " falls";
    }
    // playStages expects no line between moves, but passes false after the verdict, where a line
    // left standing is not reported.
    if (expectNoLine && board.IsHaveLine_2()) {
        return "a still board has a line left standing";
    }
    return {};
}

Result<PlaySummary> playStages(Simulator& sim, const PlayOptions& options,
                               const std::function<void(const std::string&)>& report) {
    PlaySummary summary;
    int64_t totalMoves = 0;
    int64_t totalScore = 0;
    int64_t totalStars = 0;
    int64_t movesLeftOnWins = 0;
    double leftAtTargetOnWins = 0.0;
    const auto started = std::chrono::steady_clock::now();
    // This reference is used across every startStage call, so the simulator has to keep the same
    // GameLogic object for all runs.
    GameLogic& board = sim.board();

    for (int32_t run = 0; run < options.runs; ++run) {
        const int32_t seed = runSeed(options.seed, board.CurStageData().Seed, run);
        if (Status startedStage = sim.startStage(seed); !startedStage) {
            return startedStage.error();
        }
        // Called after the build because ReplayRecorder reads the stage, seed and start time from
        // the running board.
        if (options.onRunStarted) {
            options.onRunStarted();
        }
        // The seed is widened with its sign and multiplied as unsigned, so -1 wraps around in a
        // defined way. Seed 5 in run 2 gives 5 * 7919 + 2 = 39597.
        const std::unique_ptr<MoveChooser> bot =
            makeBot(options.bot, static_cast<uint64_t>(static_cast<int64_t>(seed)) * 7919u + run);
        const auto fail = [&](int32_t move, const std::string& what) {
            ++summary.invariantFailures;
            report("run " + std::to_string(run) + " (seed " + std::to_string(seed) + "), move " +
                   std::to_string(move) + ": " + what);
        };

        int32_t moves = 0;
        // One report per run is enough: a broken frame usually breaks the next ones too.
        bool frameBroken = false;
        std::optional<double> leftAtTarget;
        const ObserverReset resetObserver{sim};
        // The limit is sampled before the early return, so it is measured even with checks off.
        // The first value is kept, and a target met only once the flow has ended leaves it empty,
        // which counts as 0 in the mean.
        sim.setFrameObserver([&board, &options, &fail, &moves, &frameBroken, &leftAtTarget] {
            if (!leftAtTarget && board.GetGameFlow() != EGameState_End && targetMet(board)) {
                leftAtTarget = limitLeft(board);
            }
            if (!options.checkInvariants || frameBroken) {
                return;
            }
            if (std::string broken = checkFrameInvariants(board); !broken.empty()) {
                frameBroken = true;
                fail(moves, "during a frame, " + broken);
            }
        });
        int32_t noMoveWaits = 0;
        int32_t refusedSwipes = 0;
        bool unfinished = false;
        bool looked = false;
        while (true) {
            if (Status settled = sim.settle(); !settled) {
                return Error{"run " + std::to_string(run) + " (seed " + std::to_string(seed) +
                             "), move " + std::to_string(moves) + ": " + settled.error().message};
            }
            // Tested before the move cap, so a stage that ends on its last allowed move still gets
            // its real verdict.
            if (board.GetGameFlow() == EGameState_End) {
                break;
            }
            if (options.checkInvariants) {
                if (std::string broken = checkBoardInvariants(board, true); !broken.empty()) {
                    fail(moves, broken);
                }
            }
            if (moves >= options.maxMoves) {
                unfinished = true;
                break;
            }
            if (options.thinkMilliseconds > 0 && !looked) {
                // A timed stage's clock runs while the player looks; it may run out meanwhile,
                // so the board settles again before the move.
                sim.wait(options.thinkMilliseconds);
                // Stays set until a swipe is made, so the bot thinks once per swipe and not again
                // after each wait for a reshuffle.
                looked = true;
                continue;
            }
            const std::optional<BotMove> move = bot->choose(board);
            if (!move) {
                // No swap stands: the board finds out when idle and reshuffles.
                if (++noMoveWaits > kMaxNoMoveWaits) {
                    return Error{"run " + std::to_string(run) + " (seed " + std::to_string(seed) +
                                 "): the board kept offering no move"};
                }
                sim.wait(kNoMoveWaitMilliseconds);
                continue;
            }
            noMoveWaits = 0;
            // Read before the swipe, as a drop in StepLimit is how an accepted swap is recognised:
            // 20 before and 19 after counts as one move, while 20 and 20 is a refusal.
            const int32_t movesLeft = board.State().PlayingStageData.StepLimit;
            if (options.onSwipe) {
                options.onSwipe(move->from, move->direction);
            }
            sim.swipe(move->from, move->direction);
            // StepLimit may only be compared once the swap has been decided; before that an
            // accepted swap could pass for a refused one.
            sim.runUntilSwapDecided();
            looked = false;
            if (board.State().PlayingStageData.StepLimit < movesLeft) {
                ++moves;
                refusedSwipes = 0;
            } else if (++refusedSwipes > kMaxRefusedSwipes) {
                return Error{"run " + std::to_string(run) + " (seed " + std::to_string(seed) +
                             "), move " + std::to_string(moves) +
                             ": the board keeps refusing the bot's swaps"};
            }
        }

        // A run stopped by the cap never asks for a verdict and keeps this value.
        StageVerdict verdict = StageVerdict::Lost;
        if (unfinished) {
            // Counted as lost; said out loud, so a stage without limits is not misread.
            ++summary.unfinishedRuns;
            const std::string what =
                "the stage did not end within " + std::to_string(options.maxMoves) + " moves";
            if (options.checkInvariants) {
                // With checks on, a capped run therefore adds to invariantFailures as well as to
                // unfinishedRuns.
                fail(moves, what);
            } else {
                report("run " + std::to_string(run) + " (seed " + std::to_string(seed) +
                       "): " + what + "; counted as lost");
            }
        } else {
            verdict = sim.awaitVerdict(kVerdictWaitSeconds);
            if (options.checkInvariants) {
                if (std::string broken = checkBoardInvariants(board, false); !broken.empty()) {
                    fail(moves, "at the stage end, " + broken);
                }
            }
        }
        const bool won = verdict == StageVerdict::Won;
        summary.wins += won ? 1 : 0;
        totalMoves += moves;
        // Score and moves are summed over lost runs too, while stars and the two leftovers count
        // only for wins.
        totalScore += board.GetProgress();
        totalStars += won ? sim.stars() : 0;
        movesLeftOnWins += won ? board.State().m_stepCountWhenReachTarget : 0;
        leftAtTargetOnWins += won ? leftAtTarget.value_or(0.0) : 0.0;
    }

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Errors return early, so reaching this point means every requested run was played.
    summary.runs = options.runs;
    if (summary.runs > 0) {
        summary.winRate = static_cast<double>(summary.wins) / summary.runs;
        summary.meanScore = static_cast<double>(totalScore) / summary.runs;
        summary.meanStars = static_cast<double>(totalStars) / summary.runs;
        summary.meanMovesUsed = static_cast<double>(totalMoves) / summary.runs;
    }
    // The leftovers are divided by wins, not runs: three wins with 5, 2 and 2 moves left average
    // 3.0, however many runs were lost. Without a win both stay 0.
    if (summary.wins > 0) {
        summary.meanMovesLeftOnWin = static_cast<double>(movesLeftOnWins) / summary.wins;
        summary.meanLeftAtTarget = leftAtTargetOnWins / summary.wins;
    }
    summary.movesPerSecond = seconds > 0.0 ? static_cast<double>(totalMoves) / seconds : 0.0;
    summary.totalMoves = totalMoves;
    summary.wallSeconds = seconds;
    return summary;
}

// ordered_json keeps the order of insertion, so these assignments fix the order of the keys. The
// unfinished and failure counts, the totals and meanLeftAtTarget are left out.
std::string PlaySummary::json() const {
    nlohmann::ordered_json out;
    out["runs"] = runs;
    out["wins"] = wins;
    out["winRate"] = winRate;
    out["meanScore"] = meanScore;
    out["meanStars"] = meanStars;
    out["meanMovesLeftOnWin"] = meanMovesLeftOnWin;
    out["meanMovesUsed"] = meanMovesUsed;
    out["movesPerSecond"] = movesPerSecond;
    return out.dump();
}

}  // namespace tovos::sim
