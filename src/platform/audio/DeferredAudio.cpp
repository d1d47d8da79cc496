/*
 * Stands in for an audio device until attach() hands over a real one. Every call branches on
 * m_device: while it is null, wishes collect in the optional fields and the one-shot list;
 * afterwards they go straight through. attach() replays what was collected, once, and then empties
 * the music and one-shot records.
 */
#include "platform/audio/DeferredAudio.h"

namespace tovos::platform {

void DeferredAudio::attach(std::unique_ptr<AudioDevice> device) {
    if (m_device || !device) {
        return;
    }
    m_device = std::move(device);
    // Volumes go first, so the music and the held sounds start at them. One that was never set
    // leaves the device at its own default.
    if (m_musicVolume) {
        m_device->setMusicVolume(*m_musicVolume);
    }
    if (m_effectsVolume) {
        m_device->setEffectsVolume(*m_effectsVolume);
    }
    if (m_music) {
        m_device->startMusic(m_music->clip, m_music->loop);
    }
    for (const std::string& clip : m_oneShots) {
        m_device->playOneShot(clip);
    }
    m_music.reset();
    m_oneShots = {};
}

bool DeferredAudio::hasClip(std::string_view clip) const {
    return m_device ? m_device->hasClip(clip) : !clip.empty();
}

void DeferredAudio::playOneShot(std::string_view clip) {
    if (m_device) {
        m_device->playOneShot(clip);
        return;
    }
    // Drops the oldest to make room: with eight held, a ninth leaves the second to the ninth.
    if (m_oneShots.size() == kHeldOneShots) {
        m_oneShots.erase(m_oneShots.begin());
    }
    m_oneShots.emplace_back(clip);
}

void DeferredAudio::startMusic(std::string_view clip, bool loop) {
    if (m_device) {
        m_device->startMusic(clip, loop);
    } else {
        m_music = WantedMusic{std::string(clip), loop};
    }
}

void DeferredAudio::stopMusic() {
    if (m_device) {
        m_device->stopMusic();
    } else {
        m_music.reset();
    }
}

bool DeferredAudio::isMusicPlaying() const {
    return m_device ? m_device->isMusicPlaying() : m_music.has_value();
}

void DeferredAudio::setMusicVolume(float volume) {
    if (m_device) {
        m_device->setMusicVolume(volume);
    } else {
        m_musicVolume = clampVolume(volume);
    }
}

void DeferredAudio::setEffectsVolume(float volume) {
    if (m_device) {
        m_device->setEffectsVolume(volume);
    } else {
        m_effectsVolume = clampVolume(volume);
    }
}

}  // namespace tovos::platform
