#pragma once
// Replay files in the simulator: `tovos-sim play --record FILE` writes the one run's game, and
// `tovos-sim replay FILE` plays a file back and prints the final dump.
//
// Playing back repeats what the bot did: the stage built with the file's seed and boosters, then
// for each move the board settles, the clock runs on to the move's time, the swipe is made and
// the swap decided; after the last move the board settles and a finished stage waits for its
// verdict. So the replay of a recorded run ends in the dump that run ended with, byte for byte.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/Result.h"
#include "stage/Position.h"
#include "stage/ReplayFile.h"

namespace tovos::sim {

class Simulator;

// Collects the moves of a bot's run as the run makes them (PlayOptions' hooks).
class ReplayRecorder {
  public:
    explicit ReplayRecorder(Simulator& sim) : m_sim(sim) {}
    // The run's board has been built and started.
    void runStarted();
    void swipe(Position cell, int32_t direction);
    // The recorded game; fails when its board was seeded by the clock (not replayable).
    Result<Replay> replay() const;

  private:
    Simulator& m_sim;
    Replay m_replay;
    int64_t m_startMilliseconds = 0;
};

// Writes the replay's text form to the file (made or replaced).
Status writeReplayFile(const std::filesystem::path& path, const Replay& replay);
// Reads and checks a replay file; the error names the file.
Result<Replay> readReplayFile(const std::filesystem::path& path);

// Plays the replay on the simulator (which holds the replay's stage) and returns its final dump.
Result<std::string> playReplay(Simulator& sim, const Replay& replay);

}  // namespace tovos::sim
