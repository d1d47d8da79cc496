#include "stage/MyRandom.h"

#include <cmath>

namespace tovos {
namespace {

uint64_t splitMix64(uint64_t& state) {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t rotateLeft(uint64_t value, int count) {
    return (value << count) | (value >> (64 - count));
}

}  // namespace

MyRandom::MyRandom(int32_t aSeed) : m_Value(aSeed) {
    // Reinterpreting the seed's 32 bits keeps negative seeds distinct from positive ones.
    uint64_t mix = static_cast<uint32_t>(aSeed);
    for (uint64_t& word : m_state) {
        word = splitMix64(mix);
    }
}

MyRandom MyRandom::forBoardBuild(int32_t& stageSeed, int32_t seedArgument,
                                 double secondsSinceSceneLoad) {
    if (seedArgument >= 0) {
        stageSeed = seedArgument;
    }
    if (stageSeed < 1) {
        // Whole seconds in 64 bits; a clock seed only needs to change every second, so wrapping
        // it to 32 bits after weeks of running is harmless.
        const double seconds = std::isfinite(secondsSinceSceneLoad) && secondsSinceSceneLoad > 0
                                   ? std::trunc(secondsSinceSceneLoad)
                                   : 0.0;
        const auto wholeSeconds = seconds < 1e15 ? static_cast<int64_t>(seconds) : int64_t{0};
        return MyRandom(static_cast<int32_t>(static_cast<uint32_t>(wholeSeconds * 1000)));
    }
    MyRandom random(stageSeed);
    for (int i = 0; i < kDiscardedDraws; ++i) {
        random.Next();
    }
    return random;
}

int32_t MyRandom::Next() {
    return static_cast<int32_t>(drawBelow(kNextRange));
}

int32_t MyRandom::Next(int32_t aMin, int32_t aMax) {
    if (aMax <= aMin) {
        return aMin;
    }
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(aMax) - aMin);
    return static_cast<int32_t>(aMin + static_cast<int64_t>(drawBelow(span)));
}

uint64_t MyRandom::drawBelow(uint64_t bound) {
    // Values below `threshold` would make the low residues more likely; draw again instead.
    const uint64_t threshold = (0 - bound) % bound;
    uint64_t bits = nextBits();
    while (bits < threshold) {
        bits = nextBits();
    }
    return bits % bound;
}

uint64_t MyRandom::nextBits() {
    const uint64_t result = rotateLeft(m_state[1] * 5, 7) * 9;
    const uint64_t shifted = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= shifted;
    m_state[3] = rotateLeft(m_state[3], 45);
    return result;
}

}  // namespace tovos
