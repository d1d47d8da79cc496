// Chocolate growth, the stoppers, plus tovos and the stage clock, hurry-up warnings, and the
// boosters in play and after a lost stage.

#include <gtest/gtest.h>

#include "SpecialsFixture.h"
#include "config/TovosConfig.h"
#include "support/BoardTestAccess.h"

namespace tovos::testing {
namespace {

// Checks boosters, chocolate and the stage clock by playing short scenes on a board and reading
// its state back. A test sets up the stage first, then builds and starts it, and only then paints
// tovos or places specials. Moves are either swiped and run until still, or faked by calling the
// drop-end step directly, which chocolate, the stoppers and the hurry-up notices react to. Tests
// that run a second stage clear the game in between, since they reuse one board.
class ItemsTest : public SpecialsFixture {
  protected:
    // What the cascade end of one move sees: the swap asked for growth, the board is still.
    void endOfMove() {
        // OnDropEnd grows chocolate only while this flag is up and the flag is down again
        // afterwards, so each faked move has to set it anew.
        BoardTestAccess::state(board()).m_chocolateNeedGrow = true;
        board().OnDropEnd();
    }

    // Counts flags over the full 9 by 9 grid, so it fits smaller layouts too and stays independent
    // of the board's own ChocolateCount.
    int32_t chocolate() {
        int32_t count = 0;
        for (int32_t x = 0; x < 9; ++x) {
            for (int32_t y = 0; y < 9; ++y) {
                count +=
                    board().State().PlayingStageData.CheckFlag(x, y, GridFlag::Chocolate) ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(ItemsTest, ChocolateSpreadsToOneNeighbourButNeverOntoFruit) {
    // (1, 1) is chocolate; of its six neighbours only (2, 1) holds a plain tovo.
    layout("o o o / o x o / o o o");
    build();
    startPlay();
    paint("8 8 8 / 8 . 1 / 8 8 8");
    // The first call turns (2, 1) into chocolate. The other four find only fruit around both
    // chocolate cells, so the count must stop at 2 and not climb to 6.
    for (int i = 0; i < 5; ++i) {
        board().ChocolateGrow();
    }
    EXPECT_EQ(chocolate(), 2) << "it spread once, onto the only plain tovo";
    EXPECT_TRUE(board().State().PlayingStageData.CheckFlag(2, 1, GridFlag::Chocolate));
    EXPECT_EQ(at(2, 1), nullptr);
    // An overrun cell must also stop producing tovos, or a new one could appear on the chocolate.
    EXPECT_TRUE(board().State().PlayingStageData.CheckFlag(2, 1, GridFlag::NotGenerateTovo));
    EXPECT_FALSE(board().State().PlayingStageData.CheckFlag(2, 1, GridFlag::GenerateTovo));
    EXPECT_EQ(board().State().PlayingStageData.ChocolateCount, 2);
    for (int32_t x = 0; x < 3; ++x) {
        for (int32_t y = 0; y < 3; ++y) {
            if (at(x, y) != nullptr) {
                EXPECT_EQ(at(x, y)->color, EColor_Nut1) << "the fruit are still there";
            }
        }
    }
}

TEST_F(ItemsTest, ChocolateGrowsOnlyAfterAMoveThatRemovedNone) {
    // Chocolate at (1, 1), beside the line the move makes in column 0, and at (4, 4).
    struct Case {
        const char* name;
        bool nearChocolate;
        // Chocolate cells once the board is still. There are two at the start: the near move
        // removes one, which blocks growth, 2 - 1 = 1; the far move removes none and growth adds
        // one, 2 + 1 = 3.
        int32_t after;
    };
    for (const Case& c :
         {Case{"move beside chocolate", true, 1}, Case{"move far away", false, 3}}) {
        SCOPED_TRACE(c.name);
        board().ClearGame();
        layout("ob ob ob ob ob / o x o o o / o o o o o / o o o o o / o o o o x");
        build();
        startPlay();
        paintNoNeighbourMatches();
        const int32_t x = c.nearChocolate ? 0 : 3;
        // Column x's top three line up when (x, 3) is dragged up.
        board().ChangeColor(Position(x, 1), at(x, 0)->color);
        swipe(Position(x, 3), EDir_Up);
        ASSERT_TRUE(runUntilStill()) << render();
        EXPECT_EQ(chocolate(), c.after) << render();
    }
}

// The chocolate starts among plain tovos, so growth has room at each step and a count that stays
// at 1 is the stopper's doing.
TEST_F(ItemsTest, ChocolateStopperHoldsForSevenMoves) {
    layout("o o o / o x o / o o o");
    build();
    startPlay();
    board().UseStopChocoItem();
    for (int move = 1; move <= 6; ++move) {
        endOfMove();
        EXPECT_EQ(chocolate(), 1) << "move " << move;
        EXPECT_TRUE(board().State().IsStopingChocoGrow);
    }
    // The stopper counts its last move down before chocolate may grow, so the 7th move's end
    // already grows it.
    endOfMove();
    EXPECT_FALSE(board().State().IsStopingChocoGrow);
    EXPECT_EQ(chocolate(), 2);
    endOfMove();
    EXPECT_EQ(chocolate(), 3);
}

TEST_F(ItemsTest, HammerTakesItsTargetAndThreeLinesAndGrowsNoChocolate) {
    layout("ob ob ob ob ob / o o o o o / o o o o o / o o o o o / o o o o x");
    build();
    startPlay();
    paintNoNeighbourMatches();
    endOfMove();  // the move before: chocolate grew once
    ASSERT_EQ(chocolate(), 2);
    // The flag must be spent before the hammer strikes; a growth still pending from the faked move
    // would show up in the hammer's cascade and spoil the last count.
    ASSERT_FALSE(board().State().m_chocolateNeedGrow);

    const int32_t moves = board().State().PlayingStageData.StepLimit;
    // Tapped while the hammer was chosen; the confirmation names no cell.
    board().SetBoosterHooks({[] { return PurchasedItem::ItemInGame_Hammer; }, nullptr});
    const platform::PixelPoint tapped = cellPixel(Position(1, 1));
    board().OnTap({0, tapped.x, tapped.y});
    // With the hook gone the board no longer sees a chosen hammer, so UseItem has to go by the
    // cell kept from the tap.
    board().SetBoosterHooks({});
    ASSERT_TRUE(board().UseItem(PurchasedItem::ItemInGame_Hammer));
    EXPECT_TRUE(eating(Position(1, 1)));
    EXPECT_TRUE(eating(Position(1, 4))) << "down its column";
    // Both ends of one diagonal through the target: two cells down-right, then one cell up-left.
    EXPECT_TRUE(eating(GameLogic::GoTo(Position(1, 1), EDir_DownRight, 2)));
    EXPECT_TRUE(eating(GameLogic::GoTo(Position(1, 1), EDir_LeftUp, 1)));
    ASSERT_TRUE(runUntilStill()) << render();
    EXPECT_GT(board().GetProgress(), 0);
    EXPECT_EQ(board().State().PlayingStageData.StepLimit, moves) << "the hammer is no move";
    EXPECT_EQ(chocolate(), 2) << "the hammer's cascade grows no chocolate";

    EXPECT_FALSE(board().UseItem(PurchasedItem::ItemInGame_Hammer, Position(4, 4)))
        << "no tovo on chocolate";
    // (0, 0) is a birth cell far from the chocolate, so the ended stage is the reason left to
    // refuse it.
    board().SetGameFlow(EGameState_End);
    EXPECT_FALSE(board().UseItem(PurchasedItem::ItemInGame_Hammer, Position(0, 0)))
        << "only in play";
}

TEST_F(ItemsTest, TimeStopperHoldsTheClockForSevenMoves) {
    layout(kFull9x9);  // a board with moves: idle time passes without a reshuffle
    makeTimed(60);
    build();
    startPlay();
    ASSERT_TRUE(board().UseItem(PurchasedItem::ItemInGame_TimeStoper));
    EXPECT_FALSE(board().UseItem(PurchasedItem::ItemInGame_TimeStoper)) << "already running";
    runFrames(1);
    const float left = board().GetTimeRemain();
    for (int move = 1; move <= 7; ++move) {
        runFor(1.0);
        EXPECT_FLOAT_EQ(board().GetTimeRemain(), left) << "move " << move;
        // A drop end counts as a move for the stopper even without a growth request; the seventh
        // switches it off.
        board().OnDropEnd();
    }
    EXPECT_FALSE(board().State().IsStoppingTime);
    runFor(1.0);
    // The clock goes on from where it stood: about one second is gone, not the seven that passed
    // while it was held.
    EXPECT_NEAR(board().GetTimeRemain(), left - 1.0f, 0.05f);
}

TEST_F(ItemsTest, PlusTovoRemovedInPlayAddsSixSeconds) {
    layout("o o o / o o o");
    makeTimed(60);
    build();
    startPlay();
    board().SetGameTime(10);
    setSpecial(Position(1, 1), ESpecial_NormalPlus6);
    // Removed directly, without a match, so only the six seconds for the removal count: 10 + 6 =
    // 16.
    board().EatBlock(Position(1, 1), TovosConfig::EatEffect, 0.0f);
    EXPECT_NEAR(board().GetTimeRemain(), 16.0f, 0.02f);
}

TEST_F(ItemsTest, PlayOnBoostersResumeALostStage) {
    layout(kFull9x9);  // a board with moves: idle time passes without a reshuffle
    makeTimed(5);
    build();
    startPlay();
    EXPECT_FALSE(board().UseItem(PurchasedItem::ItemAfterGame_PlusTime)) << "not lost yet";
    runFor(6.0);
    ASSERT_EQ(board().GetGameFlow(), EGameState_End);
    ASSERT_TRUE(board().UseItem(PurchasedItem::ItemAfterGame_PlusTime));
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);
    EXPECT_FLOAT_EQ(board().GetTimeRemain(), 15.0f) << "exactly 15 s, whatever the limit";
    EXPECT_EQ(gameSpeed, 1.0f);
    runFor(1.0);
    EXPECT_NEAR(board().GetTimeRemain(), 14.0f, 0.05f) << "and the clock runs again";

    board().ClearGame();
    stage.StepLimit = 3;
    // The time limit of the first half has to go, or the second stage would still run against the
    // clock.
    stage.TimeLimit = 0;
    build();
    startPlay();
    board().SetMovesLeft(0);
    board().ProcessCheckStageFinish();
    ASSERT_EQ(board().GetGameFlow(), EGameState_End);
    ASSERT_TRUE(board().UseItem(PurchasedItem::ItemAfterGame_PlusStep));
    // Five moves from zero, though the stage itself allowed three.
    EXPECT_EQ(board().State().PlayingStageData.StepLimit, 5);
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);
    EXPECT_TRUE(board().IsMoveAble());
}

TEST_F(ItemsTest, ReshuffleBoosterRunsTheReshuffleEffect) {
    layout("ob ob ob / o o o / o o o");
    build();
    startPlay();
    ASSERT_TRUE(board().UseItem(PurchasedItem::ItemInGame_Resort));
    EXPECT_EQ(board().GetGameFlow(), EGameState_EffectTime);
    EXPECT_EQ(board().State().m_curSpecialEffect, EResortEffect);
    EXPECT_FALSE(board().UseItem(PurchasedItem::ItemInGame_Resort)) << "not during an effect";
    EXPECT_FALSE(board().UseItem(PurchasedItem::ItemPreGame_PlusStep)) << "acts at build only";
    runFor(3.0);
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);
}

TEST_F(ItemsTest, HurryUpWarnsOncePerStage) {
    layout(kFull9x9);  // a board with moves: idle time passes without a reshuffle
    stage.StepLimit = 6;
    build();
    startPlay();
    board().SetMovesLeft(5);
    // Both drop ends happen with five moves left; only the first may warn.
    board().OnDropEnd();
    board().OnDropEnd();
    EXPECT_EQ(recorded().count(BoardNotice::HurryUpSteps), 1);
    EXPECT_EQ(recorded().count(Audio_Only5StepLeft), 0) << "queued for the next frame";
    runFrames(1);
    EXPECT_EQ(recorded().count(Audio_Only5StepLeft), 1);

    board().ClearGame();
    makeTimed(30);
    build();
    startPlay();
    // The warning comes at 15 s left. After 14.9 s there are 15.1 left and no notice; 0.2 s more
    // leaves 14.9 and brings it.
    runFor(14.9);
    EXPECT_EQ(recorded().count(BoardNotice::HurryUpTime), 0);
    runFor(0.2);
    EXPECT_EQ(recorded().count(BoardNotice::HurryUpTime), 1);
    runFor(1.0);
    EXPECT_EQ(recorded().count(BoardNotice::HurryUpTime), 1);
    EXPECT_EQ(recorded().count(Audio_Only15SecLeft), 1);
}

}  // namespace
}  // namespace tovos::testing
