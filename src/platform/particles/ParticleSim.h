#pragma once
// One particle system's simulation: emission by rate and bursts, motion under gravity,
// lifetime and colour over life. Deterministic for its seed (the generator restarts on
// every play) and allocation-free while stepping: particles live in a pool sized at creation.

#include <cstdint>
#include <vector>

#include "platform/particles/ParticleSettings.h"

namespace tovos::platform {

struct Particle {
    float x = 0.0f;  // local position, y up
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float size = 0.0f;
    float age = 0.0f;       // seconds since birth
    float lifetime = 1.0f;  // seconds it lives
};

enum class ParticleStop {
    Clear,         // emission ends and every particle vanishes
    StopEmitting,  // emission ends; particles alive live out their lives
};

class ParticleSim {
  public:
    explicit ParticleSim(ParticleSettings settings = {});

    // Starts from the beginning: no particles, the generator back at its seed.
    void play();
    void stop(ParticleStop how = ParticleStop::Clear);
    // Playing from play() until stopped, or until a non-looping system has emitted its cycle
    // and its last particle has died.
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing && m_emitting; }

    // Advances by dt seconds: ages and moves particles, drops the dead, emits new ones.
    void step(float dt);

    const std::vector<Particle>& particles() const { return m_particles; }
    // The particle's colour for its age.
    ParticleColor colorOf(const Particle& particle) const;

    const ParticleSettings& settings() const { return m_settings; }
    // Multipliers on the size and speed of particles born from now on (1 by default).
    float startSizeMultiplier() const { return m_sizeMultiplier; }
    void setStartSizeMultiplier(float multiplier) { m_sizeMultiplier = multiplier; }
    float startSpeedMultiplier() const { return m_speedMultiplier; }
    void setStartSpeedMultiplier(float multiplier) { m_speedMultiplier = multiplier; }
    void setSeed(std::uint32_t seed) { m_settings.seed = seed; }

  private:
    float random01();
    float pick(const FloatRange& range);
    void emit(int count);
    // Emits what falls due in [from, to) of the current cycle.
    void emitBetween(float from, float to);

    ParticleSettings m_settings;
    std::vector<Particle> m_particles;
    std::uint32_t m_random = 1;
    float m_time = 0.0f;       // seconds since play, delay included
    float m_cycleTime = 0.0f;  // seconds into the current emission cycle
    float m_rateCarry = 0.0f;  // the fraction of a particle owed by the rate
    float m_sizeMultiplier = 1.0f;
    float m_speedMultiplier = 1.0f;
    bool m_playing = false;
    bool m_emitting = false;
};

}  // namespace tovos::platform
