#pragma once
// Playtest bots: they look at the board and pick the next swipe. The random bot picks any swap
// that would stand; the greedy bot picks the one it expects to help most (target progress,
// specials made or fired, then points). Each bot has its own seeded generator, never the
// board's, so watching the board does not change how it plays.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "stage/Position.h"

namespace tovos {
class GameLogic;
class LineColors;
}  // namespace tovos

namespace tovos::sim {

// A swipe from `from` toward its neighbour in `direction` (0-5).
struct BotMove {
    Position from;
    int32_t direction = 0;

    friend bool operator==(const BotMove&, const BotMove&) = default;
};

enum class BotKind { Random, Greedy };

// Parses "random" or "greedy".
std::optional<BotKind> botKindByName(std::string_view name);

// A small generator of our own (splitmix64): the same seed gives the same play everywhere.
class BotRandom {
  public:
    explicit BotRandom(uint64_t seed) : m_state(seed) {}
    uint64_t next();
    // Uniform enough for choosing among a few hundred moves: 0 .. bound - 1, bound > 0.
    uint32_t below(uint32_t bound) { return static_cast<uint32_t>(next() % bound); }

  private:
    uint64_t m_state;
};

// Appends every swap of two neighbouring tovos at rest that the board would let stand now (it
// makes a line, or pairs specials), once per pair of cells, in scan order. Asks the board's own
// rules of a copy of its grid; the board is never changed.
void listStandingSwaps(const GameLogic& board, std::vector<BotMove>& out);
// The same, with the board's line colours already at hand (the board keeps them in State()).
void listStandingSwaps(const GameLogic& board, const LineColors& colors, std::vector<BotMove>& out);

class MoveChooser {
  public:
    virtual ~MoveChooser() = default;
    // The next swipe, or nullopt when no swap would stand.
    virtual std::optional<BotMove> choose(const GameLogic& board) = 0;
};

std::unique_ptr<MoveChooser> makeBot(BotKind kind, uint64_t seed);

// The greedy bot's estimate of a swap that stands (higher is better); exposed for tests.
int32_t greedyValue(const GameLogic& board, const BotMove& move);
int32_t greedyValue(const GameLogic& board, const LineColors& colors, const BotMove& move);

}  // namespace tovos::sim
