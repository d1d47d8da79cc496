/*
 * Turns the board's state, sampled once per frame, into a replay. The first observe that finds the
 * game in play stores stage, seed and boosters and sets time zero; later calls add a move at each
 * start of the swap timer. replay refuses what cannot be reproduced, and save writes only what
 * replay accepts.
 */
#include "app/GameRecording.h"

#include <fstream>
#include <system_error>

#include "board/GameLogic.h"

namespace tovos {

void GameRecording::reset() {
    m_replay.reset();
    m_swapRunning = false;
    m_tooLong = false;
}

void GameRecording::observe(const GameLogic& logic, int64_t clockMilliseconds) {
    const BoardState& board = logic.State();
    if (!m_replay) {
        if (logic.GetGameFlow() != EGameState_Playing) {
            return;
        }
        m_replay.emplace();
        m_replay->stage = logic.Options().stageNumber;
        m_replay->seed = board.PlayingStageData.Seed;
        m_replay->pregame = logic.Options().preGameBoosters;
        m_startMilliseconds = clockMilliseconds;
    }
    // A swap begins when the swap timer starts; it also runs while a swap that made no line
    // goes back, which is no move of the player's.
    const bool running = board.timerMoveBlock.GetState() == ERunning;
    // Only the change from stopped to running counts, so a swap lasting many frames gives one
    // move. With play begun at 10000 ms, a swap seen at 12500 is stored at 2500.
    if (running && !m_swapRunning && !board.m_changeBack) {
        if (m_replay->moves.size() < Replay::kMaxMoves) {
            m_replay->moves.push_back({clockMilliseconds - m_startMilliseconds,
                                       board.m_selectedPos[0],
                                       static_cast<int32_t>(board.m_moveDirection)});
        } else {
            // The surplus move is dropped, but the flag makes replay fail, so no shortened game is
            // passed off as whole.
            m_tooLong = true;
        }
    }
    m_swapRunning = running;
}

Result<Replay> GameRecording::replay() const {
    if (!m_replay) {
        return Error{"no game was played"};
    }
    if (m_replay->seed < 1) {
        return Error{"this stage's board is drawn from the clock, so it cannot be replayed"};
    }
    if (m_tooLong) {
        return Error{"the game has more than " + std::to_string(Replay::kMaxMoves) + " moves"};
    }
    return *m_replay;
}

std::string GameRecording::fileName(int32_t stage) {
    return "tovos-replay-stage" + std::to_string(stage) + ".txt";
}

Result<std::filesystem::path> GameRecording::save(const std::filesystem::path& dataFolder) const {
    Result<Replay> recorded = replay();
    if (!recorded) {
        return recorded.error();
    }
    if (dataFolder.empty()) {
        return Error{"the game has no data folder"};
    }
    // The name is the game's own; only the folder comes from outside.
    const std::filesystem::path file = dataFolder / fileName(recorded.value().stage);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << writeReplay(recorded.value());
    // Closing flushes the buffer, so a write that fails only then still shows in the check below.
    out.close();
    if (!out) {
        return Error{"replay file " + file.string() + " cannot be written"};
    }
    return file;
}

}  // namespace tovos
