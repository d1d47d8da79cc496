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

// The board's own rule for a swap that stands without a line.
bool pairsSpecials(const TovoBlock& a, const TovoBlock& b) {
    return !isFruitColor(a.color) && !isFruitColor(b.color) &&
           ((isFiringSpecial(a.special) && isFiringSpecial(b.special)) ||
            a.special == ESpecial_EatAColor || b.special == ESpecial_EatAColor);
}

// A line through the cell after the swap; fruit in a row are no line, as the board sees it.
bool lineThrough(GameLogic& board, Position p) {
    const TBlockColor color = board.GetBlockColor(p);
    return color != EColor_None && !isFruitColor(color) && board.IsHaveLine(p, false);
}

bool makesLine(GameLogic& board, Position a, Position b) {
    board.ExchangeBlock(a, b);
    const bool line = lineThrough(board, a) || lineThrough(board, b);
    board.ExchangeBlock(a, b);
    return line;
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

// The cells of the longest same-colour run through `cell` along one axis (cell included).
struct Run {
    std::array<Position, 2 * kBlockCountX + 1> cells{};
    int32_t length = 0;
};

void listRun(const GameLogic& board, Position cell, TBlockColor color, int32_t axis, Run& run) {
    run.length = 0;
    run.cells[run.length++] = cell;
    for (int32_t direction : {axis, axis + 3}) {
        Position next = GameLogic::GoTo(cell, direction, 1);
        while (run.length < static_cast<int32_t>(run.cells.size()) &&
               board.GetBlockColor(next) == color) {
            run.cells[run.length++] = next;
            next = GameLogic::GoTo(next, direction, 1);
        }
    }
}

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

void estimateCell(const GameLogic& board, Position cell, MatchEstimate& estimate) {
    const TBlockColor color = board.GetBlockColor(cell);
    if (color == EColor_None || isFruitColor(color)) {
        return;
    }
    Run run;
    int32_t axesMatched = 0;
    int32_t longest = 0;
    for (int32_t axis = 0; axis < 3; ++axis) {
        listRun(board, cell, color, axis, run);
        if (run.length < 3) {
            continue;
        }
        ++axesMatched;
        longest = std::max(longest, run.length);
        for (int32_t i = 0; i < run.length; ++i) {
            estimate.add(run.cells[i]);
        }
    }
    if (longest >= 5) {
        estimate.madeValue += kMadeColourClearer;
    } else if (axesMatched >= 2) {
        estimate.madeValue += kMadeBomb;
    } else if (longest == 4) {
        estimate.madeValue += kMadeLineClearer;
    }
}

bool isCollectGoal(const GameLogic& board, const TovoBlock& block) {
    const StageData& goal = board.CurStageData();
    for (int32_t i = 0; i < 3; ++i) {
        if (goal.CollectCount[i] <= 0 ||
            board.PlayingStageData.CollectCount[i] >= goal.CollectCount[i]) {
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

// Points for what removing the tovo at `p` does for the stage, beyond the removal itself.
int32_t removalValue(const GameLogic& board, Position p) {
    const StageData& played = board.PlayingStageData;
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
    const TovoBlock* block = board.GetBlock(p);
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
            const TovoBlock* above = board.GetBlock(p.x, y);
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
    std::optional<BotMove> choose(GameLogic& board) override {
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
    std::optional<BotMove> choose(GameLogic& board) override {
        m_moves.clear();
        listStandingSwaps(board, m_moves);
        std::optional<BotMove> best;
        int32_t bestValue = 0;
        uint32_t ties = 0;
        for (const BotMove& move : m_moves) {
            const int32_t value = greedyValue(board, move);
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

void listStandingSwaps(GameLogic& board, std::vector<BotMove>& out) {
    for (int32_t x = board.BlockXStart; x <= board.BlockXEnd; ++x) {
        for (int32_t y = board.BlockYStart; y <= board.BlockYEnd; ++y) {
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
                if (pairsSpecials(*first, *second) || makesLine(board, a, b)) {
                    out.push_back({a, d});
                }
            }
        }
    }
}

int32_t greedyValue(GameLogic& board, const BotMove& move) {
    const Position a = move.from;
    const Position b = GameLogic::GoTo(a, move.direction, 1);
    const TovoBlock* first = board.GetBlock(a);
    const TovoBlock* second = board.GetBlock(b);
    if (first == nullptr || second == nullptr) {
        return 0;
    }
    if (pairsSpecials(*first, *second)) {
        return pairingValue(board, *first, *second);
    }
    MatchEstimate estimate;
    board.ExchangeBlock(a, b);
    estimateCell(board, a, estimate);
    estimateCell(board, b, estimate);
    int32_t value = estimate.madeValue;
    for (int32_t i = 0; i < estimate.removedCount; ++i) {
        value += removalValue(board, estimate.removed[i]);
    }
    board.ExchangeBlock(a, b);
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
