/*
 * Takes the system clock's time since its epoch, cut to whole milliseconds.
 */
#include "progress/WallClock.h"

#include <chrono>

namespace tovos {

int64_t SystemWallClock::utcMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace tovos
