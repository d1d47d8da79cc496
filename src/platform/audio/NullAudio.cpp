/*
 * Keeps a record of audio calls in place of making sound. Sounds and music starts pass accept(),
 * which asks hasClip() and logs refusals; what passes is appended to m_played, while m_music holds
 * the current track.
 */
#include "platform/audio/NullAudio.h"

#include "platform/core/Log.h"

namespace tovos::platform {

bool NullAudio::hasClip(std::string_view clip) const {
    return !clip.empty() && (!m_clips || m_clips->contains(clip));
}

void NullAudio::playOneShot(std::string_view clip) {
    if (accept(clip)) {
        m_played.push_back({PlayedSound::Kind::OneShot, std::string(clip), false});
    }
}

void NullAudio::startMusic(std::string_view clip, bool loop) {
    // A refused clip still ends the music already on, so the record gains a stop but no start.
    if (!accept(clip)) {
        stopMusic();
        return;
    }
    m_music = std::string(clip);
    m_played.push_back({PlayedSound::Kind::MusicStart, std::string(clip), loop});
}

void NullAudio::stopMusic() {
    // Stopping when no music is on records nothing.
    if (m_music) {
        m_music.reset();
        m_played.push_back({PlayedSound::Kind::MusicStop, {}, false});
    }
}

std::vector<std::string> NullAudio::oneShots() const {
    std::vector<std::string> clips;
    for (const PlayedSound& sound : m_played) {
        if (sound.kind == PlayedSound::Kind::OneShot) {
            clips.push_back(sound.clip);
        }
    }
    return clips;
}

bool NullAudio::accept(std::string_view clip) {
    if (hasClip(clip)) {
        return true;
    }
    // emplace reports true only for a name not yet in the set, which limits the warning to the
    // first refusal.
    if (m_reportedUnknown.emplace(clip).second) {
        logWarning("No audio clip named '" + std::string(clip) + "'");
    }
    return false;
}

}  // namespace tovos::platform
