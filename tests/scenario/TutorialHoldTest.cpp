// The board's side of the tutorial: which trigger is due, that only play is taught, and how the
// tutorial lets go of the board.
#include <gtest/gtest.h>

#include <vector>

#include "BoardFixture.h"
#include "support/BoardTestAccess.h"

namespace tovos::testing {
namespace {

// Checks when the board hands a tutorial group to its show hook and when it returns to play.
// Groups are keyed by the number of moves made, here 0, 2 and 1000. The hook records each trigger
// and answers with accept: a yes puts the board into EGameState_FTUE until EndFTUE, a no leaves it
// in play. SetUp only lays out the stage and sets the hook, so each test calls build and then
// startPlay, which asks for group 0.
class TutorialHoldTest : public BoardFixture {
  protected:
    void SetUp() override {
        layout("o o o o o / o o o o o / o o o o o / o o o o o / o o o o o");
        (*stage.FTUEMap)[0].push_back(FTUEData{});
        (*stage.FTUEMap)[2].push_back(FTUEData{});
        (*stage.FTUEMap)[1000].push_back(FTUEData{});
        GameLogic::TutorialHooks hooks;
        hooks.show = [this](int32_t trigger, const std::vector<FTUEData>&) {
            shown.push_back(trigger);
            return accept;
        };
        board().SetTutorialHooks(std::move(hooks));
    }

    // Every trigger the hook was asked for, in order, refused ones included.
    std::vector<int32_t> shown;
    bool accept = true;
};

TEST_F(TutorialHoldTest, TheTriggerIsTheMovesMadeAndOnlyPlayIsTaught) {
    build();
    startPlay();
    EXPECT_EQ(shown, (std::vector<int32_t>{0})) << "before the first move";
    EXPECT_EQ(board().GetGameFlow(), EGameState_FTUE);
    board().EndFTUE();
    ASSERT_EQ(board().GetGameFlow(), EGameState_Playing);

    const int32_t granted = board().CurStageData().StepLimit;
    BoardTestAccess::state(board()).PlayingStageData.StepLimit = granted - 1;
    board().CheckFTUE();
    EXPECT_EQ(shown.size(), 1u) << "no group for one move";
    // Moves made are the granted moves less those left: granted - (granted - 2) = 2, so group 2 is
    // now due.
    BoardTestAccess::state(board()).PlayingStageData.StepLimit = granted - 2;
    for (TGameFlow over : {EGameState_End, EGameState_EffectTime, EGameState_EndEatingSpecial}) {
        board().SetGameFlow(over);
        board().CheckFTUE();
        EXPECT_EQ(board().GetGameFlow(), over) << "a cascade that ended play is never taught";
    }
    EXPECT_EQ(shown.size(), 1u);
    // The same group is shown once play is back, so the loop above held it back and did not use it
    // up.
    board().SetGameFlow(EGameState_Playing);
    board().CheckFTUE();
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 2}));

    BoardTestAccess::state(board()).PlayingStageData.StepLimit = granted - 1000;
    // Showing group 2 left the flow in the tutorial. Without this line the check would pass
    // because of the flow, not because of the limit of 1000.
    board().SetGameFlow(EGameState_Playing);
    board().CheckFTUE();
    EXPECT_EQ(shown.size(), 2u) << "groups from 1000 on are never shown";
}

TEST_F(TutorialHoldTest, LettingGoReturnsToPlayOnlyFromTheTutorial) {
    build();
    startPlay();
    ASSERT_EQ(board().GetGameFlow(), EGameState_FTUE);
    board().EndFTUE();
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);
    board().SetGameFlow(EGameState_EffectTime);
    board().EndFTUE();
    EXPECT_EQ(board().GetGameFlow(), EGameState_EffectTime) << "an effect is never cut short";
}

TEST_F(TutorialHoldTest, ARefusedGroupAStoppedTutorialAndATaughtStageLeaveTheBoardInPlay) {
    accept = false;
    build();
    startPlay();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);

    // The hook would accept now, so an unchanged count shows that the stop kept it from being
    // asked.
    accept = true;
    board().StopFTUE();
    board().CheckFTUE();
    EXPECT_EQ(shown.size(), 1u);
    // Releasing the stage's presentation (leaving it, or a replay) clears the stop.
    board().ClearGame();
    build();
    startPlay();
    EXPECT_EQ(shown.size(), 2u);
    // A stage whose end screen was reached before stays untaught.
    vars.setPlayerData("StageFTUEFinished", 1);
    // Built again after the value is set; the last start left the board in the tutorial, so
    // finding it in play shows that group 0 was skipped.
    build();
    startPlay();
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);
    EXPECT_EQ(shown.size(), 2u);
}

}  // namespace
}  // namespace tovos::testing
