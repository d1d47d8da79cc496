/*
 * Records a run's swipes with their game-clock times, stores them as a file and plays them back.
 * Both directions measure time from just after the stage is built, so a recorded offset means the
 * same moment in playback. The bot's thinking and its waits for a reshuffle are not stored as
 * such; they return as time that passes before the next swipe.
 */
#include "tools/sim/Replay.h"

#include <fstream>

#include "board/GameLogic.h"
#include "runtime/Timer.h"
#include "tools/sim/Simulator.h"
#include "tools/sim/TextFile.h"

namespace tovos::sim {

namespace {

// As long as the bot's run waits for a finished stage's verdict.
constexpr double kVerdictWaitSeconds = 2.0;

}  // namespace

// Clearing the moves lets one recorder follow several runs and keep the last. The seed comes from
// the built board, not from the argument, which may be -1.
void ReplayRecorder::runStarted() {
    m_startMilliseconds = Timer::millisecondNow();
    m_replay.stage = m_sim.board().Options().stageNumber;
    m_replay.seed = m_sim.board().State().PlayingStageData.Seed;
    m_replay.pregame = m_sim.board().Options().preGameBoosters;
    m_replay.moves.clear();
}

void ReplayRecorder::swipe(Position cell, int32_t direction) {
    // A swipe at clock 14000 in a run started at 12500 is stored as 1500.
    m_replay.moves.push_back({Timer::millisecondNow() - m_startMilliseconds, cell, direction});
}

Result<Replay> ReplayRecorder::replay() const {
    if (m_replay.seed < 1) {
        return Error{"the board was seeded by the clock, so its game cannot be replayed"};
    }
    if (m_replay.moves.size() > Replay::kMaxMoves) {
        return Error{"more than " + std::to_string(Replay::kMaxMoves) + " moves to record"};
    }
    return m_replay;
}

Status writeReplayFile(const std::filesystem::path& path, const Replay& replay) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << writeReplay(replay);
    // Closing flushes the buffer, so a failed last write shows in the stream state tested next.
    out.close();
    if (!out) {
        return Error{"replay file " + path.string() + " cannot be written"};
    }
    return {};
}

Result<Replay> readReplayFile(const std::filesystem::path& path) {
    Result<std::string> text = readTextFile(path, "replay");
    if (!text) {
        return text.error();
    }
    return readReplay(text.value(), path.string());
}

Result<std::string> playReplay(Simulator& sim, const Replay& replay) {
    if (Status started = sim.startStage(replay.seed); !started) {
        return started.error();
    }
    const int64_t start = Timer::millisecondNow();
    GameLogic& board = sim.board();
    for (size_t i = 0; i < replay.moves.size(); ++i) {
        const ReplayMove& move = replay.moves[i];
        if (Status settled = sim.settle(); !settled) {
            return Error{"move " + std::to_string(i + 1) + ": " + settled.error().message};
        }
        if (board.GetGameFlow() == EGameState_End) {
            return Error{"the stage ended before move " + std::to_string(i + 1) +
                         " (the file is not this stage's game)"};
        }
        // Frame by frame, so the clock stops on the frame the move was made in. A clock that
        // stands still (a paused board) would never get there.
        const int64_t framesAllowed =
            move.milliseconds / static_cast<int64_t>(sim.frameSeconds() * 1000.0 + 1.0) * 2 + 600;
        // The allowance is twice the frames needed plus 600. At 60 frames per second the divisor
        // is 17, so a move at 5000 ms gets 294 * 2 + 600 = 1188 frames. The added 1.0 keeps the
        // divisor from being zero for frames under a millisecond.
        for (int64_t frames = 0; Timer::millisecondNow() - start < move.milliseconds; ++frames) {
            if (frames > framesAllowed) {
                return Error{"move " + std::to_string(i + 1) + ": the game clock stands still"};
            }
            sim.wait(1);
        }
        sim.swipe(move.cell, move.direction);
        sim.runUntilSwapDecided();
    }
    if (Status settled = sim.settle(); !settled) {
        return Error{"after the last move: " + settled.error().message};
    }
    // The same wait as in playStages, made for the game time it lets pass; the verdict itself is
    // not needed.
    if (board.GetGameFlow() == EGameState_End) {
        (void)sim.awaitVerdict(kVerdictWaitSeconds);
    }
    return sim.dump();
}

}  // namespace tovos::sim
