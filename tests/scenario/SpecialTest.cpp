// Special tovos fired alone and in pairs: which cells they take, and when.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SpecialsFixture.h"
#include "config/TovosConfig.h"

namespace tovos::testing {
namespace {

// Hex distance on the board, through cube coordinates (even columns sit half a row lower).
int hexDistance(Position a, Position b) {
    // (4, 4) becomes (4, 2, -6) and its neighbour (5, 4) becomes (5, 1, -6). The three values sum
    // to zero.
    const auto cube = [](Position p) {
        const int q = p.x;
        const int r = p.y - (p.x + (p.x & 1)) / 2;
        return std::array<int, 3>{q, r, -q - r};
    };
    const auto ca = cube(a);
    const auto cb = cube(b);
    // One step changes two of the three values by 1, hence the half. From (4, 4) to (6, 4) the
    // differences are 2, 1 and 1, which gives 2.
    return (std::abs(ca[0] - cb[0]) + std::abs(ca[1] - cb[1]) + std::abs(ca[2] - cb[2])) / 2;
}

// Whether b lies on one of the three axes through a.
bool onAxis(Position a, Position b) {
    const int q = b.x - a.x;
    const int ra = a.y - (a.x + (a.x & 1)) / 2;
    const int rb = b.y - (b.x + (b.x & 1)) / 2;
    const int r = rb - ra;
    // Same column, or one of the two slanting axes. From (4, 4), both (6, 3) and (6, 5) lie on an
    // axis while (6, 4) between them does not. A cell is on its own axes.
    return q == 0 || r == 0 || q + r == 0;
}

class SpecialTest : public SpecialsFixture {
  protected:
    // Anything that changes the stage, such as the colour count, has to be set before this call.
    // The painting comes last, so that no chance match adds to the cells a special tovo takes.
    void buildFull() {
        layout(kFull9x9);
        build();
        startPlay();
        paintNoNeighbourMatches();
    }
};

TEST_F(SpecialTest, LineClearerSweepsItsWholeColumnOnAFullStage) {
    buildFull();
    setSpecial(Position(4, 4), ESpecial_EatLineDir0);
    // Removes the tovo directly, without a swap. The whole sweep is marked within this call and
    // only the start times differ, so the checks need no frame to pass.
    board().EatBlock(Position(4, 4), TovosConfig::EatEffect, 0.0f);
    for (int32_t y = 0; y < 9; ++y) {
        EXPECT_TRUE(eating(Position(4, y))) << "row " << y << "\n" << render();
    }
    EXPECT_EQ(eatingCount(), 9);
    // One cell after another, EatLineEffectInterval apart, from the start delay on.
    const float now = GameLogic::Now();
    // One step away gives 0.22.
    EXPECT_NEAR(at(4, 3)->m_eatStartTime - now, 0.17f + 0.05f, 1e-4f);
    // Row 8 is four steps down, which gives 0.37.
    EXPECT_NEAR(at(4, 8)->m_eatStartTime - now, 0.17f + 4 * 0.05f, 1e-4f);
    EXPECT_EQ(at(4, 4)->EatEffectName, "Dir0Effect");

    ASSERT_TRUE(runUntilStill()) << render();
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);
}

TEST_F(SpecialTest, LineClearerReachesNoFurtherThanTheUsedAreaIsWide) {
    // Five columns, nine rows: a vertical sweep takes at most four steps each way.
    layout(
        "o o o o o / o o o o o / o o o o o / o o o o o / o o o o o / o o o o o / o o o o o / "
        "o o o o o / o o o o o");
    build();
    startPlay();
    paintNoNeighbourMatches();
    // Starting at the top edge, the sweep has all its steps to go downwards.
    setSpecial(Position(2, 0), ESpecial_EatLineDir0);
    board().EatBlock(Position(2, 0), TovosConfig::EatEffect, 0.0f);
    for (int32_t y = 0; y < 9; ++y) {
        // The area is 5 wide, so 4 steps lead from row 0 to row 4 and rows 5 to 8 stay.
        EXPECT_EQ(eating(Position(2, y)), y <= 4) << "row " << y;
    }
    EXPECT_EQ(eatingCount(), 5);
}

TEST_F(SpecialTest, BombTakesItsNeighboursAndTheSixCellsStraightOut) {
    buildFull();
    const Position bomb(4, 4);
    setSpecial(bomb, ESpecial_Bomb);
    board().EatBlock(bomb, TovosConfig::EatEffect, 0.0f);
    const float now = GameLogic::Now();
    for (int32_t x = 0; x < 9; ++x) {
        for (int32_t y = 0; y < 9; ++y) {
            const Position p(x, y);
            const int d = hexDistance(bomb, p);
            // The second ring has 12 cells, and only the six on an axis through the bomb are
            // taken.
            const bool expected = d <= 1 || (d == 2 && onAxis(bomb, p));
            EXPECT_EQ(eating(p), expected) << x << "," << y << "\n" << render();
            if (expected && d > 0) {
                // 0.58 for the first ring and 0.66 for the second. The bomb itself is left out, as
                // it does not start by its distance.
                EXPECT_NEAR(at(x, y)->m_eatStartTime - now, 0.5f + 0.08f * static_cast<float>(d),
                            1e-4f);
            }
        }
    }
    // 1 + 6 + 6.
    EXPECT_EQ(eatingCount(), 13) << "the bomb and 12 cells";
    EXPECT_EQ(at(4, 4)->EatAudio, Audio_Bomb);
}

TEST_F(SpecialTest, SpecialReachedByASweepFiresItsOwnAfterItsRemovalDelay) {
    buildFull();
    setSpecial(Position(4, 1), ESpecial_EatLineDir0);
    setSpecial(Position(4, 6), ESpecial_EatLineDir1);
    // The chain is worked out to its end in this one call, so the times of the second sweep can be
    // read at once.
    board().EatBlock(Position(4, 1), TovosConfig::EatEffect, 0.0f);
    const float now = GameLogic::Now();
    // The second clearer is reached 5 cells down; its sweep along axis 1 starts from that time.
    const float reached = 0.17f + 5 * 0.05f;
    EXPECT_NEAR(at(4, 6)->m_eatStartTime - now, reached, 1e-4f);
    // One cell on either side of the second clearer, at different distances, to show that its
    // sweep runs both ways.
    const Position upRight = GameLogic::GoTo(Position(4, 6), EDir_UpRight, 1);
    const Position leftDown = GameLogic::GoTo(Position(4, 6), EDir_LeftDown, 2);
    ASSERT_TRUE(eating(upRight));
    ASSERT_TRUE(eating(leftDown));
    // 0.42 + 0.17 + 0.05 = 0.64, and the cell two steps away follows at 0.69.
    EXPECT_NEAR(at(upRight.x, upRight.y)->m_eatStartTime - now, reached + 0.17f + 0.05f, 1e-4f);
    EXPECT_NEAR(at(leftDown.x, leftDown.y)->m_eatStartTime - now, reached + 0.17f + 0.1f, 1e-4f);
    ASSERT_TRUE(runUntilStill()) << render();
}

TEST_F(SpecialTest, ColourClearerSetOffByARemovalTakesItsColourAllAtOnce) {
    stage.ColorCount = 3;  // the colours painted: whichever is drawn has targets
    buildFull();
    setSpecial(Position(4, 4), ESpecial_EatAColor);
    board().EatBlock(Position(4, 4), TovosConfig::EatEffect, 0.5f);
    const float now = GameLogic::Now();
    // One colour drawn at random; its plain tovos all go at the fly time after the delay.
    int targets = 0;
    TBlockColor drawn = EColor_None;
    for (int32_t x = 0; x < 9; ++x) {
        for (int32_t y = 0; y < 9; ++y) {
            // The clearer itself is no target, and cells that stay tell nothing about the drawn
            // colour.
            if (Position(x, y) == Position(4, 4) || !eating(Position(x, y))) {
                continue;
            }
            // The test cannot know the draw, so the first tovo found going sets the colour that
            // the rest must share.
            if (drawn == EColor_None) {
                drawn = at(x, y)->color;
            }
            EXPECT_EQ(at(x, y)->color, drawn) << x << "," << y;
            // The same 0.8 for every target, whatever its distance.
            EXPECT_NEAR(at(x, y)->m_eatStartTime - now, 0.3f + 0.5f, 1e-4f);
            ++targets;
        }
    }
    // Without a target the loop above would have checked nothing.
    EXPECT_GT(targets, 0);
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing) << "no effect state without a swap";
    EXPECT_EQ(recorded().countCalls("particle"), 0) << "the flying particles start later";
    EXPECT_EQ(recorded().countCalls("fly EatColorFlyEffect"), targets);
    ASSERT_TRUE(runUntilStill()) << render();
}

TEST_F(SpecialTest, TwoBombsTakeTheHexagonOfRadiusThree) {
    buildFull();
    setSpecial(Position(4, 4), ESpecial_Bomb);
    setSpecial(Position(4, 3), ESpecial_Bomb);
    // The swap has already taken place when the pair fires, so the hexagon is centred on the cell
    // dragged into.
    swapAndFire(Position(4, 3), EDir_Down);  // the moved bomb ends at (4, 4)
    for (int32_t x = 0; x < 9; ++x) {
        for (int32_t y = 0; y < 9; ++y) {
            EXPECT_EQ(eating(Position(x, y)), hexDistance(Position(4, 4), Position(x, y)) <= 3)
                << x << "," << y << "\n"
                << render();
        }
    }
    // 1 + 6 + 12 + 18. The hexagon fits on the board whole, covering columns 1 to 7.
    EXPECT_EQ(eatingCount(), 37);
    EXPECT_EQ(board().State().PlayingStageData.StepLimit, 19) << "a pairing is a move";
    ASSERT_TRUE(runUntilStill()) << render();
}

TEST_F(SpecialTest, PairingsOfLineClearersAndBombsSweepTheirAxes) {
    // One pairing with the shape it should clear; threeWide and allAxes exclude each other in the
    // table.
    struct Case {
        const char* name;
        TSpecialBlock partner;  // at (4, 4)
        TSpecialBlock moved;    // dragged from (4, 3) into (4, 4)
        bool threeWide;
        bool allAxes;
    };
    // The last two cases swap the roles of bomb and line clearer and expect the same cells, so it
    // must not matter which one is dragged.
    const Case cases[] = {
        {"line with line", ESpecial_EatLineDir1, ESpecial_EatLineDir0, false, true},
        {"bomb partner, moved line", ESpecial_Bomb, ESpecial_EatLineDir0, true, false},
        {"line partner, moved bomb", ESpecial_EatLineDir0, ESpecial_Bomb, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has played on its board until it was still, so each case needs a fresh
        // one.
        board().ClearGame();
        buildFull();
        setSpecial(Position(4, 4), c.partner);
        setSpecial(Position(4, 3), c.moved);
        swapAndFire(Position(4, 3), EDir_Down);
        const Position p1(4, 4);
        for (int32_t x = 0; x < 9; ++x) {
            for (int32_t y = 0; y < 9; ++y) {
                bool expected = false;
                // Two line clearers take all three axes through the meeting cell, not just the two
                // they point along.
                if (c.allAxes) {
                    expected = onAxis(p1, Position(x, y));
                } else if (c.threeWide) {
                    expected = std::abs(x - 4) <= 1;  // columns 3, 4 and 5: axis 0, three wide
                }
                EXPECT_EQ(eating(Position(x, y)), expected) << x << "," << y << "\n" << render();
            }
        }
        ASSERT_TRUE(runUntilStill()) << render();
        EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);
    }
}

TEST_F(SpecialTest, ColourClearerWithPlainTakesThatColourOneAfterAnother) {
    layout("o o o o o / o oc o o o / o o o o o / o o o o o / o o o o o");
    build();
    startPlay();
    paintNoNeighbourMatches();
    // The plain green (2, 1) is dragged onto the clearer at (2, 2). The caged (1, 1) is green
    // too, and so is a second clearer at (0, 1), which is no target.
    ASSERT_EQ(at(2, 1)->color, EColor_Green);
    ASSERT_EQ(at(0, 1)->color, EColor_Green);
    setSpecial(Position(2, 2), ESpecial_EatAColor);
    setSpecial(Position(0, 1), ESpecial_EatAColor);
    board().ChangeColor(Position(1, 1), EColor_Green);
    ASSERT_EQ(at(1, 1)->CurState, BlockState::Locked);
    // Kept as a pointer, to tell later that the very same tovo is still in the cell and not a new
    // one of the same colour.
    const TovoBlock* caged = at(1, 1);

    swapAndFire(Position(2, 1), EDir_Down);  // the clearer is now at (2, 1)
    ASSERT_EQ(at(2, 1)->special, ESpecial_EatAColor);
    // The target times are counted from the clearer's own start.
    const float clearerStart = at(2, 1)->m_eatStartTime;
    // Number of targets met so far. It gives the expected turn of each, so this loop has to go
    // column by column and down each column, in the order the board takes them.
    int c = 0;
    for (int32_t x = 0; x < 5; ++x) {
        for (int32_t y = 0; y < 5; ++y) {
            const TovoBlock* block = at(x, y);
            if (Position(x, y) == Position(2, 1)) {
                continue;
            }
            // A clearer of the same colour is spared, which leaves (0, 1) in place.
            const bool target =
                block->color == EColor_Green && block->special != ESpecial_EatAColor;
            EXPECT_EQ(block->IsEating(), target) << x << "," << y << "\n" << render();
            if (target && block->IsEating()) {
                // The first target goes after 0.6, the next after 0.7, the third after 0.8.
                EXPECT_NEAR(block->m_eatStartTime - clearerStart,
                            0.6f + 0.1f * static_cast<float>(c), 1e-4f)
                    << "target " << c << " at " << x << "," << y;
                ++c;
            }
        }
    }
    EXPECT_GE(c, 5);
    EXPECT_EQ(board().GetGameFlow(), EGameState_EffectTime);
    EXPECT_EQ(board().State().m_curSpecialEffect, EEatAColor);
    // The state's length is in milliseconds: five targets would make it 1100.
    EXPECT_NEAR(board().State().m_effectStateDuration, (0.6 + 0.1 * c) * 1000, 1.0);

    // The caged tovo's turn comes early in the scan (0.7 s); nothing falls during the effect.
    runFor(0.8);
    // Has to hold for the checks below, since after the effect tovos may fall and the cell could
    // change hands.
    ASSERT_EQ(board().GetGameFlow(), EGameState_EffectTime);
    EXPECT_FALSE(board().State().PlayingStageData.CheckFlag(1, 1, GridFlag::Cage))
        << "the cage opened";
    EXPECT_EQ(at(1, 1), caged) << "and its tovo stayed";
    // The removal was spent on the cage, so the tovo is back to normal instead of gone.
    EXPECT_EQ(caged->CurState, BlockState::Normal);
    ASSERT_TRUE(runUntilStill()) << render();
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);
}

TEST_F(SpecialTest, TwoColourClearersTakeEveryPlainColourAndOtherClearersFire) {
    layout("o o o o o / o o o o o / o o o o o / o o o o o / o o o o o");
    build();
    startPlay();
    paintNoNeighbourMatches();
    // A dot leaves its cell as it is, so only (0, 4) changes.
    paint(". / . / . / . / 8");  // a fruit in the corner
    setSpecial(Position(2, 2), ESpecial_EatAColor);
    setSpecial(Position(2, 1), ESpecial_EatAColor);
    setSpecial(Position(4, 4), ESpecial_EatAColor);  // a third one, reached by the clearing
    swapAndFire(Position(2, 1), EDir_Down);
    for (int32_t x = 0; x < 5; ++x) {
        for (int32_t y = 0; y < 5; ++y) {
            // Everything goes, the third clearer included, except the fruit.
            EXPECT_EQ(eating(Position(x, y)), !(x == 0 && y == 4)) << x << "," << y;
        }
    }
    EXPECT_EQ(at(2, 2)->EatAnimationName, TovosConfig::Rainbow_Rainbow_EatAnim);
    ASSERT_TRUE(runUntilStill()) << render();
}

TEST_F(SpecialTest, LineWithColourClearerFiresThreeBigSweepsAtQuartersOfTheEffect) {
    buildFull();
    setSpecial(Position(4, 4), ESpecial_EatAColor);
    setSpecial(Position(4, 3), ESpecial_EatLineDir2);
    // The line clearer points along axis 2, yet the checks below expect one big sweep for each of
    // the three directions.
    swapAndFire(Position(4, 3), EDir_Down);
    ASSERT_EQ(board().GetGameFlow(), EGameState_EffectTime);
    ASSERT_EQ(board().State().m_curSpecialEffect, EAllDirBig);
    // A quarter of 1800 is 450, which gives the thresholds 450, 900 and 1350 below.
    ASSERT_EQ(board().State().m_effectStateDuration, 1800);
    const int64_t start = board().State().m_curStateStartTime;
    int64_t firedAt[3] = {0, 0, 0};
    // The 3000 ms limit ends the loop if the effect never does.
    while (board().GetGameFlow() == EGameState_EffectTime && GameLogic::NowMs() - start < 3000) {
        const int32_t step = board().State().m_effectStep;
        runFrames(1);
        if (board().State().m_effectStep != step) {
            // Indexed by the step before the frame, so the change from 0 to 1 records the first
            // sweep.
            firedAt[step] = GameLogic::NowMs() - start;
        }
    }
    const int64_t thresholds[3] = {450, 900, 1350};
    for (int i = 0; i < 3; ++i) {
        // Fixed steps come every 20 ms; frames every 17.
        EXPECT_GT(firedAt[i], thresholds[i]) << "sweep " << i;
        // One fixed step and one frame make at most 37 ms of delay, which stays under the 40
        // allowed.
        EXPECT_LT(firedAt[i], thresholds[i] + 40) << "sweep " << i;
    }
    EXPECT_EQ(recorded().countCalls("particle Dir0BigEffect"), 1);
    EXPECT_EQ(recorded().countCalls("particle Dir1BigEffect"), 1);
    EXPECT_EQ(recorded().countCalls("particle Dir2BigEffect"), 1);
    ASSERT_TRUE(runUntilStill()) << render();
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);
}

TEST_F(SpecialTest, BombWithColourClearerTurnsItsColourIntoBombsThenSetsThemOff) {
    layout("o o o o o / o o o o o / o o o o o / o o o o o / o o o o o");
    build();
    startPlay();
    paintNoNeighbourMatches();
    setSpecial(Position(2, 2), ESpecial_Bomb);  // colour (2 + 0) % 3 + 1 = 3
    setSpecial(Position(2, 1), ESpecial_EatAColor);
    // Counted before the swap. The bomb is blue too but not plain, so it is left out, as it needs
    // no conversion.
    int blues = 0;
    for (int32_t x = 0; x < 5; ++x) {
        for (int32_t y = 0; y < 5; ++y) {
            blues += at(x, y)->color == EColor_Blue && at(x, y)->special == ESpecial_Normal;
        }
    }
    swapAndFire(Position(2, 1), EDir_Down);  // the clearer is the moved tovo
    ASSERT_EQ(board().State().m_curSpecialEffect, EEatAColorNDBomb);
    EXPECT_EQ(board().State().m_colorToBomb, EColor_Blue);
    // After the swap the clearer is at (2, 2) and the bomb at (2, 1).
    EXPECT_TRUE(at(2, 2)->IsEating()) << "the moved clearer goes, the bomb stays";
    EXPECT_FALSE(at(2, 1)->IsEating());

    // One conversion every 0.2 s.
    runFor(0.5);
    // Conversions at 0.2 and 0.4 have happened by 0.5; the third is due at 0.6.
    EXPECT_EQ(recorded().countCalls("particle AddSpecialEffect"), 2);
    // This brings the time to 0.5 past the last conversion, so a count above the number of blues
    // would show up too.
    runFor(0.2 * blues);
    EXPECT_EQ(recorded().countCalls("particle AddSpecialEffect"), blues);
    ASSERT_TRUE(runUntilStill()) << render();
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);
    for (int32_t x = 0; x < 5; ++x) {
        for (int32_t y = 0; y < 5; ++y) {
            // Bombs set off by others count as well: none may be left once the board is still.
            EXPECT_TRUE(at(x, y) == nullptr || at(x, y)->special != ESpecial_Bomb)
                << "every bomb went off\n"
                << render();
        }
    }
}

}  // namespace
}  // namespace tovos::testing
