/*
 * Lends out effect objects by name and takes them back when they are done. take() moves an object
 * from its pool's free list to its playing list, making one if none is free, and start() shows it.
 * A played effect returns through step() once its systems have stopped, while a flown one also has
 * an entry in m_flights and stays out until land(). The caller has to run step() regularly, with
 * the same clock it passes to fly().
 */
#include "present/ParticlePool.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Scene.h"

namespace tovos {

using platform::ObjectHandle;
using platform::ParticleSystem;
using platform::Vec3;

namespace {

// Every particle system of the effect object and below it.
template <class Visit>
void forEachSystem(platform::Scene& scene, ObjectHandle object, Visit&& visit) {
    scene.walkFrom(object, [&](platform::SceneObject& o) {
        if (auto* system = o.getComponent<ParticleSystem>()) {
            visit(*system);
        }
        return true;
    });
}

// Effects draw above the tovos and the score numbers below them.
constexpr int kParticleDepth = 12;

}  // namespace

ParticlePool::ParticlePool(platform::Scene& scene, platform::ParticleLibrary& effects,
                           ObjectHandle parent, float factor3D)
    : m_scene(scene), m_effects(effects), m_parent(parent), m_factor3D(factor3D) {}

// Creates an empty pool on first use. The pointer stays valid while other names are added, because
// std::map does not move its elements.
ParticlePool::Pool* ParticlePool::poolOf(std::string_view name) {
    auto it = m_pools.find(name);
    if (it == m_pools.end()) {
        it = m_pools.emplace(std::string(name), Pool{}).first;
    }
    return &it->second;
}

ObjectHandle ParticlePool::make(std::string_view name) {
    // A name that failed once is refused from then on without another lookup or log line.
    if (m_missing.contains(name)) {
        return {};
    }
    auto settings = m_effects.find(name);
    if (!settings || settings.value() == nullptr) {
        logError(
            "Particle effect \"" + std::string(name) + "\" cannot be shown: " +
            (settings ? std::string("no particle file of that name") : settings.error().message));
        m_missing.emplace(name);
        return {};
    }
    const ObjectHandle object = m_scene.create(std::string(name), m_parent);
    auto& system = m_scene.get(object)->addComponent<ParticleSystem>(*settings.value());
    system.setDepth(kParticleDepth);
    system.stop();
    // The factor multiplies what the effect's settings gave: a start size multiplier of 2 with a
    // factor of 0.5 becomes 1.
    system.setStartSizeMultiplier(system.startSizeMultiplier() * m_factor3D);
    system.setStartSpeedMultiplier(system.startSpeedMultiplier() * m_factor3D);
    m_scene.get(object)->setActive(false);
    return object;
}

// Only free objects count towards the target, not those playing: with 3 free and a count of 10,
// seven more are made. A count of zero makes nothing and returns true.
bool ParticlePool::fill(std::string_view name, int count) {
    Pool& pool = *poolOf(name);
    while (static_cast<int>(pool.free.size()) < count) {
        const ObjectHandle object = make(name);
        if (!object) {
            return false;
        }
        pool.free.push_back(object);
    }
    return true;
}

ObjectHandle ParticlePool::take(std::string_view name) {
    Pool& pool = *poolOf(name);
    // Objects destroyed with the scene are dropped here rather than handed out.
    std::erase_if(pool.free, [&](ObjectHandle h) { return !m_scene.isAlive(h); });
    if (pool.free.empty()) {
        const ObjectHandle object = make(name);
        if (!object) {
            return {};
        }
        logInfo("Need Load Partile " + std::string(name));
        pool.free.push_back(object);
    }
    // Objects leave at the front and come back at the back, so the one that has waited longest is
    // used next.
    const ObjectHandle object = pool.free.front();
    pool.free.erase(pool.free.begin());
    pool.playing.push_back(object);
    return object;
}

// The object must be alive, as the handle is dereferenced unchecked; take() sees to that by
// dropping dead handles first.
void ParticlePool::start(ObjectHandle object, Vec3 at) {
    platform::SceneObject& o = *m_scene.get(object);
    o.setLocalPosition(at);
    o.setActive(true);
    forEachSystem(m_scene, object, [](ParticleSystem& system) { system.play(false); });
}

// Only stops and hides the object; moving its handle between the lists is left to the caller. A
// destroyed object is ignored.
void ParticlePool::park(ObjectHandle object) {
    if (platform::SceneObject* o = m_scene.get(object)) {
        forEachSystem(m_scene, object, [](ParticleSystem& system) { system.stop(false); });
        o->setActive(false);
    }
}

bool ParticlePool::play(std::string_view name, Vec3 at) {
    const ObjectHandle object = take(name);
    if (!object) {
        return false;
    }
    start(object, at);
    return true;
}

bool ParticlePool::fly(std::string_view name, Vec3 from, Vec3 to, float duration, float now) {
    const ObjectHandle object = take(name);
    if (!object) {
        return false;
    }
    start(object, from);
    // The name is copied because the flight outlives this call, and land() later searches by it.
    m_flights.push_back({std::string(name), object, from, to, duration, now});
    return true;
}

void ParticlePool::land(std::string_view name) {
    // Flights are appended as they launch, so the first match is the earliest. Without a match
    // nothing changes.
    const auto flight = std::find_if(m_flights.begin(), m_flights.end(),
                                     [&](const Flight& f) { return f.name == name; });
    if (flight == m_flights.end()) {
        return;
    }
    const ObjectHandle object = flight->object;
    m_flights.erase(flight);
    Pool& pool = *poolOf(name);
    std::erase(pool.playing, object);
    park(object);
    if (m_scene.isAlive(object)) {
        pool.free.push_back(object);
    }
}

void ParticlePool::step(float now) {
    for (const Flight& flight : m_flights) {
        if (platform::SceneObject* o = m_scene.get(flight.object)) {
            // A flight begun at 10 with duration 2 is a quarter of the way at 10.5. Past its end
            // it rests at the target until land() removes it; a zero duration puts it there at
            // once.
            const float f = flight.duration > 0.0f
                                ? std::clamp((now - flight.startTime) / flight.duration, 0.0f, 1.0f)
                                : 1.0f;
            o->setLocalPosition(flight.from + (flight.to - flight.from) * f);
        }
    }
    for (auto& entry : m_pools) {
        // A named reference, not a structured binding: clang 14 cannot capture a binding.
        auto& pool = entry.second;
        std::erase_if(pool.playing, [&](ObjectHandle object) {
            // A flying object is kept even if its systems have already stopped, since land() is
            // what frees it.
            const bool flying = std::any_of(m_flights.begin(), m_flights.end(),
                                            [&](const Flight& f) { return f.object == object; });
            if (flying) {
                return false;
            }
            bool playing = false;
            if (m_scene.isAlive(object)) {
                // One system still playing anywhere in the effect keeps the whole object in use.
                forEachSystem(m_scene, object,
                              [&](ParticleSystem& system) { playing |= system.isPlaying(false); });
            }
            if (playing) {
                return false;
            }
            park(object);
            // A destroyed object leaves the playing list without joining the free one.
            if (m_scene.isAlive(object)) {
                pool.free.push_back(object);
            }
            return true;
        });
    }
}

void ParticlePool::releaseAll() {
    // With the flights gone, step() no longer moves these objects, and a late land() finds nothing
    // unless a newer flight has the same name.
    m_flights.clear();
    for (auto& [name, pool] : m_pools) {
        for (ObjectHandle object : pool.playing) {
            park(object);
            if (m_scene.isAlive(object)) {
                pool.free.push_back(object);
            }
        }
        pool.playing.clear();
    }
}

int ParticlePool::freeCount(std::string_view name) const {
    // Looks the name up directly instead of through poolOf(), so asking about an unknown effect
    // adds no pool.
    const auto it = m_pools.find(name);
    return it == m_pools.end() ? 0 : static_cast<int>(it->second.free.size());
}

int ParticlePool::inUseCount(std::string_view name) const {
    const auto it = m_pools.find(name);
    return it == m_pools.end() ? 0 : static_cast<int>(it->second.playing.size());
}

// Returns a copy, so the caller's list stays as it was when later steps free objects.
std::vector<ObjectHandle> ParticlePool::inUse(std::string_view name) const {
    const auto it = m_pools.find(name);
    return it == m_pools.end() ? std::vector<ObjectHandle>{} : it->second.playing;
}

}  // namespace tovos
