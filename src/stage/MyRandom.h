#pragma once
// The board's one seeded random source. The same seed gives the same sequence on every platform
// and standard library: the generator (xoshiro256**, seeded through splitmix64) and the bounded
// draw are our own, so nothing depends on std distributions.

#include <array>
#include <cstdint>
#include <span>
#include <utility>

namespace tovos {

class MyRandom {
  public:
    // Values of Next() are 0 .. kNextRange - 1.
    static constexpr int32_t kNextRange = 10000;
    // Draws thrown away after seeding from a stage's own seed.
    static constexpr int kDiscardedDraws = 6;

    explicit MyRandom(int32_t aSeed);

    // The generator for a board build. A seed argument of 0 or more replaces `stageSeed` (the
    // playing copy's Seed; -1 keeps it). A stage seed below 1 falls back to the clock: whole
    // seconds since the scene was loaded, times 1000, with no draws discarded. Otherwise the
    // generator starts from the stage seed and its first six draws are thrown away.
    static MyRandom forBoardBuild(int32_t& stageSeed, int32_t seedArgument,
                                  double secondsSinceSceneLoad);

    // Uniform in 0 .. 9999.
    int32_t Next();
    // Uniform in [aMin, aMax); aMin when the range is empty (and no draw is used).
    int32_t Next(int32_t aMin, int32_t aMax);
    // The same draw as Next(aMin, aMax).
    int32_t Range(int32_t aMin, int32_t aMax) { return Next(aMin, aMax); }

    // Permutes items in place: for i = 1 .. n-1 swaps item i with item Next(0, i). Every item
    // leaves its place (one single cycle); one item or none stays as it is.
    template <class T>
    void shuffleAsOneCycle(std::span<T> items) {
        for (size_t i = 1; i < items.size(); ++i) {
            const auto j = static_cast<size_t>(Next(0, static_cast<int32_t>(i)));
            std::swap(items[i], items[j]);
        }
    }

    int32_t seed() const { return m_Value; }

  private:
    // Uniform in [0, bound) by rejection, so no value is favoured; bound > 0.
    uint64_t drawBelow(uint64_t bound);
    uint64_t nextBits();

    int32_t m_Value;
    std::array<uint64_t, 4> m_state{};
};

}  // namespace tovos
