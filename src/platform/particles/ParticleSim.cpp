/*
 * Runs one particle effect over a fixed-size pool. play() empties the pool and resets the clocks
 * and the random state; step() then ages and moves the living particles before it emits new ones.
 * The elapsed time is cut at the cycle ends, emitBetween turns each stretch into particle counts,
 * and emit fills the pool. The effect stays in play after emission ends until the last particle
 * has died. Random numbers are drawn from one shared sequence, so the order of the draws is part
 * of what a seed produces.
 */
#include "platform/particles/ParticleSim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tovos::platform {
namespace {

// Emission cycles a single step may run through; a longer stall just loses those cycles.
constexpr int kMaxCyclesPerStep = 4;

std::uint32_t scrambleSeed(std::uint32_t seed) {
    // One round of a 32-bit mix so that neighbouring seeds start far apart; never zero.
    std::uint32_t x = seed + 0x9E3779B9u;
    x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
    x = (x ^ (x >> 13)) * 0xC2B2AE35u;
    x ^= x >> 16;
    // Zero must be avoided because the shifts and XORs in random01() would turn it into zero for
    // ever.
    return x != 0 ? x : 0x6D2B79F5u;
}

}  // namespace

ParticleSim::ParticleSim(ParticleSettings settings) : m_settings(std::move(settings)) {
    // Settings built in code may hold a negative count, which would become a huge size when cast
    // to size_t.
    m_settings.maxParticles = std::max(0, m_settings.maxParticles);
    m_particles.reserve(static_cast<size_t>(m_settings.maxParticles));
}

void ParticleSim::play() {
    m_particles.clear();
    // A copied system starts without the pool (vector copies keep no spare room); make it here,
    // not while stepping.
    m_particles.reserve(static_cast<size_t>(m_settings.maxParticles));
    m_random = scrambleSeed(m_settings.seed);
    m_time = 0.0f;
    m_cycleTime = 0.0f;
    m_rateCarry = 0.0f;
    m_playing = true;
    m_emitting = true;
}

// Without Clear the living particles fly on, and step() ends the play once they are gone. With
// Clear the pool is empty, so the play ends at once.
void ParticleSim::stop(ParticleStop how) {
    m_emitting = false;
    if (how == ParticleStop::Clear) {
        m_particles.clear();
    }
    m_playing = !m_particles.empty();
}

float ParticleSim::random01() {
    // xorshift32: small, fast and the same on every platform.
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    // The upper 24 bits are scaled by 1/2^24, which a float holds exactly, so the result runs from
    // 0 to just below 1. A state of 0x80000000 gives 8388608 / 16777216 = 0.5.
    return static_cast<float>(m_random >> 8) * (1.0f / 16777216.0f);
}

float ParticleSim::pick(const FloatRange& range) {
    return range.min + (range.max - range.min) * random01();
}

void ParticleSim::step(float dt) {
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!m_playing || !(dt > 0.0f)) {
        return;
    }
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. The index stays put so that the moved particle gets its own update in
            // this step.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        // Velocity changes before position, so the new speed already applies to this step's
        // movement.
        p.vx += m_settings.gravityX * dt;
        p.vy += m_settings.gravityY * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        ++i;
    }

    // Emission comes after the movement, so new particles keep age 0 and their start position
    // until the next step.
    if (m_emitting) {
        const float before = m_time;
        m_time += dt;
        // Only the time after the start delay counts. With a delay of 0.5, a step from 0.4 to 0.6
        // leaves 0.1 to emit; before the delay is over the value is not positive and the loop is
        // skipped.
        float run = m_time - std::max(before, m_settings.startDelay);
        const bool loops = m_settings.loop && m_settings.duration > 0.0f;
        for (int cycles = 0; run > 0.0f;) {
            // A step may cross the end of a cycle. With a duration of 1 and 0.9 already run, a
            // step of 0.3 emits for 0.9 to 1 and, when looping, for 0 to 0.2 of the next cycle.
            const float left = m_settings.duration - m_cycleTime;
            if (run < left) {
                emitBetween(m_cycleTime, m_cycleTime + run);
                m_cycleTime += run;
                break;
            }
            emitBetween(m_cycleTime, m_settings.duration);
            run -= left;
            if (!loops) {
                // The cycle's last instant belongs to it: a burst at the very end still fires.
                for (const ParticleBurst& burst : m_settings.bursts) {
                    if (burst.time == m_settings.duration) {
                        emit(burst.count);
                    }
                }
                m_emitting = false;
                break;
            }
            m_cycleTime = 0.0f;
            if (++cycles == kMaxCyclesPerStep) {
                break;
            }
        }
    }
    if (!m_emitting && m_particles.empty()) {
        m_playing = false;
    }
}

void ParticleSim::emitBetween(float from, float to) {
    // The fraction of a particle is carried to the next stretch, so the rate holds for small steps
    // too. At 10 per second, 0.25 s gives 2.5: two are emitted and 0.5 is kept, and the next 0.25
    // s gives three.
    m_rateCarry += m_settings.rate * (to - from);
    const float due = std::floor(m_rateCarry);
    m_rateCarry -= due;
    for (const ParticleBurst& burst : m_settings.bursts) {
        // The start is included and the end is not, so a burst on the border of two stretches
        // fires once, in the later one.
        if (burst.time >= from && burst.time < to) {
            emit(burst.count);
        }
    }
    // The limit is applied before the cast because converting a float too large for int is
    // undefined. Bursts were emitted first and so have first call on the remaining pool.
    emit(static_cast<int>(std::min(due, 1.0e6f)));
}

void ParticleSim::emit(int count) {
    constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
    const size_t poolSize = static_cast<size_t>(m_settings.maxParticles);
    for (int i = 0; i < count && m_particles.size() < poolSize; ++i) {
        Particle p;
        // The floor keeps the lifetime above zero for settings that were built in code. Changing
        // the order of the picks from here on would change the particles a seed gives.
        p.lifetime = std::max(1.0e-4f, pick(m_settings.lifetime));
        const float speed = pick(m_settings.speed) * m_speedMultiplier;
        p.size = pick(m_settings.size) * m_sizeMultiplier;
        const float direction = pick(m_settings.angle) * kDegrees;
        // Uniform over the disc: the square root spreads the radii by area.
        const float r = m_settings.radius * std::sqrt(random01());
        const float around = random01() * 2.0f * std::numbers::pi_v<float>;
        p.x = r * std::cos(around);
        p.y = r * std::sin(around);
        p.vx = speed * std::cos(direction);
        p.vy = speed * std::sin(direction);
        m_particles.push_back(p);
    }
}

ParticleColor ParticleSim::colorOf(const Particle& particle) const {
    const auto& keys = m_settings.colorOverLife;
    if (keys.empty()) {
        return {};
    }
    const float life = particle.lifetime > 0.0f ? particle.age / particle.lifetime : 1.0f;
    // The negated test also catches a NaN life, which gets the first key's colour.
    if (!(life > keys.front().life)) {
        return keys.front().color;
    }
    if (life >= keys.back().life) {
        return keys.back().color;
    }
    // The two checks above leave life strictly between the first and last key, so upper_bound
    // finds neither the beginning nor the end and both neighbours exist. With rising keys the
    // divisor is above zero. For keys at 0 and 1, an age of 0.2 in a lifetime of 0.8 gives f =
    // 0.25.
    const auto right =
        std::upper_bound(keys.begin(), keys.end(), life,
                         [](float at, const ParticleColorKey& key) { return at < key.life; });
    const ParticleColorKey& a = *(right - 1);
    const ParticleColorKey& b = *right;
    const float f = (life - a.life) / (b.life - a.life);
    return {a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
            a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
}

}  // namespace tovos::platform
