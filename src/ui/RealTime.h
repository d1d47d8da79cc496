#pragma once
// The engine's real time, as the UI reads it.

#include <functional>

namespace tovos {

// Real seconds since start-up, pauses included (HostServices::realTimeSinceStartup). Effect
// delays and cut-offs, counters and the typewriter run on it rather than on the game clock,
// which stops while the game is paused. An unset source reads as 0.
using RealTimeSource = std::function<double()>;

inline double readRealTime(const RealTimeSource& source) {
    return source ? source() : 0.0;
}

}  // namespace tovos
