#pragma once
// What the game asks of the sound hardware: one-shot sounds and one music stream, clips by name.
// Backends: the null backend (tests, headless) and, later, the SDL2_mixer one.

#include <string>
#include <string_view>

namespace tovos::platform {

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // True when the backend has a clip of that name.
    virtual bool hasClip(std::string_view clip) const = 0;
    // Plays the clip once, mixed over whatever plays; an unknown clip plays nothing.
    virtual void playOneShot(std::string_view clip) = 0;
    // Starts the music stream on the clip from its beginning, replacing any music playing.
    virtual void startMusic(std::string_view clip, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    // Loudness of the music stream and of the one-shots, from 0 (silent) to 1 (full); a value
    // outside is brought into that range. Each holds until changed, across clips.
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

// The volume brought into 0..1 (a value that is not a number is silence).
float clampVolume(float volume);

// The one music source of the game: a clip, a loop flag, play / stop.
class MusicSource {
  public:
    explicit MusicSource(AudioDevice& device) : m_device(device) {}

    // Changing the clip stops the music; play() starts the new one.
    void setClip(std::string_view clip);
    const std::string& clip() const { return m_clip; }
    // Takes effect at the next play().
    void setLoop(bool loop) { m_loop = loop; }
    bool loop() const { return m_loop; }

    // Starts the clip from its beginning; without a clip nothing plays.
    void play();
    void stop();
    bool isPlaying() const;

  private:
    AudioDevice& m_device;
    std::string m_clip;
    bool m_loop = false;
    bool m_started = false;  // this source started the device's music and has not stopped it
};

}  // namespace tovos::platform
