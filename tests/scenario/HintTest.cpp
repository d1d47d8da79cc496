// The idle hint, the reshuffle of a board without moves, and the jelly tip.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "SpecialsFixture.h"
#include "platform/core/Log.h"
#include "support/BoardTestAccess.h"

namespace tovos::testing {
namespace {

// Several of these tests begin with a board that has no move and then add a single one, so that it
// is known in advance where the hint must point.
class HintTest : public SpecialsFixture {
  protected:
    static constexpr const char* kBoard =
        "ob ob ob ob ob / o o o o o / o o o o o / o o o o o / o o o o o";

    // A board without a single move, and colours of the stage limited to the three painted.
    void buildWithoutMoves(const char* layoutText = kBoard) {
        layout(layoutText);
        stage.ColorCount = 3;
        build();
        startPlay();
        paintNoNeighbourMatches();
        // A failed assertion leaves only this helper and the calling test runs on, so the rendered
        // board printed here is the first thing to look at when later checks fail as well.
        ASSERT_FALSE(board().Help()) << render();
    }

    // One move in a column: (x, 1) takes the colour of (x, 0), so dragging (x, 3) up lines up
    // the column's top three.
    void addColumnMove(int32_t x) { board().ChangeColor(Position(x, 1), at(x, 0)->color); }

    // Tells whether the tovo at from makes a line where it lands. A line made only by its partner
    // does not count, and the second exchange restores the board in either case.
    bool swapMakesLine(Position from, TDirection dir) {
        const Position to = GameLogic::GoTo(from, dir, 1);
        board().ExchangeBlock(from, to);
        const bool line = board().IsHaveLine(to, false);
        board().ExchangeBlock(from, to);
        return line;
    }

    // Lists colour and special kind of every tovo, sorted so that positions drop out: two boards
    // compare equal when they hold the same tovos in any arrangement. The scan covers 9 x 9 cells,
    // and smaller layouts read as null outside their own.
    std::vector<std::pair<TBlockColor, TSpecialBlock>> contents() {
        std::vector<std::pair<TBlockColor, TSpecialBlock>> out;
        for (int32_t x = 0; x < 9; ++x) {
            for (int32_t y = 0; y < 9; ++y) {
                if (at(x, y) != nullptr) {
                    out.emplace_back(at(x, y)->color, at(x, y)->special);
                }
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(HintTest, HintIsTheFirstMoveInScanOrderPointingAtItsPartner) {
    buildWithoutMoves(
        "ob ob ob ob ob ob ob ob ob / o o o o o o o o o / o o o o o o o o o / "
        "o o o o o o o o o / o o o o o o o o o");
    addColumnMove(8);
    ASSERT_TRUE(board().Help());
    EXPECT_GE(board().State().m_saveHelpBlocks[0].x, 5) << "the only moves are around column 8";

    // Now both sides have a move. The scan goes column by column from the left, so the new one has
    // to replace the one near column 8.
    addColumnMove(0);
    ASSERT_TRUE(board().Help());
    const Position from = board().State().m_saveHelpBlocks[0];
    EXPECT_LE(from.x, 1) << "the move around column 0 comes first in the scan";
    EXPECT_TRUE(swapMakesLine(from, board().State().m_saveHelpBlockDir))
        << "the hint's tovo, swapped in its direction, makes a line";
    EXPECT_TRUE(board().State().m_saveHelpBlocks[1].IsAvailable());
    EXPECT_TRUE(board().State().m_saveHelpBlocks[2].IsAvailable());
    EXPECT_FALSE(board().IsHaveLine_2()) << "the search leaves the board as it was";
}

TEST_F(HintTest, SearchFindsWhatTryingEverySwapInScanOrderFinds) {
    // The search skips pairs it has already tried; on many boards it must still stop at the
    // very move that trying every cell and every direction in turn stops at.
    layout("ob ob ob ob ob ob / o oc o o o o / o o o o oc o / o o o o o o / o o o o o o");
    stage.ColorCount = 4;
    int found = 0;
    for (int32_t seed = 1; seed <= 150; ++seed) {
        board().ClearGame();
        build(seed);
        // Every third board gets two fruit and every fifth a colour clearer, so seeds such as 15
        // test both together.
        if (seed % 3 == 0) {
            paint(". . 8 / . . . / . 9");
        }
        if (seed % 5 == 0) {
            setSpecial(Position(3, 3), ESpecial_EatAColor);
        }
        // The expected result comes from the plain search: columns from the left, each from the
        // top, and directions 0 to 5, stopping at the first hit.
        bool expected = false;
        Position expectedFrom;
        int32_t expectedDir = -1;
        for (int32_t x = 0; x < 6 && !expected; ++x) {
            for (int32_t y = 0; y < 5 && !expected; ++y) {
                const TovoBlock* t = at(x, y);
                if (t == nullptr || t->CurState != BlockState::Normal) {
                    continue;
                }
                // A colour clearer counts as a move by itself and ends the scan. expectedDir stays
                // -1, so only the return value of Help is compared for such a board.
                if (t->special == ESpecial_EatAColor) {
                    expected = true;
                    break;
                }
                for (int32_t d = 0; d < 6 && !expected; ++d) {
                    const Position cell(x, y);
                    const Position p = GameLogic::GoTo(cell, d, 1);
                    // A partner has to be on the board, present, at rest and of a plain colour;
                    // colours above EColor_Cyan, such as fruit, never make a line.
                    if (!GameLogic::CheckPosAvailable(p) || at(p.x, p.y) == nullptr ||
                        at(p.x, p.y)->CurState != BlockState::Normal ||
                        board().GetBlockColor(p) > EColor_Cyan) {
                        continue;
                    }
                    board().ExchangeBlock(cell, p);
                    // After the exchange the scanned tovo lies at p. Its colour is tested first
                    // because it may itself be a fruit, in which case only the partner can have
                    // made a line.
                    if (board().GetBlockColor(p) <= EColor_Cyan && board().IsHaveLine(p, false)) {
                        expected = true;
                        expectedFrom = cell;
                        expectedDir = d;
                    } else if (board().IsHaveLine(cell, false)) {
                        // The line lies at the scanned cell, so the partner made it. The hint then
                        // starts at p and points the opposite way: direction 1 becomes 4,
                        // direction 4 becomes 1.
                        expected = true;
                        expectedFrom = p;
                        expectedDir = (d + 3) % 6;
                    }
                    // Undone after a hit as well, because Help has to search the same board
                    // afterwards.
                    board().ExchangeBlock(cell, p);
                }
            }
        }
        SCOPED_TRACE(seed);
        ASSERT_EQ(board().Help(), expected) << render();
        if (expected && expectedDir >= 0) {
            ++found;
            EXPECT_EQ(board().State().m_saveHelpBlocks[0], expectedFrom) << render();
            EXPECT_EQ(board().State().m_saveHelpBlockDir, expectedDir) << render();
        }
    }
    // Guards the comparison itself: if few boards had a plain move, the checks on position and
    // direction would hardly ever run.
    EXPECT_GT(found, 100) << "most boards have a plain move";
}

TEST_F(HintTest, HintShowsAboutSixSecondsAfterTheBoardSettlesThenEveryFive) {
    buildWithoutMoves();
    addColumnMove(0);
    BoardTestAccess::state(board()).m_lastHelpTime =
        GameLogic::Now();  // the cascade end restarts the idle period
    // 5.9 s and 6.1 s bracket the idle period of 6 s.
    runFor(5.9);
    EXPECT_EQ(recorded().count(BoardNotice::ShowHelpPointer), 0);
    runFor(0.2);
    EXPECT_EQ(recorded().count(BoardNotice::ShowHelpPointer), 1);
    for (const Position& p : board().State().m_saveHelpBlocks) {
        EXPECT_EQ(view(p.x, p.y).animation, "Help");
    }
    // The first pulse came at about 6 s, so the second is due near 11 s: not yet at 10.9 s, but
    // there at 11.2 s.
    runFor(4.8);
    EXPECT_EQ(recorded().count(BoardNotice::ShowHelpPointer), 1);
    runFor(0.3);
    EXPECT_EQ(recorded().count(BoardNotice::ShowHelpPointer), 2) << "it pulses again 5 s later";

    // Hiding stops the pulses but keeps the three cells; ClearHelpPoint forgets them. Both calls
    // together send HideHelpPointer once.
    board().HideHelp();
    EXPECT_TRUE(board().State().m_saveHelpBlocks[2].IsAvailable()) << "hidden, not forgotten";
    runFor(6.0);
    EXPECT_EQ(recorded().count(BoardNotice::ShowHelpPointer), 2) << "a hidden hint stays hidden";
    board().ClearHelpPoint();
    EXPECT_FALSE(board().State().m_saveHelpBlocks[2].IsAvailable());
    EXPECT_EQ(recorded().count(BoardNotice::HideHelpPointer), 1);
}

TEST_F(HintTest, NoPointerFromStageSixOn) {
    vars.CurStageNum = 6;
    buildWithoutMoves();
    addColumnMove(0);
    ASSERT_TRUE(board().Help());
    // From this stage on only the pointer is dropped; the hinted tovos still play their animation.
    board().ShowHelpAnim();
    EXPECT_EQ(recorded().count(BoardNotice::ShowHelpPointer), 0);
    EXPECT_EQ(view(board().State().m_saveHelpBlocks[0].x, board().State().m_saveHelpBlocks[0].y)
                  .animation,
              "Help");
}

TEST_F(HintTest, ColourClearerAsTheOnlyMoveIsNeverHintedNorReshuffled) {
    buildWithoutMoves();
    // The clearer makes Help succeed, which prevents a reshuffle, but it has no swap to point at,
    // which prevents a hint. 15 s is well past the time at which either would have appeared.
    setSpecial(Position(2, 2), ESpecial_EatAColor);
    runFor(15.0);
    EXPECT_EQ(recorded().count(BoardNotice::ShowNoMoveNotice), 0);
    EXPECT_EQ(recorded().count(BoardNotice::ShowHelpPointer), 0);
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);
}

TEST_F(HintTest, ReshuffleMovesOnlyFreeTovosAndLeavesAMoveWithoutALine) {
    buildWithoutMoves("ob ob ob ob ob / o oc o o o / o o o o o / o o o o o / o o o o o");
    paint(". . . . . / . . . . . / . . . . 8");  // a fruit at (4, 2)
    setSpecial(Position(3, 3), ESpecial_Bomb);
    const TovoBlock* fruit = at(4, 2);
    const TovoBlock* caged = at(1, 1);
    // The multiset shows that no tovo was lost or recoloured, while the record pointers below show
    // which cells changed their tovo.
    const auto before = contents();
    std::vector<const TovoBlock*> records;
    for (int32_t x = 0; x < 5; ++x) {
        for (int32_t y = 0; y < 5; ++y) {
            records.push_back(at(x, y));
        }
    }

    // Capturing has to begin before the shuffle, which writes its log line during the call.
    ScopedLogCapture log;
    board().AutoResort();
    EXPECT_FALSE(board().State().ResortFailed);
    EXPECT_EQ(at(4, 2), fruit);
    EXPECT_EQ(at(1, 1), caged);
    EXPECT_EQ(contents(), before) << "the same tovos, special kinds kept";
    int moved = 0;
    for (int32_t x = 0; x < 5; ++x) {
        for (int32_t y = 0; y < 5; ++y) {
            // Records were stored column by column with five rows each, so the cell (x, y) is
            // found at x * 5 + y; (2, 3) is entry 13.
            moved += at(x, y) != records[static_cast<size_t>(x * 5 + y)];
        }
    }
    EXPECT_GT(moved, 0);
    EXPECT_TRUE(board().Help()) << render();
    EXPECT_FALSE(board().IsHaveLine_2()) << render();
    EXPECT_TRUE(log.contains("Auto Resort, count = ")) << "the attempts are logged";
}

TEST_F(HintTest, ReshuffleThatGivesUpShowsTheBoardAgain) {
    layout("o / o");
    build();
    paint("1 / 2");
    startPlay();
    // Long enough for the notice, the hiding wave and the failed shuffle. The wave has hidden both
    // tovos by then, so giving up has to make them visible again.
    runFor(3.0);
    ASSERT_TRUE(board().State().ResortFailed);
    ASSERT_EQ(board().GetGameFlow(), EGameState_End);
    for (int32_t y = 0; y < 2; ++y) {
        EXPECT_FLOAT_EQ(view(0, y).spriteAlpha, 1.0f) << "row " << y;
    }
}

TEST_F(HintTest, FruitInARowNeitherBlockAReshuffleNorCountAsAMove) {
    buildWithoutMoves();
    // Three fruit in a column: no match ever removes them, so no reshuffle can be refused for
    // them.
    paint("8 . . . . / 8 . . . . / 8 . . . .");
    EXPECT_FALSE(board().IsHaveLine_2()) << "fruit in a row are no ready-made line";
    board().AutoResort();
    EXPECT_FALSE(board().State().ResortFailed) << render();
}

TEST_F(HintTest, FruitSwapThatOnlyLinesUpFruitIsNoMove) {
    buildWithoutMoves();
    // Column 0 holds fruit at rows 0, 1 and 3: swapping (0, 3) up lines up three fruit. The
    // plain tovo it displaces is painted so that it lines up nothing either.
    paint("8 . . . . / 8 . . . . / . . . . . / 8 . . . .");
    ASSERT_FALSE(board().IsHaveLine(Position(0, 3), false));
    EXPECT_FALSE(board().Help()) << render();
}

TEST_F(HintTest, JellyTipWavesAcrossTheJellyCellsOnce) {
    layout("oj oj oj / oj oJ oj");  // more than five jelly cells: the idle tip waits 7 s
    build();
    startPlay();
    board().ShowIceTip(15);
    const auto tip = [&](Position cell) { return cellLook(cell).tip; };
    const Position first(0, 0);
    const Position later(1, 1);  // f = 15 x (1 + 1 x 3) = 60 ms
    ASSERT_TRUE(tip(first).shown);
    // At 50 ms the first cell has begun to light up, while the later one waits for its 60 ms.
    runFor(0.05);
    EXPECT_GT(tip(first).alpha, 0.0f);
    EXPECT_FLOAT_EQ(tip(later).alpha, 0.0f) << "its turn has not come";
    // The start time doubles as the running mark: it is 0 when no tip runs, and a second call must
    // leave it alone.
    const float started = board().State().m_iceTipStartTime;
    board().ShowIceTip(15);
    EXPECT_EQ(board().State().m_iceTipStartTime, started) << "a running tip is not restarted";
    runFor(0.4);
    EXPECT_GT(tip(later).alpha, 0.0f);
    EXPECT_LT(tip(first).alpha, 1.0f) << "fading out again";
    // 15 x 6 + 1200 = 1290 ms in all.
    runFor(0.9);
    // 50 + 400 + 900 = 1350 ms have passed, just beyond the 1290 ms of the whole tip.
    EXPECT_EQ(board().State().m_iceTipStartTime, 0.0f);
    EXPECT_FALSE(tip(first).shown);
}

TEST_F(HintTest, HighlightLightsTheCellTileAndTheTovoAndPutsThemBack) {
    layout("oj oJ o / o o o");
    build();
    struct Case {
        Position cell;
        const char* plain;
    };
    for (const Case& c : {Case{{0, 0}, "Jelly"}, Case{{1, 0}, "JellyDouble"}, Case{{2, 1}, "Grid1"},
                          Case{{1, 1}, "Grid2"}}) {
        SCOPED_TRACE(c.plain);
        TovoBlock* tovo = at(c.cell.x, c.cell.y);
        // Highlighting lifts tile, tovo and cover from depths 0, 2 and 2 to 4, 5 and 6, which
        // keeps the tile lowest and the cover on top.
        board().SetHighLight(true, c.cell, true, true);
        CellLook cell = cellLook(c.cell);
        EXPECT_EQ(cell.ground.image, std::string(c.plain) + "_f");
        EXPECT_EQ(cell.ground.depth, 4);
        EXPECT_EQ(cell.cover.depth, 6);
        EXPECT_EQ(view(tovo).spriteDepth, 5);
        EXPECT_FLOAT_EQ(view(tovo).glowAlpha, 1.0f);
        // The same arguments with false have to restore image, depths and glow exactly, or a cell
        // would stay raised above its neighbours.
        board().SetHighLight(false, c.cell, true, true);
        cell = cellLook(c.cell);
        EXPECT_EQ(cell.ground.image, c.plain);
        EXPECT_EQ(cell.ground.depth, 0);
        EXPECT_EQ(cell.cover.depth, 2);
        EXPECT_EQ(view(tovo).spriteDepth, 2);
        EXPECT_FLOAT_EQ(view(tovo).glowAlpha, 0.0f);
    }
    // With the tovo gone the highlight must cope with a null cell and still change the tile.
    board().FreeCell(2, 0);
    board().SetHighLight(true, Position(2, 0), true, true);  // an empty cell: the tile only
    EXPECT_EQ(cellLook({2, 0}).ground.image, "Grid0_f");
}

}  // namespace
}  // namespace tovos::testing
