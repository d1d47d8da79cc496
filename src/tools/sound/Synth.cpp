/*
 * Renders tones into one float buffer and converts the result to 16-bit samples. Track::add runs
 * an oscillator for each sample, sends it through the low-pass, scales it by the envelope and sums
 * it into m_mix, so overlapping tones simply add up. The sums have no upper bound until toPcm
 * scales the finished mix.
 */
#include "tools/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tovos::sound {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// With the default envelope, t = 0.034 is halfway through the decay: 1 - 0.3 * 0.5 = 0.85. An
// attack or decay of 0 skips its branch, so neither division meets a zero.
float envelopeAt(const Envelope& env, float t, float hold) {
    float level;
    if (t < env.attack) {
        level = t / env.attack;
    } else if (t < env.attack + env.decay) {
        level = 1.0f - (1.0f - env.sustain) * (t - env.attack) / env.decay;
    } else {
        level = env.sustain;
    }
    // The inner call passes a hold later than its own t, so it cannot recurse again.
    if (t > hold) {
        // Release from wherever the level stood when the hold ended.
        const float atHold = envelopeAt(env, hold, hold + 1.0f);
        level = atHold * std::max(0.0f, 1.0f - (t - hold) / env.release);
    }
    return level;
}

// Expects phase in [0, 1). Only Noise uses the noise state, which must not be 0, because xorshift
// never leaves 0.
float waveAt(Wave wave, float phase, std::uint32_t& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Wave::Square:
            return phase < 0.5f ? 0.7f : -0.7f;
        case Wave::Saw:
            return (2.0f * phase - 1.0f) * 0.8f;
        case Wave::Noise:
            // xorshift: the same seed gives the same burst on every machine.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise) / 2147483648.0f - 1.0f;
    }
    return 0.0f;
}

}  // namespace

float noteFrequency(std::string_view note) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') {
        return 0.0f;
    }
    int semitone = kSemitone[note[0] - 'A'];
    std::size_t i = 1;
    if (note[i] == '#' || note[i] == 'b') {
        semitone += note[i] == '#' ? 1 : -1;
        ++i;
    }
    // The length test comes first, so "A#" is rejected before note[2] is read.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') {
        return 0.0f;
    }
    // "Bb3" gives 12 * 4 + 10 = 58, eleven semitones below A4 at 69, or about 233 Hz.
    const int midi = 12 * (note[i] - '0' + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

Track::Track(float seconds)
    : m_mix(static_cast<std::size_t>(std::max(0.0f, seconds) * kSampleRate), 0.0f) {}

void Track::add(const Tone& tone) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, tone.start) * kSampleRate);
    const float total = tone.length + tone.env.release;
    const auto count = static_cast<std::size_t>(total * kSampleRate);
    const float endFreq = tone.freqEnd > 0.0f ? tone.freqEnd : tone.freq;
    // Seeded from the start sample, so a rerun repeats the noise while bursts at different times
    // differ.
    std::uint32_t noise = 0x9e3779b9u ^ static_cast<std::uint32_t>(first * 2654435761u);
    if (noise == 0) {
        noise = 1;
    }
    // A cutoff of 1000 Hz gives about 0.25; a coefficient of 1 passes the wave through unchanged.
    const float lowpass =
        tone.lowpassHz > 0.0f ? 1.0f - std::exp(-kTwoPi * tone.lowpassHz / kSampleRate) : 1.0f;
    float phase = 0.0f;
    float filtered = 0.0f;
    for (std::size_t n = 0; n < count && first + n < m_mix.size(); ++n) {
        const float t = static_cast<float>(n) / kSampleRate;
        const float slide = std::min(1.0f, t / std::max(tone.length, 1e-4f));
        float freq = tone.freq * std::pow(endFreq / tone.freq, slide);
        if (tone.vibratoDepth > 0.0f) {
            freq *=
                std::pow(2.0f, tone.vibratoDepth / 12.0f * std::sin(kTwoPi * tone.vibratoHz * t));
        }
        // Accumulating the phase keeps the wave continuous while slide and vibrato change the
        // frequency.
        phase += freq / kSampleRate;
        phase -= std::floor(phase);
        filtered += lowpass * (waveAt(tone.wave, phase, noise) - filtered);
        m_mix[first + n] += tone.amp * envelopeAt(tone.env, t, tone.length) * filtered;
    }
}

std::vector<std::int16_t> Track::toPcm(float peak) const {
    float loudest = 0.0f;
    for (const float s : m_mix) {
        loudest = std::max(loudest, std::abs(s));
    }
    // A silent mix gets gain 0 instead of a division by zero.
    const float gain = loudest > 0.0f ? peak * 32767.0f / loudest : 0.0f;
    std::vector<std::int16_t> pcm(m_mix.size());
    for (std::size_t i = 0; i < m_mix.size(); ++i) {
        pcm[i] = static_cast<std::int16_t>(
            std::lround(std::clamp(m_mix[i] * gain, -32767.0f, 32767.0f)));
    }
    return pcm;
}

}  // namespace tovos::sound
