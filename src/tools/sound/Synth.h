#pragma once
// A small additive synthesizer for the game's sound effects and music: tones and noise bursts
// with envelopes, mixed into one mono track.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tovos::sound {

inline constexpr int kSampleRate = 22050;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Attack, decay and release in seconds; sustain is the level held after the decay (0..1).
struct Envelope {
    float attack = 0.004f;
    float decay = 0.06f;
    float sustain = 0.7f;
    float release = 0.05f;
};

struct Tone {
    float start = 0.0f;    // seconds into the track
    float length = 0.1f;   // seconds held before the release begins
    float freq = 440.0f;   // Hz at the start
    float freqEnd = 0.0f;  // Hz at the end of the hold, sliding exponentially; 0 keeps freq
    Wave wave = Wave::Sine;
    float amp = 0.5f;
    Envelope env;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // in semitones
    float lowpassHz = 0.0f;     // one-pole low-pass on the wave; 0 leaves it bright
};

// Frequency of a note name such as "A4", "C#5" or "Bb3" (equal temperament, A4 = 440 Hz);
// 0 for anything else.
float noteFrequency(std::string_view note);

class Track {
  public:
    explicit Track(float seconds);

    // Mixes the tone in; whatever falls beyond the end of the track is cut.
    void add(const Tone& tone);

    float seconds() const { return static_cast<float>(m_mix.size()) / kSampleRate; }
    std::size_t sampleCount() const { return m_mix.size(); }

    // 16-bit samples scaled so the loudest one reaches `peak` of full scale.
    std::vector<std::int16_t> toPcm(float peak = 0.85f) const;

  private:
    std::vector<float> m_mix;
};

}  // namespace tovos::sound
