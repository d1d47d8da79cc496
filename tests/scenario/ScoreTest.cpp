// Points, stage targets and limits, and how a stage ends: won with moves left, won on the last
// move, lost, and the design events of a loss.

#include <gtest/gtest.h>

#include <vector>

#include "SpecialsFixture.h"
#include "config/TovosConfig.h"
#include "support/BoardTestAccess.h"

namespace tovos::testing {
namespace {

// Brings small stages to their end and checks what the board then reports: its flow state, the
// notices and score numbers the recorder caught, and the analytics events. Some tests play real
// swaps and let time run, so that the end sequence unfolds; others write counts or the time left
// into the state and call the finish checks directly. Goals and limits are set before the build,
// progress after it. Tests that go through several stages reuse one board and one recorder, so
// exact counts depend on clearing them in between.
class ScoreTest : public SpecialsFixture {
  protected:
    // Five columns with birth cells on top and jelly in the corner. Painted without matching
    // neighbours, then (0, 1) made purple: dragging (0, 3) up lines up column 0's top three.
    static constexpr const char* kJellyBoard =
        "obj ob ob ob ob / o o o o o / o o o o o / o o o o o / o o o o o";

    // Layout and stage settings must be in place before the call. It leaves one known winning
    // swap: (0, 0) and (0, 3) are already purple, so with (0, 1) purple too the drag clears the
    // jelly at (0, 0).
    void buildWithOneLineMove() {
        build();
        startPlay();
        paintNoNeighbourMatches();
        board().ChangeColor(Position(0, 1), EColor_Purple);
    }

    // Score numbers of at least `atLeast` points, in the order shown.
    std::vector<int> numbersFrom(int atLeast) {
        std::vector<int> out;
        for (const auto& n : recorded().numbers()) {
            // Rewards start at 1500, so a floor of 1500 drops the small match scores and still
            // keeps the first reward, which lies exactly on it.
            if (n.number >= atLeast) {
                out.push_back(n.number);
            }
        }
        return out;
    }
};

TEST_F(ScoreTest, WonStageTurnsItsMovesLeftIntoRewardsOrEndsAtOnce) {
    struct Case {
        int32_t stepLimit;
        // One reward for each move left after the winning swap, each 100 above the one before: 4 -
        // 1 = 3 moves give 1500, 1600 and 1700.
        std::vector<int> rewards;
    };
    for (const Case& c : {Case{4, {1500, 1600, 1700}}, Case{1, {}}}) {
        SCOPED_TRACE(c.stepLimit);
        board().ClearGame();
        // Notices and numbers add up over a test; without this the second case would also count
        // the first one's dialog and rewards.
        recorded().clear();
        layout(kJellyBoard);
        stage.Target = GameTarget::ClearJelly;
        stage.StepLimit = c.stepLimit;
        stage.StarScore = {10, 20, 30};
        buildWithOneLineMove();
        swipe(Position(0, 3), EDir_Up);
        ASSERT_TRUE(runUntilStill()) << render();

        const int32_t left = c.stepLimit - 1;
        EXPECT_EQ(board().State().m_stepCountWhenReachTarget, left);
        // With no move left there is nothing to turn into rewards, so the stage is over once the
        // board is still, and no end notice is shown.
        if (left == 0) {
            EXPECT_EQ(board().GetGameFlow(), EGameState_End) << "won on the last move";
            EXPECT_EQ(recorded().count(BoardNotice::ShowEndNotice), 0);
        } else {
            EXPECT_EQ(board().GetGameFlow(), EGameState_ZivuvArezaAnim);
            EXPECT_EQ(recorded().count(BoardNotice::ShowEndNotice), 1);
            runFor(1.0);
            EXPECT_EQ(board().GetGameFlow(), EGameState_ZivuvArezaAnim) << "the celebration";
            runFor(10.0);
        }
        EXPECT_EQ(board().GetGameFlow(), EGameState_End);
        EXPECT_EQ(board().State().PlayingStageData.StepLimit, 0);
        EXPECT_EQ(numbersFrom(1500), c.rewards);
        runFor(1.0);
        EXPECT_EQ(recorded().count(BoardNotice::StageEndDialog), 1);
        EXPECT_EQ(recorded().count(BoardNotice::ShowGameEndWindow), 0);
        for (int32_t x = 0; x < 5; ++x) {
            for (int32_t y = 0; y < 5; ++y) {
                EXPECT_TRUE(at(x, y) == nullptr || at(x, y)->special == ESpecial_Normal)
                    << "the reward line clearers fired\n"
                    << render();
            }
        }
    }
}

TEST_F(ScoreTest, ScoreStageIsPlayedToItsMoveLimit) {
    layout(kFull9x9);
    stage.Target = GameTarget::GetScore;
    stage.StepLimit = 3;
    // One line of three scores 50 and passes the first threshold, so the move limit alone keeps
    // the stage going; the high second and third thresholds keep the star count at 1.
    stage.StarScore = {10, 20000, 30000};
    build();
    startPlay();
    for (int move = 1; move <= 3; ++move) {
        ASSERT_TRUE(playHintedMove()) << render();
        ASSERT_TRUE(runUntilStill()) << render();
        runFor(0.1);  // any end notice or sequence runs on fixed steps
        if (move < 3) {
            EXPECT_GE(board().GetProgress(), 10);
            EXPECT_EQ(board().GetGameFlow(), EGameState_Playing) << "after move " << move;
        }
    }
    runFor(10.0);
    EXPECT_EQ(board().GetGameFlow(), EGameState_End);
    runFor(1.0);
    EXPECT_EQ(recorded().count(BoardNotice::StageEndDialog), 1) << "won";
    EXPECT_EQ(recorded().count(BoardNotice::ShowGameEndWindow), 0);
    EXPECT_EQ(board().GetStarCount(), 1);
}

TEST_F(ScoreTest, ExtraScoreBoosterMultipliesEveryAddition) {
    layout("o o o");
    build();
    BoardTestAccess::state(board()).m_gettingExtraScore = true;
    board().AddProgress(50, 0, 0);
    EXPECT_EQ(board().GetProgress(), 60);
    // Each addition is raised by a fifth on its own: 50 becomes 60 and 75 becomes 90, 150 in all.
    // Raising the running total instead would give (60 + 75) x 1.2 = 162.
    board().AddProgress(75, 1, 0);
    EXPECT_EQ(board().GetProgress(), 150);
    ASSERT_EQ(recorded().numbers().size(), 2u);
    EXPECT_EQ(recorded().numbers()[0].number, 60) << "the number shown is the one added";
    EXPECT_EQ(recorded().numbers()[1].number, 90);
}

TEST_F(ScoreTest, StepRewardGrowsByAHundredUpToFourThousand) {
    EXPECT_EQ(GameLogic::StepReward(0), 1500);
    // The argument counts from 0: 1500 + 2 x 100 = 1700, and 25 is the first to reach 4000. For 29
    // the sum would be 4400, so the cap decides.
    EXPECT_EQ(GameLogic::StepReward(2), 1700);
    EXPECT_EQ(GameLogic::StepReward(24), 3900);
    EXPECT_EQ(GameLogic::StepReward(25), 4000);
    EXPECT_EQ(GameLogic::StepReward(29), 4000) << "the 30th reward";
}

TEST_F(ScoreTest, EachTargetIsMetByItsOwnCounts) {
    layout("oj o o / o o o");
    stage.StarScore = {100, 200, 300};
    stage.StepLimit = 10;

    stage.Target = GameTarget::ClearJelly;
    build();
    EXPECT_FALSE(board().IsStageFinish());
    // Goals live in the stage and progress in the playing state, so each part builds with its
    // goals and then changes only the state to meet them.
    BoardTestAccess::state(board()).PlayingStageData.ClearFlag(0, 0, GridFlag::Jelly);
    EXPECT_TRUE(board().IsStageFinish());

    board().ClearGame();
    stage.Target = GameTarget::BringFruitDown;
    stage.Nut1Count = 2;
    stage.Nut2Count = 1;
    stage.NutInitCount = 0;
    layout("ob o o / o o o");
    build();
    BoardTestAccess::state(board()).PlayingStageData.Nut1Count = 2;
    EXPECT_FALSE(board().IsStageFinish());
    // Both kinds of fruit have to reach their goals; 2 of 2 for the first was not enough.
    BoardTestAccess::state(board()).PlayingStageData.Nut2Count = 1;
    EXPECT_TRUE(board().IsStageFinish());

    board().ClearGame();
    stage.Target = GameTarget::Collect;
    stage.CollectCount = {5, 0, 3};
    stage.CollectColors = {EColor_Purple, EColor_Green, EColor_Blue};
    build();
    BoardTestAccess::state(board()).PlayingStageData.CollectCount = {5, 0, 2};
    EXPECT_FALSE(board().IsStageFinish());
    BoardTestAccess::state(board()).PlayingStageData.CollectCount = {5, 0, 3};
    EXPECT_TRUE(board().IsStageFinish()) << "a goal of 0 is no goal";

    board().ClearGame();
    stage.Target = GameTarget::GetScore;
    build();
    startPlay();
    BoardTestAccess::state(board()).m_progress = 150;
    EXPECT_FALSE(board().IsStageFinish()) << "moves left: a score stage goes on";
    board().SetMovesLeft(0);
    EXPECT_TRUE(board().IsStageFinish());
    EXPECT_TRUE(board().CheckLimit());
    BoardTestAccess::state(board()).m_progress = 99;
    EXPECT_FALSE(board().IsStageFinish());
    // The star count is 1 even at 99 points, below the first threshold, so a count of 1 does not
    // prove that a score stage was won.
    EXPECT_EQ(board().GetStarCount(), 1);
    BoardTestAccess::state(board()).m_progress = 200;
    EXPECT_EQ(board().GetStarCount(), 2);
    BoardTestAccess::state(board()).m_progress = 300;
    EXPECT_EQ(board().GetStarCount(), 3);
}

// Time and moves differ here: having 0 moves left uses the limit up, but 0 s left does not; the
// time has to fall below zero.
TEST_F(ScoreTest, TimeLimitIsUsedUpOnlyAfterTheLimitHasPassed) {
    layout("o o o");
    makeTimed(30);
    build();
    startPlay();
    EXPECT_FALSE(board().CheckLimit());
    board().SetGameTime(0);
    EXPECT_FALSE(board().CheckLimit()) << "exactly at the limit";
    board().SetGameTime(-1);
    EXPECT_TRUE(board().CheckLimit());
}

TEST_F(ScoreTest, LossAtACascadeEndSendsTheFailureEventsOfItsTarget) {
    RecordingAnalytics analytics;
    struct Case {
        GameTarget target;
        // Null when the target has no event of its own and the score event stands alone.
        const char* event;
        std::vector<float> values;
    };
    const Case cases[] = {
        {GameTarget::ClearJelly, "Stage12:Failed:JellyCount", {4.0f}},  // 1 single + 1 double
        {GameTarget::BringFruitDown, "Stage12:Failed:NutCount", {0.0f}},
        {GameTarget::Collect, "Stage12:Failed:Collect", {4.0f, 0.0f, 3.0f}},
        {GameTarget::GetScore, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.target));
        board().ClearGame();
        analytics.events.clear();
        layout("obj oJ o / o o o");
        stage.Target = c.target;
        stage.StepLimit = 5;
        stage.StarScore = {1200, 2000, 3000};
        stage.Nut1Count = 3;
        stage.NutInitCount = 0;
        stage.CollectCount = {5, 0, 3};
        vars.CurStageNum = 12;
        build();
        board().SetAnalytics(&analytics);
        startPlay();
        analytics.events.clear();  // only the events of the loss
        // Set against goals of 5, 0 and 3; the collect event carries what is still missing: 4, 0
        // and 3.
        BoardTestAccess::state(board()).PlayingStageData.CollectCount = {1, 0, 0};
        BoardTestAccess::state(board()).m_progress = 900;
        board().SetMovesLeft(0);
        board().ProcessCheckStageFinish();
        EXPECT_EQ(board().GetGameFlow(), EGameState_End);
        ASSERT_EQ(analytics.events.size(), c.event != nullptr ? 2u : 1u);
        EXPECT_EQ(analytics.events[0].name, "Stage12:Failed:Score_Percent");
        // The score as a share of the first star's threshold: 900 / 1200 = 0.75. This event comes
        // first, whatever the target.
        EXPECT_EQ(analytics.events[0].values, std::vector<float>{0.75f});
        if (c.event != nullptr) {
            EXPECT_EQ(analytics.events[1].name, c.event);
            EXPECT_EQ(analytics.events[1].values, c.values);
        }
        runFor(0.6);
        EXPECT_EQ(recorded().count(BoardNotice::ShowGameEndWindow), 1);
        recorded().clear();
    }

    // The stage settings are still those of the last case, whose loss sent one event; with
    // analytics off a loss must send none.
    analytics.on = false;
    analytics.events.clear();
    board().ClearGame();
    build();
    board().SetAnalytics(&analytics);
    startPlay();
    board().SetMovesLeft(0);
    board().ProcessCheckStageFinish();
    EXPECT_TRUE(analytics.events.empty()) << "analytics off";
}

TEST_F(ScoreTest, BuildingAStageWithoutStarsSendsItsStartEvent) {
    RecordingAnalytics analytics;
    // Set before the build, because the build itself sends the start event.
    board().SetAnalytics(&analytics);
    layout("o o o");
    vars.CurStageNum = 3;
    // Stage numbers start at 1 and the array at 0: stage 3 reads the third entry, 0 stars, and
    // stage 2 the second, 1 star.
    vars.StageStarArray = {2, 1, 0, 0};
    build();
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "Stage3:Start");
    EXPECT_TRUE(analytics.events[0].values.empty());

    board().ClearGame();
    vars.CurStageNum = 2;
    build();
    EXPECT_EQ(analytics.events.size(), 1u) << "a stage with a star sends none";
}

TEST_F(ScoreTest, TimedStageOutOfTimeFiresItsSpecialsBeforeTheLoss) {
    RecordingAnalytics analytics;
    layout(kJellyBoard);
    makeTimed(20);
    stage.Target = GameTarget::ClearJelly;
    build();
    // Attached only after the build, so that a start event cannot upset the check for no events at
    // the end.
    board().SetAnalytics(&analytics);
    startPlay();
    paintNoNeighbourMatches();
    setSpecial(Position(3, 3), ESpecial_Bomb);  // far from the jelly in the corner
    board().SetGameTime(-1);
    runFor(0.05);
    EXPECT_EQ(recorded().count(BoardNotice::ClosePurchaseWindows), 1);
    EXPECT_EQ(board().GetGameFlow(), EGameState_ZivuvArezaAnim);
    runFor(6.0);
    EXPECT_EQ(board().GetGameFlow(), EGameState_End) << render();
    EXPECT_NE(at(3, 3)->special, ESpecial_Bomb) << "the bomb went off";
    // The bomb is too far away to clear the jelly, so the target stays unmet and the end sequence
    // closes with a loss.
    EXPECT_EQ(recorded().count(BoardNotice::ShowGameEndWindow), 1) << "lost in the end";
    EXPECT_EQ(recorded().count(BoardNotice::StageEndDialog), 0);
    EXPECT_TRUE(analytics.events.empty()) << "a loss declared by the end sequence sends none";
}

TEST_F(ScoreTest, SpecialOnAFruitDoesNotHoldUpTheEndSequence) {
    layout(kJellyBoard);
    stage.Target = GameTarget::ClearJelly;
    // The winning swap spends one move of three, so two are left and the reward sequence has to
    // run.
    stage.StepLimit = 3;
    stage.StarScore = {10, 20, 30};
    buildWithOneLineMove();
    paint(". . . . 8v");  // a line clearer kind on a fruit: no removal ever takes it
    swipe(Position(0, 3), EDir_Up);
    ASSERT_TRUE(runUntilStill()) << render();
    // If the end sequence waited for the special on the fruit to go, the flow would never reach
    // the end, however long this runs.
    runFor(10.0);
    EXPECT_EQ(board().GetGameFlow(), EGameState_End) << render();
    EXPECT_EQ(recorded().count(BoardNotice::StageEndDialog), 1);
}

}  // namespace
}  // namespace tovos::testing
