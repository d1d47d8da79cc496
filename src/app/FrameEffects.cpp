/*
 * Collects a board's delayed particles and sounds, and hands them to the caller's callbacks when
 * the frame ends.
 */
#include "app/FrameEffects.h"

#include <algorithm>

namespace tovos {

void FrameEffects::queueSound(AudioEnum audio) {
    if (audio > Audio_None && audio < kAudioCount) {
        m_sounds.set(static_cast<size_t>(audio));
    }
}

void FrameEffects::endFrame(float now,
                            const std::function<void(std::string_view name, Position cell)>& play,
                            const std::function<void(AudioEnum)>& sound) {
    const auto due = [now](const DelayedParticleEvent& p) { return p.startTime < now; };
    for (const DelayedParticleEvent& particle : m_particles) {
        if (due(particle)) {
            play(particle.name, particle.cell);
            queueSound(particle.audio);
        }
    }
    // The same strict test as in the loop, so exactly the played particles go; one starting at now
    // itself waits.
    std::erase_if(m_particles, due);
    for (int audio = 0; m_sounds.any() && audio < kAudioCount; ++audio) {
        if (m_sounds.test(static_cast<size_t>(audio))) {
            // Cleared before the callback, so a request for the same sound made inside it is kept
            // for the next frame.
            m_sounds.reset(static_cast<size_t>(audio));
            sound(static_cast<AudioEnum>(audio));
        }
    }
}

void FrameEffects::clear() {
    m_particles.clear();
    m_sounds.reset();
}

}  // namespace tovos
