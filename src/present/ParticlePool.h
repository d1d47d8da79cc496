#pragma once
// The board's pooled particle effects, by effect name: free objects wait hidden under the pool's
// parent, and an effect that is played, delayed by the board or sent flying is taken from its
// pool and goes back once it has stopped or landed. An empty pool makes one more on the spot.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/particles/ParticleLibrary.h"
#include "platform/scene/Math.h"
#include "platform/scene/ObjectHandle.h"

namespace tovos::platform {
class Scene;
}

namespace tovos {

class ParticlePool {
  public:
    // Effects are read from `effects` and made under `parent`; factor3D multiplies the start
    // size and speed of every particle system made.
    ParticlePool(platform::Scene& scene, platform::ParticleLibrary& effects,
                 platform::ObjectHandle parent, float factor3D);

    // Makes objects until the free pool of the effect holds `count`; false when the effect has
    // no particle file (logged once per name).
    bool fill(std::string_view name, int count);
    // Shows and plays the effect at a position under the parent; false when it cannot be shown.
    bool play(std::string_view name, platform::Vec3 at);
    // Shows and plays the effect at `from` and moves it straight to `to` over `duration`
    // seconds of `now`'s clock (see step()).
    bool fly(std::string_view name, platform::Vec3 from, platform::Vec3 to, float duration,
             float now);
    // The earliest flight of the effect has landed: it is stopped, hidden and freed.
    void land(std::string_view name);
    // Moves the flights to `now` and frees every played effect whose systems have stopped.
    void step(float now);
    // Stops, hides and frees every effect in use.
    void releaseAll();

    int freeCount(std::string_view name) const;
    int inUseCount(std::string_view name) const;
    // The objects in use for an effect, playing or flying, oldest first.
    std::vector<platform::ObjectHandle> inUse(std::string_view name) const;

  private:
    struct Pool {
        std::vector<platform::ObjectHandle> free;
        std::vector<platform::ObjectHandle> playing;
    };
    struct Flight {
        std::string name;
        platform::ObjectHandle object;
        platform::Vec3 from;
        platform::Vec3 to;
        float duration = 0.0f;
        float startTime = 0.0f;
    };

    Pool* poolOf(std::string_view name);
    platform::ObjectHandle make(std::string_view name);
    // A free object of the effect, made when the pool is empty; unset when it cannot be made.
    platform::ObjectHandle take(std::string_view name);
    void start(platform::ObjectHandle object, platform::Vec3 at);
    void park(platform::ObjectHandle object);

    platform::Scene& m_scene;
    platform::ParticleLibrary& m_effects;
    platform::ObjectHandle m_parent;
    float m_factor3D;
    std::map<std::string, Pool, std::less<>> m_pools;
    std::vector<Flight> m_flights;
    std::set<std::string, std::less<>> m_missing;
};

}  // namespace tovos
