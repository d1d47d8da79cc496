/*
 * Limits volumes and tracks whether this source started the device's music.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace tovos::platform {

float clampVolume(float volume) {
    // std::clamp would pass NaN through, since its comparisons are all false.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void MusicSource::setClip(std::string_view clip) {
    if (clip == m_clip) {
        return;
    }
    stop();
    m_clip = clip;
}

void MusicSource::play() {
    if (m_clip.empty()) {
        return;
    }
    m_device.startMusic(m_clip, m_loop);
    m_started = true;
}

void MusicSource::stop() {
    if (m_started) {
        m_device.stopMusic();
        m_started = false;
    }
}

bool MusicSource::isPlaying() const {
    // m_started stays true when a clip runs out, so the device is asked too.
    return m_started && m_device.isMusicPlaying();
}

}  // namespace tovos::platform
