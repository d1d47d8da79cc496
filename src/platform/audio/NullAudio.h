#pragma once
// The silent backend: plays nothing and records what would have played, for tests and the
// headless host. Without a clip list every clip counts as known; with one, an unknown clip is
// logged once and not recorded.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace tovos::platform {

struct PlayedSound {
    enum class Kind { OneShot, MusicStart, MusicStop };
    Kind kind = Kind::OneShot;
    std::string clip;  // empty for MusicStop
    bool loop = false;

    friend bool operator==(const PlayedSound&, const PlayedSound&) = default;
};

class NullAudio final : public AudioDevice {
  public:
    NullAudio() = default;
    explicit NullAudio(std::set<std::string, std::less<>> clips) : m_clips(std::move(clips)) {}

    bool hasClip(std::string_view clip) const override;
    void playOneShot(std::string_view clip) override;
    void startMusic(std::string_view clip, bool loop) override;
    void stopMusic() override;
    // Music without loop plays until stopped: the null backend has no clip lengths.
    bool isMusicPlaying() const override { return m_music.has_value(); }
    void setMusicVolume(float volume) override { m_musicVolume = clampVolume(volume); }
    void setEffectsVolume(float volume) override { m_effectsVolume = clampVolume(volume); }
    float musicVolume() const { return m_musicVolume; }
    float effectsVolume() const { return m_effectsVolume; }

    // Everything played so far, in order.
    const std::vector<PlayedSound>& played() const { return m_played; }
    // The clips of the one-shots so far, in order.
    std::vector<std::string> oneShots() const;
    const std::optional<std::string>& music() const { return m_music; }
    void clearRecord() { m_played.clear(); }

  private:
    bool accept(std::string_view clip);

    std::optional<std::set<std::string, std::less<>>> m_clips;
    std::set<std::string, std::less<>> m_reportedUnknown;
    std::vector<PlayedSound> m_played;
    std::optional<std::string> m_music;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

}  // namespace tovos::platform
