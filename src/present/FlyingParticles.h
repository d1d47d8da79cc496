#pragma once
// The flying particles a board asked for, kept and timed here until each has started and landed.

#include <functional>
#include <string_view>
#include <vector>

#include "board/BoardEvents.h"

namespace tovos {

class FlyingParticles {
  public:
    void add(const FlyParticleEvent& flight) { m_flights.push_back({flight, false}); }
    // At the game clock `now`, in the order they were asked for: starts each flight whose start
    // has passed and lands each that has been flying longer than its duration (both may happen
    // in one step).
    void step(float now, const std::function<void(const FlyParticleEvent&)>& start,
              const std::function<void(std::string_view name)>& land);
    void clear() { m_flights.clear(); }
    size_t size() const { return m_flights.size(); }

  private:
    struct Flight {
        FlyParticleEvent asked;
        bool started = false;
    };
    std::vector<Flight> m_flights;
};

}  // namespace tovos
