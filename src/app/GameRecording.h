#pragma once
// The replay of the stage being played: the board's seed and pre-game boosters, and every swap
// the player starts, each at its game-clock time since play began (the clock stops while the
// stage is paused). The in-game state watches the board once per frame; the result window saves
// what was recorded as a replay file in the data folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Result.h"
#include "stage/ReplayFile.h"

namespace tovos {

class GameLogic;

class GameRecording {
  public:
    // A new board was built: forget the last game.
    void reset();
    // After the board's frame: notes the start of play and each swap that begins.
    void observe(const GameLogic& board, int64_t clockMilliseconds);

    // The recorded game; fails when there is none, or its board was seeded by the clock.
    Result<Replay> replay() const;
    // The file name a stage's replay is saved under in the data folder.
    static std::string fileName(int32_t stage);
    // Writes the recorded game into the folder (made or replaced); the error says why not.
    Result<std::filesystem::path> save(const std::filesystem::path& dataFolder) const;

  private:
    std::optional<Replay> m_replay;  // set once play has begun
    int64_t m_startMilliseconds = 0;
    bool m_swapRunning = false;  // the swap timer ran at the last frame
    bool m_tooLong = false;      // more moves than a replay file holds
};

}  // namespace tovos
