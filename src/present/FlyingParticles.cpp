/*
 * Takes each asked flight through two callbacks, start and then land, by the caller's clock, and
 * forgets it once landed.
 */
#include "present/FlyingParticles.h"

#include <algorithm>

namespace tovos {

void FlyingParticles::step(float now, const std::function<void(const FlyParticleEvent&)>& start,
                           const std::function<void(std::string_view name)>& land) {
    for (Flight& flight : m_flights) {
        // Both tests are strict: a flight with startTime 2.0 and duration 0.5 starts after 2.0 and
        // lands after 2.5.
        if (!flight.started && flight.asked.startTime < now) {
            flight.started = true;
            start(flight.asked);
        }
        if (flight.started && now - flight.asked.startTime > flight.asked.duration) {
            land(flight.asked.name);
            flight.asked.duration = -1.0f;  // marks it for removal below
        }
    }
    std::erase_if(m_flights, [](const Flight& f) { return f.asked.duration < 0.0f; });
}

}  // namespace tovos
