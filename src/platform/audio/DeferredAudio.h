#pragma once
// The sound device of a host that opens the real one late: the desktop opens the sound after
// its first frame is on screen, so the first picture never waits for the sound system. Until
// then this keeps what the game asks for and hands it over when the device is attached:
//   - the music and effect volumes;
//   - the music still wanted, which starts then from its beginning;
//   - the one-shots asked for, which play then, oldest first (the latest kHeldOneShots).
// From then on every call goes straight to the device.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace tovos::platform {

class DeferredAudio final : public AudioDevice {
  public:
    static constexpr std::size_t kHeldOneShots = 8;

    // Hands what was asked for to the device and forwards to it from now on; a second device
    // replaces nothing and is dropped.
    void attach(std::unique_ptr<AudioDevice> device);
    bool attached() const { return m_device != nullptr; }

    // Before the device is attached every named clip counts as known, and the music asked for
    // counts as playing.
    bool hasClip(std::string_view clip) const override;
    void playOneShot(std::string_view clip) override;
    void startMusic(std::string_view clip, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

  private:
    struct WantedMusic {
        std::string clip;
        bool loop = false;
    };

    std::unique_ptr<AudioDevice> m_device;
    std::optional<float> m_musicVolume;
    std::optional<float> m_effectsVolume;
    std::optional<WantedMusic> m_music;
    std::vector<std::string> m_oneShots;
};

}  // namespace tovos::platform
