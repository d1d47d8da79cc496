/*
 * Builds boards from text layouts and stage settings, then checks what the build and the later
 * clearing leave in the cells, the counters and the pool of tovo records. Each test writes its
 * layout and stage values first and only then builds, because the build reads them; painting and
 * special tovos come afterwards, on the finished board. Checks on the number of free records run
 * through several tests: a record neither on the board nor free would show up there. Two tests
 * build more than once, to show that a result depends on the seed alone or that an old board is
 * given back.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "platform/core/Log.h"
#include "runtime/Timer.h"
#include "support/BoardTestAccess.h"

namespace tovos::testing {
namespace {

class SetupTest : public BoardFixture {
  protected:
    // Six rows of seven cells, 42 in all, which is the number the tests below subtract from the
    // pool size.
    static constexpr const char* kFullBoard =
        "o o o o o o o / o o o o o o o / o o o o o o o / o o o o o o o / o o o o o o o / "
        "o o o o o o o";

    // Walks the full 9 x 9 range and skips empty cells, so it suits a layout of any size. It uses
    // EXPECT, so one run reports every cell that has a line through it.
    void expectNoLine() {
        for (int32_t x = 0; x < 9; ++x) {
            for (int32_t y = 0; y < 9; ++y) {
                if (at(x, y) != nullptr) {
                    EXPECT_FALSE(board().IsHaveLine(Position(x, y), false))
                        << "line through " << x << "," << y << "\n"
                        << render();
                }
            }
        }
    }
};

TEST_F(SetupTest, SameSeedBuildsTheSameBoardWithoutLines) {
    layout(kFullBoard);
    stage.Seed = 1234;
    build();
    // Kept as text because the board it shows is cleared before the comparison.
    const std::string first = render();
    expectNoLine();
    const uint64_t firstHash = boardHash();

    // The seed in the stage is left as it was, so the second build must start its draws from the
    // same point as the first.
    board().ClearGame();
    build();
    EXPECT_EQ(render(), first);
    EXPECT_EQ(boardHash(), firstHash);
    // Each of the 42 cells holds one record. Had the first build kept any after the clear, fewer
    // would be free here.
    EXPECT_EQ(board().FreeTovoCount(), GameLogic::kPoolSize - 42);

    board().ClearGame();
    stage.Seed = 1235;
    build();
    EXPECT_NE(render(), first) << "another seed should give another board";
    expectNoLine();
}

TEST_F(SetupTest, BuildThatCanNeverAvoidALineFailsNamingTheStage) {
    // With one colour all neighbours on a full board match, so no recolouring can help; -1 leaves
    // no colour to draw from.
    for (int32_t colors : {1, -1}) {
        layout(kFullBoard);
        stage.ColorCount = colors;
        // Must exist before the build starts to catch its messages. A new one is made for each
        // colour count, so the first failure cannot satisfy the check for the second.
        ScopedLogCapture log;
        const Status built = initBoard(-1);
        // Fatal, because the next check reads the error, which only a failed status has.
        ASSERT_FALSE(built.ok()) << "colours " << colors;
        EXPECT_NE(built.error().message.find("Stage 1"), std::string::npos)
            << built.error().message;
        EXPECT_TRUE(log.contains("Stage 1"));
        EXPECT_EQ(board().FreeTovoCount(), GameLogic::kPoolSize) << "the failed build is cleared";
        EXPECT_FALSE(board().State().m_bAvailable);
        EXPECT_EQ(board().GetCellMarks(0, 0), nullptr);
    }
}

TEST_F(SetupTest, UsedAreaCentresTheBoardAndScansOnlyItsCells) {
    // Columns 2..6, rows 1..3.
    layout(". . . . . . . / . . o o o o o / . . o o o o o / . . o o o o o");
    build();
    EXPECT_EQ(board().State().BlockXStart, 2);
    EXPECT_EQ(board().State().BlockXEnd, 6);
    EXPECT_EQ(board().State().BlockYStart, 1);
    EXPECT_EQ(board().State().BlockYEnd, 3);
    // Both ends count: 6 - 2 + 1 = 5.
    EXPECT_EQ(board().State().BlockAreaWidth, 5);
    // truncate((640 - 5 x 65) x 0.5 - 65 x 2)
    EXPECT_EQ(board().Layout().gameAreaX, 27);
    // truncate((960 - 3 x 75.05553) x 0.5 - 75.05553 - 37.52777) - 2
    EXPECT_EQ(board().Layout().gameAreaY, 252);
}

TEST_F(SetupTest, FirstFruitGoToEveryFreeBirthCell) {
    layout("ob o ob / o o o / o o o / o o o");
    stage.Target = GameTarget::BringFruitDown;
    // As many first fruit as there are birth cells, so both must get one. With no second kind
    // wanted, both are of the first kind.
    stage.NutInitCount = 2;
    stage.Nut1Count = 3;
    stage.Nut2Count = 0;
    build();
    EXPECT_EQ(at(0, 0)->color, EColor_Nut1) << render();
    EXPECT_EQ(at(2, 0)->color, EColor_Nut1) << render();
    // Counts the fruit put on the board so far, 2 of the 3 the stage asks for.
    EXPECT_EQ(board().State().m_nut1Count, 2);
    EXPECT_EQ(board().State().m_nut2Count, 0);
    EXPECT_EQ(board().State().PlayingStageData.Nut1Count, 0)
        << "the playing copy counts fruit brought down";
}

TEST_F(SetupTest, FruitRecolouredToAvoidALineIsNoLongerCounted) {
    layout("ob o o / o o o / o o o");
    stage.Target = GameTarget::BringFruitDown;
    stage.NutInitCount = 5;
    stage.Nut1Count = 5;
    stage.Nut2Count = 0;
    build();
    // Two kind-1 fruit under the birth cell: a third there would make a line and is recoloured.
    paint("- . . / 8 . . / 8 . .");
    // Read after painting, so that only the effect of CreateBlock is compared.
    const int32_t before = board().State().m_nut1Count;
    // If all 5 fruit were already out, CreateBlock would have no fruit to recolour and the checks
    // below would prove nothing.
    ASSERT_LT(before, stage.NutInitCount) << "a fruit is due at the birth cell";
    ASSERT_TRUE(board().CreateBlock(0, 0, true));
    // Plain colours come before the fruit in the enum, so a smaller value means a plain tovo.
    EXPECT_LT(at(0, 0)->color, EColor_Nut1) << render();
    EXPECT_EQ(board().State().m_nut1Count, before) << "the stage still owes that fruit";
}

TEST_F(SetupTest, TimedStageStartsWithOnePlusTovo) {
    layout(kFullBoard);
    // No step limit together with a time limit makes this a timed stage.
    stage.StepLimit = 0;
    stage.TimeLimit = 60;
    stage.PlusStartTime = 0;
    build();
    int plus = 0;
    for (int32_t x = 0; x < 9; ++x) {
        for (int32_t y = 0; y < 9; ++y) {
            plus += at(x, y) != nullptr && at(x, y)->special == ESpecial_NormalPlus6 ? 1 : 0;
        }
    }
    EXPECT_EQ(plus, 1) << render();
    // The lower bound may be drawn, the upper one may not.
    EXPECT_GE(board().State().m_nextPlus5Step, stage.PlusStepMin);
    EXPECT_LT(board().State().m_nextPlus5Step, stage.PlusStepMax);
}

TEST_F(SetupTest, PreGameBoostersApplyOnceAndMovesSurviveARestart) {
    layout(kFullBoard);
    vars.StartStageItem = {PurchasedItem::ItemPreGame_PlusStep,
                           PurchasedItem::ItemPreGame_AddEatColor,
                           PurchasedItem::ItemPreGame_ExtraScore};
    build();
    EXPECT_EQ(stage.StepLimit, 27);
    EXPECT_EQ(board().State().PlayingStageData.StepLimit, 27);
    EXPECT_TRUE(board().State().m_gettingExtraScore);
    int rainbows = 0;
    for (int32_t x = 0; x < 9; ++x) {
        for (int32_t y = 0; y < 9; ++y) {
            rainbows += at(x, y) != nullptr && at(x, y)->special == ESpecial_EatAColor ? 1 : 0;
        }
    }
    EXPECT_EQ(rainbows, 1);
    // The slots are emptied on use, so a later start finds no booster to apply again.
    for (PurchasedItem slot : vars.StartStageItem) {
        EXPECT_EQ(slot, PurchasedItem::None);
    }

    // Restarts without a new layout. The raised limit survives because it was written into the
    // stage itself, while the extra score flag is lost since its slot is now empty.
    board().ClearLogic(true);
    ASSERT_TRUE(board().InitLogic(-1).ok());
    EXPECT_EQ(board().State().PlayingStageData.StepLimit, 27)
        << "the restart copies the raised limit";
    EXPECT_FALSE(board().State().m_gettingExtraScore);
}

TEST_F(SetupTest, CollectIndexFollowsTheLoadedGoalsNotTheZeroedCounts) {
    layout(kFullBoard);
    stage.Target = GameTarget::Collect;
    stage.CollectCount = {6, 0, 0};
    stage.CollectColors = {EColor_Blue, EColor_None, EColor_None};
    build();
    // The playing copy starts from zero, so a goal looked up there would not be found; the index
    // has to come from the stage.
    EXPECT_EQ(board().State().PlayingStageData.CollectCount[0], 0);
    paint("3 1");
    EXPECT_EQ(at(0, 0)->CollectIndex, 0);
    // This colour is no goal, which gives -1.
    EXPECT_EQ(at(1, 0)->CollectIndex, -1);
}

TEST_F(SetupTest, RandomSearchSkipsFruitColourClearersAndLockedTovos) {
    layout("oc o o");
    build();
    // Cell 0 is locked by its cage, cell 1 is a fruit and cell 2 a colour clearer, so no candidate
    // is left.
    paint("1 8 3R");
    EXPECT_FALSE(board().FindRandomPos(EColor_None, nullptr, false).IsAvailable());
    paint(". . 4");
    // With a single candidate the random draw can only return this cell.
    EXPECT_EQ(board().FindRandomPos(EColor_None, nullptr, false), Position(2, 0));
    EXPECT_FALSE(board().FindRandomPos(EColor_Yellow, nullptr, false).IsAvailable());
    setSpecial(Position(2, 0), ESpecial_Bomb);
    // With the last argument true, the tovo just made a bomb no longer qualifies.
    EXPECT_FALSE(board().FindRandomPos(EColor_None, nullptr, true).IsAvailable());
}

TEST_F(SetupTest, NextColourCyclesThroughTheStageColours) {
    layout("o");
    build();
    EXPECT_EQ(board().GetNextColor(EColor_Red), EColor_Purple);
    EXPECT_EQ(board().GetNextColor(EColor_Blue), EColor_Yellow);
}

TEST_F(SetupTest, ClearLogicLeavesNothingOfTheStageBehind) {
    layout(kFullBoard);
    build();
    startPlay();
    // From here each piece of state is given a value unlike its cleared one, so a reset that is
    // left out fails a check below.
    BoardTestAccess::state(board()).m_delayProcessGrid.push_back(
        {1, 1, 99.0f, false, false, nullptr});
    BoardTestAccess::state(board()).m_scoreToShow[2][2] = 500;
    BoardTestAccess::state(board()).m_comboCount = 3;
    BoardTestAccess::state(board()).m_changeBack = true;
    BoardTestAccess::state(board()).timerMoveBlock.Play();
    BoardTestAccess::state(board()).m_cageCheckList.emplace_back(1, 1);
    board().ClearLogic(false);

    EXPECT_EQ(board().FreeTovoCount(), GameLogic::kPoolSize);
    EXPECT_TRUE(board().State().m_delayProcessGrid.empty());
    EXPECT_TRUE(board().State().m_cageCheckList.empty());
    EXPECT_EQ(board().State().m_scoreToShow[2][2], 0);
    EXPECT_EQ(board().State().m_comboCount, 0);
    EXPECT_FALSE(board().State().m_changeBack);
    EXPECT_EQ(board().State().timerMoveBlock.GetState(), EStop);
    EXPECT_EQ(board().State().m_counts.EatingBlockCount, 0);
    EXPECT_EQ(board().State().m_counts.DropingBlockCount, 0);
}

TEST_F(SetupTest, PrePlacedSpecialsComeFromTheStage) {
    layout(kFullBoard);
    (*stage.SpecialBlock)[Position(2, 3).ToInt()] = ESpecial_Bomb;
    (*stage.SpecialBlock)[Position(6, 0).ToInt()] = ESpecial_EatLineDir1;
    build();
    EXPECT_EQ(at(2, 3)->special, ESpecial_Bomb);
    // The sprite name ends in the colour number, so a bomb of colour 3 shows "Bomb3".
    EXPECT_EQ(view(2, 3).sprite, "Bomb" + std::to_string(at(2, 3)->color));
    EXPECT_EQ(at(6, 0)->special, ESpecial_EatLineDir1);
    // A cell without an entry stays normal.
    EXPECT_EQ(at(0, 0)->special, ESpecial_Normal);
}

TEST_F(SetupTest, BuildingOverAnUnclearedBoardLosesNoRecord) {
    layout(kFullBoard);
    build();
    // Leaves one tovo in the middle of its removal, so the rebuild also has to deal with a counter
    // that is not zero.
    at(0, 0)->Eat(0.0f, BoardTestAccess::state(board()).m_counts);
    build();
    // If the old 42 records were not given back, 84 would be missing from the pool.
    EXPECT_EQ(board().FreeTovoCount(), GameLogic::kPoolSize - 42);
    EXPECT_EQ(board().State().m_counts.EatingBlockCount, 0);
}

}  // namespace
}  // namespace tovos::testing
