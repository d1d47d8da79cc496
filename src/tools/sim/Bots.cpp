// The playtest bots: the list of swaps that stand, the random pick and the greedy estimate.
//
//   swaps     listStandingSwaps and the pairing and line tests it uses
//   greedy    greedyValue: what a swap removes, makes and fires, weighed by the stage target
//   bots      RandomBot, GreedyBot, makeBot

#include "tools/sim/Bots.h"

#include <array>
#include <utility>

#include "board/GameLogic.h"
#include "stage/GridFlag.h"

namespace tovos::sim {

namespace {

bool isAtRest(const TovoBlock* block) {
    return block != nullptr && block->SelectAble();
}

// ---------------------------------------------------------------- greedy estimate

// Weights of the greedy bot. Target progress counts most, then specials, then plain points;
// a lower move is slightly preferred, since what falls into it may match again.
constexpr int32_t kPerRemovedTovo = 10;
constexpr int32_t kMadeLineClearer = 100;
constexpr int32_t kMadeBomb = 160;
constexpr int32_t kMadeColourClearer = 300;
constexpr int32_t kFiredSpecial = 40;
constexpr int32_t kPairBase = 200;
constexpr int32_t kJellyTarget = 150;
constexpr int32_t kJellyOther = 15;
constexpr int32_t kCageHit = 20;
constexpr int32_t kObstacleHit = 15;
constexpr int32_t kFruitFreed = 400;
constexpr int32_t kCollectGoal = 70;
constexpr int32_t kPerRowDown = 2;

// What the lines through the cells of a swap remove, and the special each cell's match makes.
struct MatchEstimate {
    std::array<Position, 6 * kBlockCountX + 2> removed{};
    int32_t removedCount = 0;
    int32_t madeValue = 0;

    void add(Position p) {
        for (int32_t i = 0; i < removedCount; ++i) {
            if (removed[i] == p) {
                return;
            }
        }
        if (removedCount < static_cast<int32_t>(removed.size())) {
            removed[removedCount++] = p;
        }
    }
};

// The board's grid with the tovos of two cells swapped, imagined: nothing is copied or changed.
class SwappedGrid {
  public:
    SwappedGrid(const BlockGrid& grid, Position a, Position b) : m_grid(grid), m_a(a), m_b(b) {}
    const TovoBlock* at(Position p) const {
        const Position from = p == m_a ? m_b : p == m_b ? m_a : p;
        return m_grid[from.x][from.y];
    }

  private:
    const BlockGrid& m_grid;
    Position m_a;
    Position m_b;
};

// The match the swapped colours have through `cell`, as the board would remove it.
void estimateCell(const LineColors& swapped, Position cell, MatchEstimate& estimate) {
    const TBlockColor color = swapped.at(cell);
    if (color == EColor_None || isFruitColor(color)) {
        return;
    }
    std::array<Position, kMaxRunCells> run{};
    int32_t matchSize = 1;
    int32_t longest = 1;
    for (int32_t axis = 0; axis < 3; ++axis) {
        const int32_t length = ListRun(swapped, cell, color, axis, run);
        longest = std::max(longest, length);
        if (length < 3) {
            continue;
        }
        matchSize += length - 1;
        for (int32_t i = 0; i < length; ++i) {
            estimate.add(run[i]);
        }
    }
    if (longest < 3) {
        return;
    }
    // The axis of the move does not change the worth of a line clearer.
    switch (SpecialEarnedBy(longest, matchSize, EDir_Up).special) {
        case ESpecial_EatAColor:
            estimate.madeValue += kMadeColourClearer;
            break;
        case ESpecial_Bomb:
            estimate.madeValue += kMadeBomb;
            break;
        case ESpecial_Normal:
            break;
        default:
            estimate.madeValue += kMadeLineClearer;
            break;
    }
}

bool isCollectGoal(const GameLogic& board, const TovoBlock& block) {
    const StageData& goal = board.CurStageData();
    for (int32_t i = 0; i < 3; ++i) {
        if (goal.CollectCount[i] <= 0 ||
            board.State().PlayingStageData.CollectCount[i] >= goal.CollectCount[i]) {
            continue;
        }
        const bool colourMatches =
            goal.CollectColors[i] == EColor_None || goal.CollectColors[i] == block.color;
        const bool specialMatches =
            goal.CollectSpecial[i] == ESpecial_Normal || goal.CollectSpecial[i] == block.special;
        if (colourMatches && specialMatches) {
            return true;
        }
    }
    return false;
}

// Points for what removing the tovo at `p` does for the stage, beyond the removal itself, on
// the grid after the swap.
int32_t removalValue(const GameLogic& board, const SwappedGrid& swapped, Position p) {
    const StageData& played = board.State().PlayingStageData;
    const GameTarget target = board.CurStageData().Target;
    int32_t value = kPerRemovedTovo + kPerRowDown * p.y;
    if (played.CheckFlag(p.x, p.y, GridFlag::Jelly | GridFlag::JellyDouble)) {
        value += target == GameTarget::ClearJelly ? kJellyTarget : kJellyOther;
    }
    if (played.CheckFlag(p.x, p.y, GridFlag::Cage)) {
        value += kCageHit;
    }
    for (int32_t d = 0; d < 6; ++d) {
        const Position n = GameLogic::GoTo(p, d, 1);
        if (GameLogic::CheckPosAvailable(n) &&
            played.CheckFlag(n.x, n.y, GridFlag::Stone | GridFlag::AnyIron | GridFlag::Chocolate)) {
            value += kObstacleHit;
        }
    }
    const TovoBlock* block = swapped.at(p);
    if (block != nullptr) {
        if (isFiringSpecial(block->special)) {
            value += kFiredSpecial;
        }
        if (target == GameTarget::Collect && isCollectGoal(board, *block)) {
            value += kCollectGoal;
        }
    }
    if (target == GameTarget::BringFruitDown) {
        // A fruit above the removed tovo falls toward its exit.
        for (int32_t y = p.y - 1; y >= 0; --y) {
            const TovoBlock* above = swapped.at({p.x, y});
            if (above != nullptr && isFruitColor(above->color)) {
                value += kFruitFreed;
                break;
            }
        }
    }
    return value;
}

int32_t pairingValue(const GameLogic& board, const TovoBlock& a, const TovoBlock& b) {
    int32_t value = kPairBase;
    for (const TovoBlock* block : {&a, &b}) {
        if (block->special == ESpecial_EatAColor) {
            value += kMadeColourClearer;
        } else if (isFiringSpecial(block->special)) {
            value += kFiredSpecial * 2;
        }
    }
    (void)board;
    return value;
}

// ---------------------------------------------------------------- bots

class RandomBot final : public MoveChooser {
  public:
    explicit RandomBot(uint64_t seed) : m_random(seed) {}
    std::optional<BotMove> choose(const GameLogic& board) override {
        m_moves.clear();
        listStandingSwaps(board, m_moves);
        if (m_moves.empty()) {
            return std::nullopt;
        }
        return m_moves[m_random.below(static_cast<uint32_t>(m_moves.size()))];
    }

  private:
    BotRandom m_random;
    std::vector<BotMove> m_moves;
};

class GreedyBot final : public MoveChooser {
  public:
    explicit GreedyBot(uint64_t seed) : m_random(seed) {}
    std::optional<BotMove> choose(const GameLogic& board) override {
        m_moves.clear();
        const LineColors& colors = board.State().m_lineColors;
        listStandingSwaps(board, colors, m_moves);
        std::optional<BotMove> best;
        int32_t bestValue = 0;
        uint32_t ties = 0;
        for (const BotMove& move : m_moves) {
            const int32_t value = greedyValue(board, colors, move);
            if (!best || value > bestValue) {
                best = move;
                bestValue = value;
                ties = 1;
            } else if (value == bestValue && m_random.below(++ties) == 0) {
                best = move;  // an even pick among equally good swaps
            }
        }
        return best;
    }

  private:
    BotRandom m_random;
    std::vector<BotMove> m_moves;
};

}  // namespace

std::optional<BotKind> botKindByName(std::string_view name) {
    if (name == "random") {
        return BotKind::Random;
    }
    if (name == "greedy") {
        return BotKind::Greedy;
    }
    return std::nullopt;
}

uint64_t BotRandom::next() {
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void listStandingSwaps(const GameLogic& board, std::vector<BotMove>& out) {
    listStandingSwaps(board, board.State().m_lineColors, out);
}

void listStandingSwaps(const GameLogic& board, const LineColors& colors,
                       std::vector<BotMove>& out) {
    for (int32_t x = board.State().BlockXStart; x <= board.State().BlockXEnd; ++x) {
        for (int32_t y = board.State().BlockYStart; y <= board.State().BlockYEnd; ++y) {
            const Position a(x, y);
            const TovoBlock* first = board.GetBlock(a);
            if (!isAtRest(first)) {
                continue;
            }
            // Directions 0-2 reach every neighbouring pair once; 3-5 are the same pairs.
            for (int32_t d = 0; d < 3; ++d) {
                const Position b = GameLogic::GoTo(a, d, 1);
                if (!GameLogic::CheckPosAvailable(b)) {
                    continue;
                }
                const TovoBlock* second = board.GetBlock(b);
                if (!isAtRest(second)) {
                    continue;
                }
                if (PairsSpecials(*first, *second) || SwapMakesLine(colors, a, b)) {
                    out.push_back({a, d});
                }
            }
        }
    }
}

int32_t greedyValue(const GameLogic& board, const BotMove& move) {
    return greedyValue(board, board.State().m_lineColors, move);
}

int32_t greedyValue(const GameLogic& board, const LineColors& colors, const BotMove& move) {
    const Position a = move.from;
    const Position b = GameLogic::GoTo(a, move.direction, 1);
    const TovoBlock* first = board.GetBlock(a);
    const TovoBlock* second = board.GetBlock(b);
    if (first == nullptr || second == nullptr) {
        return 0;
    }
    if (PairsSpecials(*first, *second)) {
        return pairingValue(board, *first, *second);
    }
    // The swap is tried on a copy of the line colours; the board is never changed.
    LineColors swappedColors = colors;
    swappedColors.swap(a, b);
    MatchEstimate estimate;
    estimateCell(swappedColors, a, estimate);
    estimateCell(swappedColors, b, estimate);
    const SwappedGrid swapped(board.State().m_blocks, a, b);
    int32_t value = estimate.madeValue;
    for (int32_t i = 0; i < estimate.removedCount; ++i) {
        value += removalValue(board, swapped, estimate.removed[i]);
    }
    // A fruit moved down by the swap itself is progress too.
    if (board.CurStageData().Target == GameTarget::BringFruitDown) {
        if (isFruitColor(first->color) && b.y > a.y) {
            value += kFruitFreed;
        }
        if (isFruitColor(second->color) && a.y > b.y) {
            value += kFruitFreed;
        }
    }
    return value;
}

std::unique_ptr<MoveChooser> makeBot(BotKind kind, uint64_t seed) {
    if (kind == BotKind::Random) {
        return std::make_unique<RandomBot>(seed);
    }
    return std::make_unique<GreedyBot>(seed);
}

}  // namespace tovos::sim
