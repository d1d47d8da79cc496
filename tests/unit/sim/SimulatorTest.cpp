// The simulator's library: the bots' view of the board against the board itself, the greedy
// estimate, the soak checks, and the boosters' board operations.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "app/sim/TestLevels.h"
#include "platform/core/Log.h"
#include "support/BoardTestAccess.h"
#include "tools/sim/Bots.h"
#include "tools/sim/PlayRunner.h"
#include "tools/sim/Simulator.h"

namespace tovos::sim::testing {
namespace {

// A failure to create is recorded as a non-fatal expectation and comes back as null, so a caller
// must assert the pointer before using it.
std::unique_ptr<Simulator> makeSim(const SimSetup& setup) {
    Result<std::unique_ptr<Simulator>> sim = Simulator::create(setup);
    EXPECT_TRUE(sim.ok()) << sim.error().message;
    return sim ? std::move(sim).value() : nullptr;
}

std::unique_ptr<Simulator> shippedStage(int32_t stage) {
    SimSetup setup;
    setup.stageNumber = stage;
    return makeSim(setup);
}

// The level goes through a real file and the normal create path, so a test that uses this also
// depends on levelText writing what the level reader accepts.
std::unique_ptr<Simulator> levelSim(const TestLevel& testLevel) {
    SimSetup setup;
    setup.levelFile = writeFile(testFolder() / "Level5.txt", levelText(testLevel));
    return makeSim(setup);
}

// Colours 1-3 laid out so that no line of three runs along any axis.
void paintWithoutLines(Simulator& sim, int width, int height) {
    // Going up one cell adds 2 to the sum and going right adds 1, so neighbours in a column or a
    // row differ: column 0 reads 1, 3, 2, 1 from y = 0.
    for (int32_t x = 0; x < width; ++x) {
        for (int32_t y = 0; y < height; ++y) {
            const auto color = static_cast<TBlockColor>(1 + (x + 2 * y) % 3);
            ASSERT_TRUE(sim.set({x, y}, color, ESpecial_Normal).ok());
        }
    }
    // The formula is not trusted for the slanted directions; the board's own line search decides.
    // A failed ASSERT here returns from this helper and not from the test that called it.
    ASSERT_FALSE(sim.board().IsHaveLine());
}

// Keeps the game's log lines ("Level 2 Loaded") out of the test output.
class SimulatorTest : public ::testing::Test {
  private:
    // As a member it is built before the test body and destroyed after it, so the capture covers
    // the whole test.
    ScopedLogCapture m_log;
};

TEST_F(SimulatorTest, TheStandingSwapsAreExactlyTheSwapsTheBoardKeeps) {
    const std::unique_ptr<Simulator> sim = shippedStage(2);
    ASSERT_TRUE(sim);
    // The replays further down call startStage(-1) again and need it to build this same board,
    // since the moves are listed just once.
    ASSERT_TRUE(sim->startStage(-1).ok());
    GameLogic& board = sim->board();
    // Taken before the listing, so that a swap tried on the board and not fully put back shows as
    // a difference.
    const std::string before = sim->dump();

    std::vector<BotMove> standing;
    listStandingSwaps(board, standing);
    EXPECT_EQ(sim->dump(), before) << "listing the swaps changed the board";
    ASSERT_FALSE(standing.empty());

    // Gathers neighbouring pairs that hold two blocks but are not in the list. They are the other
    // half of the claim: the list must not leave out a swap that the board would keep.
    std::vector<BotMove> others;
    for (int32_t x = board.State().BlockXStart; x <= board.State().BlockXEnd; ++x) {
        for (int32_t y = board.State().BlockYStart; y <= board.State().BlockYEnd; ++y) {
            for (int32_t d = 0; d < 3; ++d) {
                const BotMove move{{x, y}, d};
                const Position to = GameLogic::GoTo(move.from, d, 1);
                const TovoBlock* a = board.GetBlock(move.from);
                // Near the edge the step can leave the grid, so the target is checked before
                // GetBlock sees it.
                const TovoBlock* b =
                    GameLogic::CheckPosAvailable(to) ? board.GetBlock(to) : nullptr;
                if (a != nullptr && b != nullptr &&
                    std::find(standing.begin(), standing.end(), move) == standing.end()) {
                    others.push_back(move);
                }
            }
        }
    }
    // With either list empty, its loop below would pass without testing anything.
    ASSERT_FALSE(others.empty());

    // Each swipe replays on the same freshly built board: a listed swap is charged, another not.
    const auto charged = [&](const BotMove& move) {
        // EXPECT is used because an ASSERT cannot return from a lambda that gives a value. The
        // board reference from the top is still used after this restart, so the simulator has to
        // keep the same GameLogic from start to start.
        EXPECT_TRUE(sim->startStage(-1).ok());
        // Read after the restart, because the previous swipe may have spent a move.
        const int32_t movesLeft = board.State().PlayingStageData.StepLimit;
        sim->swipe(move.from, move.direction);
        // Stops as soon as the swap is kept or turned back. The move counter is the evidence: it
        // drops by one for a kept swap and stays for one turned back.
        sim->runUntilSwapDecided();
        return board.State().PlayingStageData.StepLimit == movesLeft - 1;
    };
    // Takes a spread sample instead of replaying the whole list. With 10 swaps the stride is 2 and
    // five are tried; with 3 the division gives 0, and the lower bound of 1 keeps the loop from
    // standing still.
    for (size_t i = 0; i < standing.size(); i += std::max<size_t>(1, standing.size() / 4)) {
        EXPECT_TRUE(charged(standing[i])) << standing[i].from.x << "," << standing[i].from.y;
    }
    for (size_t i = 0; i < others.size(); i += std::max<size_t>(1, others.size() / 6)) {
        EXPECT_FALSE(charged(others[i])) << others[i].from.x << "," << others[i].from.y;
    }
}

// Both bots play 20 runs on each of the three stages, so each total is out of 60. Sums over the
// stages are compared, because a single stage may be too easy or too hard to tell the bots apart.
TEST_F(SimulatorTest, GreedyWinsClearlyMoreOftenThanRandomOnTheShippedStages) {
    int32_t greedyWins = 0;
    int32_t randomWins = 0;
    for (int32_t stage : {2, 3, 4}) {
        const std::unique_ptr<Simulator> sim = shippedStage(stage);
        ASSERT_TRUE(sim);
        for (BotKind bot : {BotKind::Greedy, BotKind::Random}) {
            PlayOptions options;
            options.runs = 20;
            options.bot = bot;
            options.checkInvariants = true;
            // Any line handed to the callback fails the test, so these 120 runs also serve as a
            // soak test of the board rules.
            const Result<PlaySummary> summary =
                playStages(*sim, options, [](const std::string& line) { ADD_FAILURE() << line; });
            ASSERT_TRUE(summary.ok()) << summary.error().message;
            (bot == BotKind::Greedy ? greedyWins : randomWins) += summary.value().wins;
        }
    }
    // The two bounds cover each other's gaps. The ratio alone would accept 0 wins against 0, where
    // the margin asks for 10. Above 10 random wins the ratio is the stricter one: 15 random wins
    // need 30 greedy ones, not 25.
    EXPECT_GE(greedyWins, 2 * randomWins);
    EXPECT_GE(greedyWins, randomWins + 10);
}

TEST_F(SimulatorTest, GreedyPrefersBiggerMatchesAndTheTarget) {
    TestLevel testLevel = fullBoard(6, 6);
    testLevel.target = 0;  // clear the jelly
    for (int y : {3, 4, 5}) {
        // Or-ing the bit in keeps what the cell already holds. The three cells are (4,3), (4,4)
        // and (4,5), exactly those the jelly swap will line up.
        testLevel.rows[y][4] |= 2;
    }
    const std::unique_ptr<Simulator> sim = levelSim(testLevel);
    ASSERT_TRUE(sim);
    ASSERT_TRUE(sim->startStage(-1).ok());
    paintWithoutLines(*sim, 6, 6);
    GameLogic& board = sim->board();

    // Swapping (1,2) with (2,2) makes five of colour 4 in column 1; swapping (0,3) with (0,2)
    // a plain line of three in column 0; swapping (4,3) with (5,3) a line of three on jelly in
    // column 4, in the same rows.
    const auto paint = [&](std::initializer_list<Position> cells, TBlockColor color) {
        for (Position p : cells) {
            ASSERT_TRUE(sim->set(p, color, ESpecial_Normal).ok());
        }
    };
    // Column 1 has yellow at heights 0, 1, 3 and 4 with a gap at 2, and the yellow at (2,2) fills
    // that gap when swapped in.
    paint({{1, 0}, {1, 1}, {1, 3}, {1, 4}, {2, 2}}, EColor_Yellow);
    // The plain line and the jelly line share their colour, their length and the heights 3 to 5,
    // so that the jelly is the difference meant to decide between them.
    paint({{0, 2}, {0, 4}, {0, 5}, {4, 4}, {4, 5}, {5, 3}}, EColor_Red);
    ASSERT_FALSE(board.IsHaveLine());

    const auto move = [](Position a, Position b) {
        return BotMove{a, GameLogic::DirectionBetween(a, b)};
    };
    const BotMove five = move({1, 2}, {2, 2});
    const BotMove plain = move({0, 3}, {0, 2});
    const BotMove jelly = move({4, 3}, {5, 3});
    // Stores each swap as an unordered pair of cells, the smaller number first, because the same
    // swap can be named from either end. It lists afresh on each call, since painting changes
    // which swaps stand.
    const auto standingNow = [&] {
        std::vector<BotMove> standing;
        listStandingSwaps(board, standing);
        std::set<std::pair<int, int>> pairs;
        for (const BotMove& m : standing) {
            const Position to = GameLogic::GoTo(m.from, m.direction, 1);
            const int a = m.from.ToInt();
            const int b = to.ToInt();
            pairs.insert({std::min(a, b), std::max(a, b)});
        }
        return pairs;
    };
    // Must order the two cells just as standingNow does, or the lookups would miss swaps that are
    // there.
    const auto key = [](const BotMove& m) {
        const int a = m.from.ToInt();
        const int b = GameLogic::GoTo(m.from, m.direction, 1).ToInt();
        return std::pair<int, int>{std::min(a, b), std::max(a, b)};
    };
    std::set<std::pair<int, int>> standing = standingNow();
    // The values are compared only after the board is known to offer these swaps; an estimate for
    // a swap that makes no line would prove nothing.
    ASSERT_TRUE(standing.count(key(five)));
    ASSERT_TRUE(standing.count(key(plain)));
    ASSERT_TRUE(standing.count(key(jelly)));
    EXPECT_GT(greedyValue(board, five), greedyValue(board, plain));

    // Without the five, the line on jelly helps more than the plain one, and the bot takes it.
    paint({{1, 1}}, EColor_Purple);
    // Both cells have to change. With (1,1) alone repainted, a yellow block moved to (1,2) would
    // still line up with (1,3) and (1,4).
    paint({{1, 3}}, EColor_Green);
    ASSERT_FALSE(board.IsHaveLine());
    standing = standingNow();
    ASSERT_FALSE(standing.count(key(five)));
    EXPECT_GT(greedyValue(board, jelly), greedyValue(board, plain));
    const std::unique_ptr<MoveChooser> bot = makeBot(BotKind::Greedy, 1);
    const std::optional<BotMove> chosen = bot->choose(board);
    ASSERT_TRUE(chosen.has_value());
    // Compared as a pair of cells, so the bot may name the swap from either end.
    EXPECT_EQ(key(*chosen), key(jelly));
}

TEST_F(SimulatorTest, FruitBroughtInARowMakeNoLineForTheBots) {
    const std::unique_ptr<Simulator> sim = levelSim(fullBoard(6, 6));
    ASSERT_TRUE(sim);
    ASSERT_TRUE(sim->startStage(-1).ok());
    paintWithoutLines(*sim, 6, 6);
    // Two fruit stand in column 2 at heights 0 and 1, and the third waits beside the cell above
    // them. With an ordinary colour this swap would make a line of three.
    for (Position p : {Position(2, 0), Position(2, 1), Position(3, 2)}) {
        ASSERT_TRUE(sim->set(p, EColor_Nut1, ESpecial_Normal).ok());
    }
    // Swapping (2,2) with (3,2) would stand three fruit in column 2.
    const BotMove fruitRow{{2, 2}, GameLogic::DirectionBetween({2, 2}, {3, 2})};
    std::vector<BotMove> standing;
    listStandingSwaps(sim->board(), standing);
    for (const BotMove& m : standing) {
        const Position to = GameLogic::GoTo(m.from, m.direction, 1);
        // Rules the swap out whichever of its two ends the list starts from.
        EXPECT_FALSE((m.from == Position(2, 2) && to == Position(3, 2)) ||
                     (m.from == Position(3, 2) && to == Position(2, 2)));
    }
    // The second half asks the board itself: the same swap is swiped, and an unchanged move count
    // shows that it was turned back.
    const int32_t movesLeft = sim->board().State().PlayingStageData.StepLimit;
    sim->swipe(fruitRow.from, fruitRow.direction);
    sim->runUntilSwapDecided();
    EXPECT_EQ(sim->board().State().PlayingStageData.StepLimit, movesLeft)
        << "the board kept the swap";
}

TEST_F(SimulatorTest, TheSoakCheckFindsABrokenBoard) {
    const std::unique_ptr<Simulator> sim = levelSim(fullBoard(5, 5));
    ASSERT_TRUE(sim);
    ASSERT_TRUE(sim->startStage(-1).ok());
    GameLogic& board = sim->board();
    // The untouched board must pass first, so that each finding below comes from the damage done
    // just before it.
    EXPECT_EQ(checkBoardInvariants(board, true), "");

    // The block is taken off the free list and put nowhere, which upsets the count of 100 that the
    // check expects.
    TovoBlock* stray = board.State().m_tovoBlockFreeList.back();
    BoardTestAccess::state(board).m_tovoBlockFreeList.pop_back();
    EXPECT_NE(checkBoardInvariants(board, true).find("in the pool, not 100"), std::string::npos);
    // The level is 5 by 5, so this cell lies outside it. The block now has a place again, but a
    // wrong one.
    BoardTestAccess::state(board).m_blocks[7][7] = stray;
    EXPECT_NE(checkBoardInvariants(board, true).find("a cell the stage does not have"),
              std::string::npos);
    // Each kind of damage is undone before the next, so that an earlier finding cannot hide the
    // one being looked for.
    BoardTestAccess::state(board).m_blocks[7][7] = nullptr;
    BoardTestAccess::state(board).m_tovoBlockFreeList.push_back(stray);

    // The counter now claims a falling block while the board is at rest.
    BoardTestAccess::state(board).m_counts.DropingBlockCount = 1;
    EXPECT_NE(checkBoardInvariants(board, true).find("1 falls"), std::string::npos);
    BoardTestAccess::state(board).m_counts.DropingBlockCount = 0;

    TovoBlock& repainted = *board.GetBlock(3, 3);
    const TBlockColor kept = repainted.color;
    // The new colour must differ from the old one, or nothing would be broken: red becomes blue
    // and any other colour becomes red.
    repainted.color = kept == EColor_Red ? EColor_Blue : EColor_Red;  // behind the board's back
    EXPECT_NE(checkBoardInvariants(board, true).find("line colour kept for 3 3"),
              std::string::npos);
    repainted.color = kept;

    // These go through the simulator's own set and not behind the board's back, so the finding
    // wanted is the standing line and not a stale line colour.
    for (int32_t y = 0; y < 3; ++y) {
        ASSERT_TRUE(sim->set({2, y}, EColor_Orange, std::nullopt).ok());
    }
    EXPECT_NE(checkBoardInvariants(board, true).find("line left standing"), std::string::npos);
    // The same board passes with false, which shows that the flag decides whether a standing line
    // counts as a fault.
    EXPECT_EQ(checkBoardInvariants(board, false), "");
}

TEST_F(SimulatorTest, RunSeedsFollowTheSeedArgument) {
    struct Case {
        int32_t seed, stageSeed, index, expected;
    };
    // With -1 the first run hands on -1 itself and later runs count up from the stage's seed, 404
    // + 3 = 407. With 0 or more the stage's seed is ignored and the index is added to the
    // argument: 10 + 2 = 12, and 0 + 1 = 1 although the stage has 5.
    for (const Case c : {Case{-1, 404, 0, -1}, Case{-1, 404, 3, 407}, Case{10, 404, 0, 10},
                         Case{10, 404, 2, 12}, Case{-1, 0, 1, 1}, Case{0, 5, 1, 1}}) {
        EXPECT_EQ(runSeed(c.seed, c.stageSeed, c.index), c.expected)
            << c.seed << " " << c.stageSeed << " " << c.index;
    }
}

TEST_F(SimulatorTest, TheHammerRemovesWithoutChargingAMove) {
    const std::unique_ptr<Simulator> sim = levelSim(fullBoard(6, 6));
    ASSERT_TRUE(sim);
    ASSERT_TRUE(sim->startStage(-1).ok());
    GameLogic& board = sim->board();
    // The cell lies outside the 6 by 6 level, so the item must be refused.
    EXPECT_FALSE(sim->useItem(PurchasedItem::ItemInGame_Hammer, {7, 7}).ok());
    ASSERT_TRUE(sim->useItem(PurchasedItem::ItemInGame_Hammer, {2, 3}).ok());
    ASSERT_NE(board.GetBlock(2, 3), nullptr);
    // Straight after the call the block is still in its cell, marked as being eaten. It goes only
    // as the board runs on, which is why settle follows before the move count is checked.
    EXPECT_TRUE(board.GetBlock(2, 3)->IsEating());
    ASSERT_TRUE(sim->settle().ok());
    EXPECT_EQ(board.State().PlayingStageData.StepLimit, 10);
    EXPECT_EQ(board.GetGameFlow(), EGameState_Playing);
    // Play-on needs a lost stage.
    EXPECT_FALSE(sim->useItem(PurchasedItem::ItemAfterGame_PlusTime, {}).ok());
}

TEST_F(SimulatorTest, PlayOnTimeLeavesFifteenSeconds) {
    TestLevel testLevel = fullBoard(5, 5);
    // With no move limit and a limit of 2 seconds, running out of time is what ends this stage.
    testLevel.stepLimit = 0;
    testLevel.timeLimit = 2;
    const std::unique_ptr<Simulator> sim = levelSim(testLevel);
    ASSERT_TRUE(sim);
    ASSERT_TRUE(sim->startStage(-1).ok());
    sim->wait(2500);
    ASSERT_TRUE(sim->settle().ok());
    ASSERT_EQ(sim->board().GetGameFlow(), EGameState_End);
    // An item meant for play is refused once the stage has ended, the mirror of the hammer test,
    // where the play-on item is refused during play.
    EXPECT_FALSE(sim->useItem(PurchasedItem::ItemInGame_Resort, {}).ok());
    ASSERT_TRUE(sim->useItem(PurchasedItem::ItemAfterGame_PlusTime, {}).ok());
    EXPECT_EQ(sim->board().GetGameFlow(), EGameState_Playing);
    // The wait ran half a second past the limit. The margin of 0.05 is small enough to show it if
    // that overrun were taken off the 15 seconds.
    EXPECT_NEAR(sim->board().GetTimeRemain(), 15.0f, 0.05f);
    EXPECT_EQ(sim->verdict(), StageVerdict::Undecided);
}

// A stage played again on the same simulator plays exactly as on a fresh one, although the frames
// of the first run left the host part way into a fixed step. Stage 3, seed 3, once ended with
// another score the second time.
TEST_F(SimulatorTest, ASeedPlayedTwiceOnOneSimulatorEndsTheSame) {
    for (int32_t stage : {3, 5}) {
        // Made once per stage and kept for all ten seeds, so just the first play meets a fresh
        // simulator; the rest start from whatever the play before left behind.
        const std::unique_ptr<Simulator> sim = shippedStage(stage);
        ASSERT_TRUE(sim);
        for (int32_t seed = 1; seed <= 10; ++seed) {
            std::string dumps[2];
            for (std::string& dump : dumps) {
                PlayOptions options;
                options.seed = seed;
                const Result<PlaySummary> summary = playStages(
                    *sim, options, [](const std::string& line) { ADD_FAILURE() << line; });
                ASSERT_TRUE(summary.ok()) << summary.error().message;
                // The full dump is compared, not just the score, and it must be taken here, before
                // the next play rebuilds the board.
                dump = sim->dump();
            }
            EXPECT_EQ(dumps[0], dumps[1]) << "stage " << stage << " seed " << seed;
        }
    }
}

}  // namespace
}  // namespace tovos::sim::testing
