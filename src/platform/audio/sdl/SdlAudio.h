#pragma once
// The SDL2_mixer backend: one-shot sounds mixed over each other and one music stream. Clips are
// the sound files (.wav, .ogg) found below the clip folders, named by their file name without
// extension; each is decoded the first time it plays and kept. SDL2_mixer itself is loaded when
// the sound opens, not linked: without it the game goes on silently.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace tovos::platform {

struct SdlAudioOptions {
    // Searched in order; where two folders hold a clip of the same name, the earlier one wins.
    std::vector<std::filesystem::path> clipFolders;
    int mixChannels = 16;  // one-shots that can sound at once
    std::string mixerLibrary = "libSDL2_mixer-2.0.so.0";
};

class SdlAudio final : public AudioDevice {
  public:
    // Opens the sound device; null (with the reason logged) when there is none.
    static std::unique_ptr<SdlAudio> open(const SdlAudioOptions& options);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasClip(std::string_view clip) const override;
    // An unknown or unreadable clip plays nothing and is logged once.
    void playOneShot(std::string_view clip) override;
    void startMusic(std::string_view clip, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

    std::size_t clipCount() const;

  private:
    struct State;
    explicit SdlAudio(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

// The real backend when a sound device opens, otherwise the silent one: a machine without sound
// (CI, a headless box) is logged once and the game goes on quietly.
std::unique_ptr<AudioDevice> openAudioOrSilence(const SdlAudioOptions& options);

}  // namespace tovos::platform
