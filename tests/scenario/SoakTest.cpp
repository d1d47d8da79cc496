// Plays many stages of every target to their end with a simple move chooser, and checks the
// board's invariants on every frame and on every still board.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SpecialsFixture.h"
#include "platform/core/TextJoin.h"

namespace tovos::testing {
namespace {

// In the table one of the two limits is 0, and playStage takes a time limit above 0 as the sign of
// a timed stage.
struct SoakStage {
    const char* name;
    const char* layout;
    GameTarget target;
    int32_t stepLimit;
    int32_t timeLimit;
};

// Birth cells on top; jelly, stone, iron, cages, chocolate and fruit exits where the target
// needs them.
const SoakStage kStages[] = {
    {"jelly",
     "ob ob ob ob ob ob ob / oj oJ oj oj oJ oj oj / o oc oj s oj oc o / "
     "oj oj x oj x oj oj / o i1 o o o i o / oJ oj oj oJ oj oj oJ / o o o o o o o",
     GameTarget::ClearJelly, 18, 0},
    {"fruit",
     "ob ob ob ob ob ob / o o o o o o / o oc o o oc o / o o x o o o / "
     "o o o o o o / of of of of of of",
     GameTarget::BringFruitDown, 20, 0},
    {"score",
     "ob ob ob ob ob ob ob ob ob / o o o o o o o o o / o o s o o o s o o / "
     "o o o o o o o o o / o o o oc oc oc o o o / o o o o o o o o o / "
     "o o o o o o o o o / o o o o o o o o o",
     GameTarget::GetScore, 15, 0},
    {"collect",
     "ob ob ob ob ob ob ob / o o o o o o o / o o x o x o o / o o o o o o o / "
     "o o o o o o o / o o o o o o o",
     GameTarget::Collect, 18, 0},
    {"timed",
     "ob ob ob ob ob ob / o o o o o o / o oJ oJ oJ oJ o / o o o o o o / "
     "o o o o o o",
     GameTarget::GetScore, 0, 35},
};

// playStage drives a game: runToRest steps the frames and runs checkFrame after each, checkStill
// looks at the resting board, and possibleMoves supplies the swap to play. A failed ASSERT only
// leaves the helper it stands in, so callers ask HasFatalFailure after each helper that can fail
// and return themselves.
class SoakTest : public SpecialsFixture {
  protected:
    // Holds a direction rather than a target cell because that is what swipe takes.
    struct Move {
        Position from;
        TDirection dir;
    };

    // Every swap that stands: it makes a line of a plain colour, or it pairs specials.
    std::vector<Move> possibleMoves() {
        std::vector<Move> moves;
        for (int32_t x = 0; x < 9; ++x) {
            for (int32_t y = 0; y < 9; ++y) {
                // Six directions, as the cells are hexagons. A swap is met from both of its cells,
                // so it is listed once from each end.
                for (int32_t d = 0; d < 6; ++d) {
                    const Position from(x, y);
                    const Position to = GameLogic::GoTo(from, d, 1);
                    // The range check has to come first, since stands reads the target cell and a
                    // step from the edge can leave the board.
                    if (!GameLogic::CheckPosAvailable(to) || !stands(from, to)) {
                        continue;
                    }
                    moves.push_back({from, static_cast<TDirection>(d)});
                }
            }
        }
        return moves;
    }

    // Tries the swap on the real board and takes it back, so it may only be called while the board
    // rests.
    bool stands(Position from, Position to) {
        TovoBlock* a = at(from.x, from.y);
        TovoBlock* b = at(to.x, to.y);
        if (a == nullptr || b == nullptr || !a->SelectAble() || !b->SelectAble()) {
            return false;
        }
        // Relies on the enum order: the line clearers, the bomb and the colour clearer lie between
        // these two values.
        const auto firing = [](const TovoBlock* t) {
            return t->special >= ESpecial_EatLineDir0 && t->special <= ESpecial_EatAColor;
        };
        // Colours above cyan are fruit. A fruit next to a special tovo is no pairing and must make
        // a line like any other swap.
        const bool fruit = a->color > EColor_Cyan || b->color > EColor_Cyan;
        // A colour clearer works with a plain partner too; the other specials need a special on
        // both sides.
        if (!fruit && ((firing(a) && firing(b)) || a->special == ESpecial_EatAColor ||
                       b->special == ESpecial_EatAColor)) {
            return true;
        }
        board().ExchangeBlock(from, to);
        // The colours are read after the exchange, so each cell is judged by the tovo now in it.
        // The colour test keeps a row of fruit from counting as a line, and a line at either end
        // is enough.
        const bool line =
            (board().GetBlockColor(from) <= EColor_Cyan && board().IsHaveLine(from, false)) ||
            (board().GetBlockColor(to) <= EColor_Cyan && board().IsHaveLine(to, false));
        // The same exchange again puts both tovos back. It must run whatever the answer, which is
        // why the result is held first.
        board().ExchangeBlock(from, to);
        return line;
    }

    // Invariants that hold on every frame.
    void checkFrame(const std::string& where) {
        int onBoard = 0;
        int eatingTovos = 0;
        int fallingTovos = 0;
        for (int32_t x = 0; x < 9; ++x) {
            for (int32_t y = 0; y < 9; ++y) {
                const TovoBlock* block = at(x, y);
                if (block == nullptr) {
                    continue;
                }
                ++onBoard;
                eatingTovos += block->IsEating() ? 1 : 0;
                fallingTovos += block->IsDroping() ? 1 : 0;
                // A zero in the grid data marks a cell that is not part of the stage.
                ASSERT_NE(board().State().PlayingStageData.GridData[x][y], 0)
                    << where << ": a tovo outside the stage at " << x << "," << y;
            }
        }
        // Between frames a record is either in a cell or free. One held in two cells makes the sum
        // too large, one held nowhere makes it too small.
        ASSERT_EQ(onBoard + board().FreeTovoCount(), GameLogic::kPoolSize)
            << where << ": tovo records lost or doubled";
        ASSERT_EQ(board().State().m_counts.EatingBlockCount, eatingTovos) << where << "\n"
                                                                          << render();
        ASSERT_EQ(board().State().m_counts.DropingBlockCount, fallingTovos)
            << where << " flow " << board().GetGameFlow() << "\n"
            << render();
    }

    // Text for the failure message of runToRest: the state number of each tovo and, for a falling
    // one, where it came from, its offset and how long it has been falling.
    std::string states() {
        std::string out;
        for (int32_t y = 0; y < 9; ++y) {
            for (int32_t x = 0; x < 9; ++x) {
                const TovoBlock* b = at(x, y);
                out += b == nullptr ? "." : std::to_string(static_cast<int>(b->CurState));
                if (b != nullptr && b->IsDroping()) {
                    out += platform::joinText(
                        "(", std::to_string(b->droppingFrom.x), ",",
                        std::to_string(b->droppingFrom.y), " ", std::to_string(b->y_move), " ",
                        std::to_string(GameLogic::Now() - b->DropingStartTime), ")");
                }
                out += " ";
            }
            out += "\n";
        }
        return out;
    }

    // The delayed cells are asked for as well, because both counters can be zero while a cell
    // still waits for its turn.
    bool still() {
        return board().State().m_counts.DropingBlockCount == 0 &&
               board().State().m_counts.EatingBlockCount == 0 &&
               board().State().timerMoveBlock.GetState() != ERunning &&
               board().State().m_delayProcessGrid.empty();
    }

    // Invariants of a board at rest in play.
    void checkStill(const std::string& where) {
        for (int32_t x = 0; x < 9; ++x) {
            for (int32_t y = 0; y < 9; ++y) {
                const TovoBlock* block = at(x, y);
                ASSERT_TRUE(block == nullptr || !block->IsDroping())
                    << where << ": a falling tovo on a still board at " << x << "," << y;
            }
        }
        // A line on a resting board would be one that the removal after a fall missed.
        ASSERT_FALSE(board().IsHaveLine_2()) << where << ": a ready-made line\n" << render();
    }

    // Runs frames until a swap could start or the stage is over, checking every frame.
    void runToRest(const std::string& where, double maxSeconds) {
        // 60 frames to the second, so a limit of 60.0 allows 3600 frames.
        const int frames = static_cast<int>(maxSeconds * 60);
        for (int i = 0; i < frames; ++i) {
            // Asked before a frame is run, so a board already at rest costs none. The flow alone
            // is not enough, as tovos may still be moving when the game ends.
            if ((board().GetGameFlow() == EGameState_End || board().IsMoveAble()) && still()) {
                return;
            }
            runFrames(1);
            checkFrame(where);
            if (HasFatalFailure()) {
                return;
            }
        }
        FAIL() << where << ": the board never came to rest, flow " << board().GetGameFlow()
               << " eating " << board().State().m_counts.EatingBlockCount << " dropping "
               << board().State().m_counts.DropingBlockCount << " delayed "
               << board().State().m_delayProcessGrid.size() << " moves left "
               << board().State().PlayingStageData.StepLimit << "\n"
               << render() << states();
    }

    // Adds to movesPlayed without resetting it, so a caller can sum over many games.
    void playStage(const SoakStage& s, int32_t seed, int& movesPlayed) {
        // Each game starts from a cleared board and an empty record of calls, so games can follow
        // one another in one test.
        board().ClearGame();
        recorded().clear();
        layout(s.layout);
        stage.Target = s.target;
        stage.StepLimit = s.stepLimit;
        stage.TimeLimit = s.timeLimit;
        stage.Seed = seed;
        // Even seeds play with 5 colours, odd seeds with 6.
        stage.ColorCount = 5 + seed % 2;
        stage.StarScore = {2000, 4000, 8000};
        // The fruit, collect and plus values are set for every stage, whatever its target.
        stage.Nut1Count = 2;
        stage.Nut2Count = 1;
        stage.NutInitCount = 1;
        stage.NutStep = 2;
        stage.CollectCount = {12, 0, 6};
        stage.CollectColors = {EColor_Purple, EColor_None, EColor_Green};
        stage.CollectSpecial = {ESpecial_Normal, ESpecial_Normal, ESpecial_Normal};
        stage.PlusStartTime = 0;
        stage.PlusStepMin = 8;
        stage.PlusStepMax = 12;
        // Set anew for each game because the build empties the slots. Of the seeds 1 to 6, 3 and 6
        // get a colour clearer, 1 and 5 the extra score, 2 and 4 nothing.
        vars.StartStageItem = {
            seed % 3 == 0 ? PurchasedItem::ItemPreGame_AddEatColor : PurchasedItem::None,
            seed % 4 == 1 ? PurchasedItem::ItemPreGame_ExtraScore : PurchasedItem::None,
            PurchasedItem::None};
        build();
        startPlay();

        // Depends on the seed alone and wraps as unsigned arithmetic, so the same seed leads to
        // the same choices.
        uint32_t chooser = static_cast<uint32_t>(seed) * 2654435761u;
        bool playedOn = false;
        // A bound for a stage that never ends. Hammer hits, reshuffles and playing on use up turns
        // as well.
        for (int turn = 0; turn < 200; ++turn) {
            const std::string where = std::string(s.name) + " seed " + std::to_string(seed) +
                                      " turn " + std::to_string(turn);
            runToRest(where, 60.0);
            if (HasFatalFailure()) {
                return;
            }
            if (board().GetGameFlow() == EGameState_End) {
                // A won stage, a failed reshuffle or a second end is final.
                if (playedOn || board().State().ResortFailed || board().IsStageFinish()) {
                    return;
                }
                // Once per stage, a lost stage is played on to its end again.
                playedOn = true;
                // The item must match the limit that ran out: time for a timed stage, steps for
                // the others.
                board().UseItem(s.timeLimit > 0 ? PurchasedItem::ItemAfterGame_PlusTime
                                                : PurchasedItem::ItemAfterGame_PlusStep);
                // The item may not have brought the game back, and then this is the end.
                if (board().GetGameFlow() == EGameState_End) {
                    return;
                }
                continue;
            }
            // Comes after the check for the end, so a finished game is not held to the rules of a
            // board in play.
            checkStill(where);
            if (HasFatalFailure()) {
                return;
            }
            const std::vector<Move> moves = possibleMoves();
            if (moves.empty()) {
                runFor(0.5);  // the idle rule finds no move and reshuffles
                continue;
            }
            // Advances only on turns that have a move to choose.
            chooser = chooser * 1664525u + 1013904223u;
            // On turns 4, 13, 22 and so on the hammer is tried first. If it is refused, the turn
            // goes on with an ordinary swap; if it is used, it is not counted as a move.
            if (turn % 9 == 4) {
                const Move& m = moves[chooser % moves.size()];
                if (board().UseItem(PurchasedItem::ItemInGame_Hammer, m.from)) {
                    continue;
                }
            }
            // The low bits of such a generator repeat quickly, the lowest one simply alternating,
            // so they are shifted out.
            const Move& m = moves[(chooser >> 8) % moves.size()];
            swipe(m.from, m.dir);
            ++movesPlayed;
        }
        FAIL() << s.name << " seed " << seed << ": the stage never ended";
    }
};

TEST_F(SoakTest, EveryTargetPlaysToItsEndKeepingTheBoardSound) {
    int movesPlayed = 0;
    for (const SoakStage& s : kStages) {
        // Five stages with six seeds make 30 games.
        for (int32_t seed = 1; seed <= 6; ++seed) {
            playStage(s, seed, movesPlayed);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(board().GetGameFlow(), EGameState_End) << s.name << " seed " << seed;
            EXPECT_EQ(board().State().m_counts.EatingBlockCount, 0);
            EXPECT_EQ(board().State().m_counts.DropingBlockCount, 0);
        }
    }
    // An average of more than ten swaps a game, so the checks above did not pass on games that
    // ended at once.
    EXPECT_GT(movesPlayed, 300) << "the chooser played the stages";
}

// Nothing of the first run may leak into the second: no leftover state, no draw outside the seed.
TEST_F(SoakTest, SameSeedAndChooserPlayTheSameGameTwice) {
    for (const SoakStage& s : kStages) {
        uint64_t hashes[2] = {0, 0};
        int32_t scores[2] = {0, 0};
        for (int run = 0; run < 2; ++run) {
            int movesPlayed = 0;
            // Seed 3 plays with 6 colours and the colour clearer booster.
            playStage(s, 3, movesPlayed);
            ASSERT_FALSE(HasFatalFailure());
            hashes[run] = boardHash();
            scores[run] = board().GetProgress();
        }
        EXPECT_EQ(hashes[0], hashes[1]) << s.name;
        EXPECT_EQ(scores[0], scores[1]) << s.name;
        // Two runs that scored nothing would also be equal.
        EXPECT_GT(scores[0], 0) << s.name;
    }
}

}  // namespace
}  // namespace tovos::testing
