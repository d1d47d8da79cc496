/*
 * Plays whole stages on small boards and checks when moves are accepted, when the stage clock
 * runs, how a stage is won or lost, and how the start, restart and reshuffle sweeps are timed. A
 * test describes its cells with layout, sets the stage limits, builds, and then usually starts
 * play and paints colours before it swipes or calls the board directly. Time is advanced with
 * runFor, runFrames and the runUntil helpers, and results are read from the flow state, the board
 * state and the recorded notices, sounds and particles. Some tests write the board state through
 * BoardTestAccess to reach a condition without playing up to it. Two tests pin a board hash, so
 * they also react to a change in the order of random draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BoardFixture.h"
#include "config/TovosConfig.h"
#include "runtime/Timer.h"
#include "support/BoardTestAccess.h"

namespace tovos::testing {
namespace {

class FlowTest : public BoardFixture {
  protected:
    // 7 columns by 5 rows, 35 cells in all; the restart test counts one particle per tovo and
    // depends on that number.
    static constexpr const char* kBoard =
        "o o o o o o o / o o o o o o o / o o o o o o o / o o o o o o o / o o o o o o o";
};

// Each obstacle is set alone and taken back before the next one, because a leftover would let the
// later EXPECT_FALSE checks pass for the wrong reason.
TEST_F(FlowTest, MovesAreAllowedOnlyInPlayWithAStillBoard) {
    layout(kBoard);
    build();
    EXPECT_FALSE(board().IsMoveAble()) << "not started";
    startPlay();
    EXPECT_TRUE(board().IsMoveAble());

    for (TGameFlow flow : {EGameState_ResortAnim, EGameState_EffectTime, EGameState_ZivuvArezaAnim,
                           EGameState_EndEatingSpecial, EGameState_EndStepRewarding, EGameState_End,
                           EGameState_UnStart}) {
        board().SetGameFlow(flow);
        EXPECT_FALSE(board().IsMoveAble()) << "flow " << flow;
    }
    // Playing is not the only flow that takes moves: FTUE takes them too, so code that tests for
    // Playing alone is stricter than IsMoveAble.
    board().SetGameFlow(EGameState_FTUE);
    EXPECT_TRUE(board().IsMoveAble());
    board().SetGameFlow(EGameState_Playing);

    gameSpeed = 0.0f;
    EXPECT_FALSE(board().IsMoveAble()) << "paused";
    gameSpeed = 1.0f;
    BoardTestAccess::state(board()).m_counts.EatingBlockCount = 1;
    EXPECT_FALSE(board().IsMoveAble()) << "a removal runs";
    BoardTestAccess::state(board()).m_counts.EatingBlockCount = 0;
    BoardTestAccess::state(board()).timerMoveBlock.Play();
    EXPECT_FALSE(board().IsMoveAble()) << "a swap runs";
    BoardTestAccess::state(board()).timerMoveBlock.Stop();
    board().SetMovesLeft(0);
    EXPECT_FALSE(board().IsMoveAble()) << "no moves left";
    // A stage limit of 0 means unlimited moves, so the 0 moves left that blocked the board just
    // above no longer count.
    stage.StepLimit = 0;
    EXPECT_TRUE(board().IsMoveAble()) << "a stage without a move limit";
}

TEST_F(FlowTest, StartSweepRevealsEveryTovoThenPlayStartsThreeSecondsLater) {
    // 60 cells: the last of them is revealed about 500 + 1 + 59 x 8 = 973 ms after the start.
    layout(
        "o o o o o o o o o / o o o o o o o o o / o o o o o o o o o / o o o o o o o o o / "
        "o o o o o o o o o / o o o o o o o o o / o o o o o o");
    stage.StepLimit = 0;
    stage.TimeLimit = 90;
    build();
    EXPECT_EQ(board().GetGameFlow(), EGameState_UnStart);
    EXPECT_FLOAT_EQ(view(0, 0).spriteAlpha, 0.0f) << "tovos wait hidden for the sweep";
    board().PlayStartEffect();
    const float started = GameLogic::Now();
    EXPECT_FLOAT_EQ(board().GetTimeRemain(), 90.0f);

    // At 600 ms about (600 - 501) / 8 = 12 steps of the sweep have passed, so roughly 13 tovos are
    // out; the bound of 20 leaves room for frame timing but fails if the whole board appears at
    // once.
    runFor(0.6);
    const int early = recorded().countCalls("particle ResortOut");
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 20) << "the sweep reveals one tovo every 8 ms from 500 ms on";
    // The limit of 2 s keeps a sweep that never finishes from hanging the test; the upper bound on
    // the elapsed time then reports it.
    while (!board().State().m_bReadyToStart && GameLogic::Now() - started < 2.0f) {
        runFrames(1);
    }
    const float revealed = GameLogic::Now() - started;
    // Fixed steps come every 20 ms, so the sweep starts and ends up to a step late.
    EXPECT_GT(revealed, 0.97f);
    EXPECT_LT(revealed, 1.05f);
    EXPECT_EQ(recorded().countCalls("particle ResortOut"), 60);
    EXPECT_FLOAT_EQ(view(6, 0).spriteAlpha, 1.0f);
    EXPECT_FLOAT_EQ(board().GetTimeRemain(), 90.0f) << "the full time shows during the sweep";

    // The two runs bracket the pause between the last reveal and play: still waiting after 2.95 s,
    // playing after 3.05 s.
    runFor(2.95);
    EXPECT_EQ(board().GetGameFlow(), EGameState_EffectTime);
    runFor(0.1);
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);
    // A start time other than 0 marks a running stage clock. The idle time of the hint is also
    // counted from here, so the sweep does not use any of it up.
    EXPECT_NE(board().State().m_gameStartTime, 0);
    EXPECT_GT(board().State().m_lastHelpTime, 0.0f);
}

TEST_F(FlowTest, StageClockRunsFromStartAndCanBeSetAgain) {
    layout(kBoard);
    makeTimed(2);  // no plus tovo, so the lost stage ends at once
    build();
    EXPECT_FLOAT_EQ(board().GetTimeRemain(), 0.0f) << "the clock is not running before play";
    startPlay();
    runFor(1.0);
    // The tolerance of 0.02 s is one fixed step of 20 ms.
    EXPECT_NEAR(board().GetTimeRemain(), 1.0f, 0.02f);
    // 1.0 + 1.2 = 2.2 s of play is just past the limit of 2 s.
    runFor(1.2);
    EXPECT_EQ(board().GetGameFlow(), EGameState_End) << "time ran out on an idle board";
    EXPECT_FLOAT_EQ(board().GetTimeRemain(), 0.0f);
    EXPECT_EQ(recorded().count(Audio_TimeEnd), 1);

    // The flow is put back to Playing by hand after the new time is set. No frame runs from here
    // to the last check, so 15 and 15 + 5 = 20 can be compared exactly.
    board().SetGameTime(15);
    board().SetGameFlow(EGameState_Playing);
    EXPECT_FLOAT_EQ(board().GetTimeRemain(), 15.0f);
    board().AddGameTime(5);
    EXPECT_FLOAT_EQ(board().GetTimeRemain(), 20.0f);
}

TEST_F(FlowTest, ClockFreezeHoldsTheTimeLeftExactly) {
    layout(kBoard);
    stage.StepLimit = 0;
    stage.TimeLimit = 60;
    build();
    startPlay();
    runFor(0.5);
    board().UserStopTimeItem();
    // The remaining time is read one frame after the freeze begins, so that it is the held value
    // and can be compared exactly after 3 s.
    runFrames(1);
    const float left = board().GetTimeRemain();
    runFor(3.0);
    EXPECT_FLOAT_EQ(board().GetTimeRemain(), left);

    // The freeze is lifted through its flag instead of being waited out. One second later the
    // clock must show left - 1; if the 3 frozen seconds were charged as well, it would show left -
    // 4.
    BoardTestAccess::state(board()).IsStoppingTime = false;
    runFor(1.0);
    EXPECT_NEAR(board().GetTimeRemain(), left - 1.0f, 0.02f);
}

TEST_F(FlowTest, ClockFreezeDoesNotStartAStoppedClock) {
    layout(kBoard);
    build();
    board().SetGameFlow(EGameState_FTUE);
    runFor(1.0);
    // A start time of 0 means that the clock has not been started, although a second has passed in
    // a flow that accepts moves.
    EXPECT_EQ(board().State().m_gameStartTime, 0);
}

TEST_F(FlowTest, CollectedTovoCountsForTheGoalTakenWhenItsFlightStarted) {
    layout(kBoard);
    stage.Target = GameTarget::Collect;
    stage.CollectCount = {3, 3, 0};
    stage.CollectColors = {EColor_Blue, EColor_Red, EColor_None};
    build();
    startPlay();
    // Colour 3 ties this tovo to the first goal, as the assertion on CollectIndex confirms before
    // anything is removed.
    paint("3");
    TovoBlock* collected = at(0, 0);
    ASSERT_EQ(collected->CollectIndex, 0);
    collected->Eat(0.0f, BoardTestAccess::state(board()).m_counts);
    runFrames(2);
    ASSERT_TRUE(view(collected).flying);
    // The record is handed to another tovo before the flight ends.
    collected->CollectIndex = 1;
    runFor(1.2);
    // These counters go up from 0 towards the stage's 3. Had the goal been read at landing, the
    // changed index would have credited slot 1 instead.
    EXPECT_EQ(board().State().PlayingStageData.CollectCount[0], 1);
    EXPECT_EQ(board().State().PlayingStageData.CollectCount[1], 0);
    EXPECT_EQ(recorded().count(BoardNotice::RefreshTarget), 1);
}

// Requests are merged by sound within a frame: two Eat requests give one playback, while Cage
// still plays beside it. The second frame shows that the queue was emptied and nothing repeats.
TEST_F(FlowTest, QueuedSoundPlaysOncePerFrame) {
    layout(kBoard);
    build();
    startPlay();
    board().PlaySoundNextFrame(Audio_Eat);
    board().PlaySoundNextFrame(Audio_Eat);
    board().PlaySoundNextFrame(Audio_Cage);
    runFrames(1);
    EXPECT_EQ(recorded().count(Audio_Eat), 1);
    EXPECT_EQ(recorded().count(Audio_Cage), 1);
    runFrames(1);
    EXPECT_EQ(recorded().count(Audio_Eat), 1);
}

TEST_F(FlowTest, LineWithNothingToFallStillEndsTheCascade) {
    // One column and no birth cell: the last move makes a line in the top three rows, nothing
    // falls into them, and the stage must still be judged.
    layout("o / o / o / o");
    // The only swap uses up the only move, so the count goes from 1 to 0 and the end of this
    // cascade has to decide the stage.
    stage.StepLimit = 1;
    build();
    startPlay();
    paint("1 / 1 / 2 / 1");
    // The column 1 1 2 1 becomes 1 1 1 2. Rows 0 to 2 are removed, and the 2 already lies at the
    // bottom, so no landing can trigger the end of the cascade.
    swipe(Position(0, 2), EDir_Down);
    ASSERT_TRUE(runUntilStill()) << render();
    EXPECT_EQ(at(0, 0), nullptr) << render();
    EXPECT_EQ(board().State().PlayingStageData.StepLimit, 0);
    EXPECT_EQ(board().GetGameFlow(), EGameState_End) << "the lost stage was judged";
    // The lost stage enters End first and opens its window a little later, hence the extra wait
    // before the notice is counted.
    runFor(0.6);
    EXPECT_EQ(recorded().count(BoardNotice::ShowGameEndWindow), 1);
}

TEST_F(FlowTest, BoardWithoutMovesIsReshuffledAndLostWhenNoShuffleHelps) {
    // Two cells can never hold a line of three, so every order of these tovos fails and the
    // reshuffle has to give up.
    layout("o / o");
    build();
    paint("1 / 2");
    startPlay();
    runFor(1.1);
    EXPECT_EQ(recorded().count(BoardNotice::ShowNoMoveNotice), 1);
    EXPECT_EQ(board().GetGameFlow(), EGameState_EffectTime) << "the reshuffle starts at once";
    EXPECT_EQ(board().State().m_curSpecialEffect, EResortEffect);
    // The failure shows only once the effect has reached its shuffle, so the board is still in
    // EffectTime at the earlier checks and ends here.
    runFor(1.5);
    EXPECT_TRUE(board().State().ResortFailed);
    EXPECT_EQ(board().GetGameFlow(), EGameState_End);
}

TEST_F(FlowTest, RestartEffectRebuildsTheSameBoardAndPlaysOn) {
    layout(kBoard);
    // The restart has to draw the same colours again to match the picture taken before play, so
    // the seed is fixed.
    stage.Seed = 321;
    build();
    const std::string initial = render();
    startPlay();
    // Painting makes the board differ from its initial picture; otherwise a restart that rebuilt
    // nothing could pass the comparison below.
    paint("1 2 3 4 5 1 2");
    board().PlayRestartEffect();
    EXPECT_FALSE(board().IsMoveAble());
    runFor(3.0);
    ASSERT_EQ(board().GetGameFlow(), EGameState_Playing);
    EXPECT_EQ(render(), initial);
    // Each of the 7 x 5 = 35 tovos is hidden once and shown once.
    EXPECT_EQ(recorded().countCalls("particle ResortIn"), 35);
    EXPECT_EQ(recorded().countCalls("particle ResortOut"), 35);
}

TEST_F(FlowTest, SameSeedAndMovesGiveTheSameGame) {
    // Plays one complete game from layout to hash. Both runs go through the same steps, so a
    // difference between the hashes means that something other than seed and moves leaked into the
    // game.
    const auto play = [this]() {
        layout(kBoard);
        stage.Seed = 2024;
        stage.StepLimit = 30;
        build();
        startPlay();
        for (int move = 0; move < 6; ++move) {
            // Help can report a move without three cells to point at, as a colour clearer does, so
            // the third slot is checked before the hint is used as a swipe.
            if (!board().Help() || !board().State().m_saveHelpBlocks[2].IsAvailable()) {
                break;
            }
            swipe(board().State().m_saveHelpBlocks[0], board().State().m_saveHelpBlockDir);
            EXPECT_TRUE(runUntilStill()) << render();
        }
        // Fewer than 27 of 30 moves left means at least four were charged, so a loop that breaks
        // off early cannot make two nearly untouched boards count as the same game.
        EXPECT_LT(board().State().PlayingStageData.StepLimit, 27) << "moves were played";
        const uint64_t hash = boardHash();
        // The hash is taken before the board is cleared, and the clearing lets the next run build
        // from nothing.
        board().ClearGame();
        return hash;
    };
    const uint64_t first = play();
    EXPECT_EQ(play(), first);
    // Pinned: any change to the draws, scan orders or cascade rules changes every seeded stage.
    // Update the value only for a deliberate change of those rules.
    EXPECT_EQ(first, 5342482412698559648u);
}

TEST_F(FlowTest, AWholeBoardRemovedAtOnceRefillsTheSameWay) {
    // The heaviest cascade there is: 81 tovos come in together, land in one frame and are all
    // tested for lines at once. Pinned like the game above, so that making these frames cheaper
    // cannot change where a tovo lands or what it matches.
    std::string grid = "ob ob ob ob ob ob ob ob ob";
    for (int row = 1; row < kBlockCountY; ++row) {
        grid += " / o o o o o o o o o";
    }
    layout(grid);
    // Far more moves than the test needs, so a used-up move count cannot end the stage between the
    // cascades.
    stage.StepLimit = 1000;
    build(99);
    startPlay();
    // Each round starts from the board the previous refill left, so a difference in one cascade
    // carries on into the final hash.
    for (int cascade = 0; cascade < 3; ++cascade) {
        for (int32_t x = 0; x < kBlockCountX; ++x) {
            for (int32_t y = 0; y < kBlockCountY; ++y) {
                // All cells are removed without delay and before any frame runs, which is what
                // makes the whole refill arrive together.
                board().EatBlock(Position(x, y), "EatEffect", 0.0f);
            }
        }
        ASSERT_TRUE(runUntilStill(30.0)) << render();
    }
    EXPECT_EQ(boardHash(), 11856211551000727899u) << render();
}

}  // namespace
}  // namespace tovos::testing

namespace tovos::testing {
namespace {

class FlowMoveTest : public BoardFixture {
  protected:
    // Swapping (0,2) down makes a vertical line of 1s at the top of column 0; no refill.
    void layoutWithOneLine() {
        layout("o o o / o o o / o o o / o o o");
        build();
        // Column 0 reads 1 1 2 1 from the top, and exchanging rows 2 and 3 gives 1 1 1 2. With no
        // birth cell nothing random follows, so only that 2 remains in the column.
        paint("1 2 3 / 1 3 4 / 2 4 5 / 1 5 2");
    }
};

TEST_F(FlowMoveTest, TimedStageIsNotJudgedWhileASwapIsRunning) {
    makeTimed(1);
    layoutWithOneLine();
    startPlay();
    runFor(0.8);
    swipe(Position(0, 2), EDir_Down);
    // Makes sure the swap is really under way; the check on the flow below would prove nothing on
    // a still board.
    ASSERT_EQ(board().State().timerMoveBlock.GetState(), ERunning);
    runFor(0.1);  // the time runs out during the swap
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing) << "judged in the middle of the swap";
    ASSERT_TRUE(runUntilStill()) << render();
    // The move count goes down in a timed stage as well: from 0, one charged swap leaves -1. A
    // swap that was undone would have left it at 0.
    EXPECT_EQ(board().State().PlayingStageData.StepLimit, -1) << "the swap stood and was charged";
    EXPECT_EQ(board().GetGameFlow(), EGameState_End);
}

TEST_F(FlowMoveTest, PauseStopsTheClockAndTheMoves) {
    makeTimed(30);
    layoutWithOneLine();
    startPlay();
    // Pausing sets the game speed to 0, so the 2 s of frames below pass without moving the stage
    // clock, and the time left can be compared exactly.
    board().PauseGame();
    EXPECT_FLOAT_EQ(gameSpeed, 0.0f);
    EXPECT_FALSE(board().IsMoveAble());
    const float left = board().GetTimeRemain();
    runFor(2.0);
    EXPECT_FLOAT_EQ(board().GetTimeRemain(), left);
    board().ResumeGame();
    EXPECT_FLOAT_EQ(gameSpeed, 1.0f);
    EXPECT_TRUE(board().IsMoveAble());
    EXPECT_EQ(recorded().count(BoardNotice::ShowPlayWindows), 1);
}

TEST_F(FlowMoveTest, FiveMovesLeftWarnsOnceAtTheCascadeEnd) {
    // One swap takes the count from 6 to 5, the value at which the warning is due.
    stage.StepLimit = 6;
    layoutWithOneLine();
    startPlay();
    swipe(Position(0, 2), EDir_Down);
    ASSERT_TRUE(runUntilStill()) << render();
    runFrames(1);
    EXPECT_EQ(board().State().PlayingStageData.StepLimit, 5);
    EXPECT_EQ(recorded().count(BoardNotice::HurryUpSteps), 1);
    EXPECT_EQ(recorded().count(Audio_Only5StepLeft), 1);
    // Ends a cascade once more with the count still at 5, so only the memory of the earlier
    // warning can keep it from showing again.
    board().OnDropEnd();
    EXPECT_EQ(recorded().count(BoardNotice::HurryUpSteps), 1) << "shown once per stage";
}

TEST_F(FlowMoveTest, BigComboNoticeShowsForSixTenthsOfASecond) {
    layoutWithOneLine();
    startPlay();
    // The combo is written directly instead of being built up by five cascades; OnDropEnd reads
    // it, shows the notice and resets it to 0.
    BoardTestAccess::state(board()).m_comboCount = 5;
    board().OnDropEnd();
    EXPECT_EQ(board().State().m_comboCount, 0);
    EXPECT_EQ(recorded().count(BoardNotice::ShowBigCombo), 1);
    // The checks at 0.5 s and 0.7 s bracket the 0.6 s after which the notice is hidden.
    runFor(0.5);
    EXPECT_EQ(recorded().count(BoardNotice::HideBigCombo), 0);
    runFor(0.2);
    EXPECT_EQ(recorded().count(BoardNotice::HideBigCombo), 1);
}

TEST_F(FlowMoveTest, WonStageTurnsTheMovesLeftIntoRewardsAndEnds) {
    stage.Target = GameTarget::ClearJelly;  // no jelly: met at the first cascade end
    // Of the 3 moves one is spent on the winning swap, so 2 remain to be turned into rewards.
    stage.StepLimit = 3;
    layoutWithOneLine();
    setSpecial(Position(2, 3), ESpecial_NormalPlus6);  // a plus tovo goes like a special
    startPlay();
    swipe(Position(0, 2), EDir_Down);
    ASSERT_TRUE(runUntilStill()) << render();
    runFrames(2);
    EXPECT_EQ(board().GetGameFlow(), EGameState_ZivuvArezaAnim);
    EXPECT_EQ(board().State().m_stepCountWhenReachTarget, 2);
    runFor(8.0);
    EXPECT_EQ(board().GetGameFlow(), EGameState_End) << render();
    EXPECT_EQ(board().State().m_stepRewardCount, 2);
    int rewards = 0;
    for (const auto& number : recorded().numbers()) {
        // Only shown numbers of 1500 or 1600 are counted; anything else recorded is left out, and
        // the total has to agree with m_stepRewardCount.
        rewards += number.number == 1500 || number.number == 1600 ? 1 : 0;
    }
    EXPECT_EQ(rewards, 2);
    // A won stage announces itself with StageEndDialog, a lost one with ShowGameEndWindow, so
    // exactly one of the two may appear.
    EXPECT_EQ(recorded().count(BoardNotice::StageEndDialog), 1);
    EXPECT_EQ(recorded().count(BoardNotice::ShowGameEndWindow), 0);
    EXPECT_FALSE(board().AnySpecialOnBoard()) << render();
}

// A won stage with moves left, played to its end twice from the same seed with a tap in the
// middle of the rewards: the tap finishes them only on a board built to allow it, and the game
// ends the same either way.
TEST_F(FlowMoveTest, ATapFinishesTheEndRewardsAtOnceAndTheGameEndsTheSame) {
    // What has to be equal between the two ways of ending; the hash covers the board, the other
    // fields tell which part differs when it fails.
    struct Outcome {
        int32_t score = 0;
        int32_t stars = 0;
        int32_t rewards = 0;
        uint64_t hash = 0;
    };
    const auto playToTheEnd = [this](bool tapFinishes) {
        // Set before build, because the board takes over the permission to finish by tap when it
        // is built.
        vars.Comfort.reducedMotion = tapFinishes;
        stage.Target = GameTarget::ClearJelly;  // no jelly: met at the first cascade end
        stage.StepLimit = 8;
        layout("ob ob ob / o o o / o o o / o o o");  // refills draw on the generator
        build(4711);
        paint("1 2 3 / 1 3 4 / 2 4 5 / 1 5 2");
        startPlay();
        swipe(Position(0, 2), EDir_Down);
        // Stops in the middle of the rewards. Of 8 moves the swap uses one and the first two
        // rewards two more, which leaves 5 for the tap to finish.
        EXPECT_TRUE(runUntil(
            [this] {
                return board().GetGameFlow() == EGameState_EndStepRewarding &&
                       board().State().m_stepRewardCount == 2;
            },
            60 * 20))
            << render();
        const int32_t movesLeft = board().State().PlayingStageData.StepLimit;
        EXPECT_GT(movesLeft, 2) << "rewards are still to come";
        const platform::PixelPoint tap = cellPixel(Position(1, 1));
        board().OnTap({0, tap.x, tap.y});
        if (tapFinishes) {
            // No frame runs between the tap and these checks, so the remaining rewards are all
            // granted inside OnTap: 2 + 5 = 7 in the example, and the flow is already one stage
            // further.
            EXPECT_EQ(board().State().PlayingStageData.StepLimit, 0);
            EXPECT_EQ(board().State().m_stepRewardCount, 2 + movesLeft);
            EXPECT_EQ(board().GetGameFlow(), EGameState_EndEatingSpecial);
        } else {
            EXPECT_EQ(board().State().PlayingStageData.StepLimit, movesLeft) << "tap ignored";
            EXPECT_EQ(board().GetGameFlow(), EGameState_EndStepRewarding);
        }
        EXPECT_TRUE(runUntil([this] { return board().GetGameFlow() == EGameState_End; }, 60 * 30))
            << render();
        return Outcome{board().GetProgress(), board().GetStarCount(),
                       board().State().m_stepRewardCount, boardHash()};
    };
    const Outcome stepByStep = playToTheEnd(false);
    board().ClearGame();  // as leaving the stage does
    const Outcome finished = playToTheEnd(true);
    // More than four rewards in the untouched run proves that several came after the point of the
    // tap, so the comparison really covers them.
    EXPECT_GT(stepByStep.rewards, 4);
    EXPECT_EQ(finished.score, stepByStep.score);
    EXPECT_EQ(finished.stars, stepByStep.stars);
    EXPECT_EQ(finished.rewards, stepByStep.rewards);
    EXPECT_EQ(finished.hash, stepByStep.hash) << render();
    EXPECT_FALSE(board().FinishStepRewards()) << "nothing to finish once the game is over";
}

TEST_F(FlowMoveTest, FruitLandingOnAnExitLeavesTheBoard) {
    stage.Target = GameTarget::BringFruitDown;
    stage.Nut1Count = 1;
    stage.Nut2Count = 0;
    // The build places no fruit of its own; the painted one is the only fruit in the test.
    stage.NutInitCount = 0;
    // The cells marked e start empty, so the fruit painted at (0,0) falls past (0,1) and lands on
    // the exit at (0,2).
    layout("o o / e o / ef o");
    build();
    paint("8 1 / . 2 / . 3");
    board().RecountFruit();  // painting does not count fruit
    startPlay();
    ASSERT_TRUE(runUntilStill(5.0)) << render();
    EXPECT_EQ(board().State().PlayingStageData.Nut1Count, 1) << render();
    EXPECT_EQ(board().State().m_nut1Count, 0);
    EXPECT_EQ(render().find('8'), std::string::npos) << render();
}

}  // namespace
}  // namespace tovos::testing

namespace tovos::testing {
namespace {

class ResortEffectTest : public BoardFixture {};

TEST_F(ResortEffectTest, ReshuffleHidesTheBoardShufflesHalfwayAndShowsItAgain) {
    // 60 tovos, 15 ms apart: the hiding wave ends at about 1 + 59 x 15 = 886 ms.
    layout(
        "o o o o o o o o o / o o o o o o o o o / o o o o o o o o o / o o o o o o o o o / "
        "o o o o o o o o o / o o o o o o o o o / o o o o o o");
    stage.Seed = 77;
    build();
    startPlay();
    const std::string before = render();
    board().PlayAutoResortEffect();
    EXPECT_FALSE(board().IsMoveAble());

    // After 850 ms about (850 - 1) / 15 = 56 intervals have passed, so the last few of the 60
    // tovos are still to be hidden.
    runFor(0.85);
    EXPECT_EQ(board().State().m_effectStep, 1) << "still hiding";
    EXPECT_LT(recorded().countCalls("particle ResortIn"), 60);
    runFor(0.1);
    ASSERT_EQ(board().State().m_effectStep, 2);
    EXPECT_EQ(recorded().countCalls("particle ResortIn"), 60);
    const int32_t duration = board().State().m_effectStateDuration;
    // D = 600 + 2 x (e + 30) with e the elapsed time when hiding ended.
    EXPECT_GT(duration, 600 + 2 * (886 + 30) - 1);
    // With e = 886 the duration is 600 + 2 x 916 = 2432 ms. A hiding wave noticed late counts
    // twice in it, so a delay of up to 60 ms raises the bound by 2 x 60.
    EXPECT_LT(duration, 600 + 2 * (886 + 30) + 2 * 60);
    EXPECT_EQ(render(), before) << "nothing moves before halfway";

    // 0.95 s have already passed, so this stops about 50 ms after D / 2: late enough for the
    // shuffle, too early for the showing wave.
    runFor(duration / 2000.0 - 0.9);
    EXPECT_EQ(board().State().m_effectStep, 3) << "reshuffled at D / 2";
    EXPECT_NE(render(), before);
    EXPECT_TRUE(board().Help());
    EXPECT_FALSE(board().IsHaveLine_2());
    EXPECT_EQ(recorded().countCalls("particle ResortOut"), 0) << "the showing wave starts later";

    // Another full duration is more than the half that remains, so the effect is certainly over.
    runFor(duration / 1000.0);
    EXPECT_EQ(recorded().countCalls("particle ResortOut"), 60);
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);
    EXPECT_TRUE(board().IsMoveAble());
}

}  // namespace
}  // namespace tovos::testing

namespace tovos::testing {
namespace {

class RemovalShowTest : public BoardFixture {};

TEST_F(RemovalShowTest, RemovalPlaysItsParticlesAndEmptiesTheCellAfterItsDuration) {
    layout("o o / o o");
    build();
    startPlay();
    paint("3 5p / 1 2");
    TovoBlock* plain = at(0, 0);
    TovoBlock* plus = at(1, 0);
    // Naming an effect by hand adds its particle to the one chosen by colour; the plus tovo keeps
    // the default and shows EatEffect instead.
    plain->EatEffectName = TovosConfig::LineEatEffect;
    plain->Eat(0.0f, BoardTestAccess::state(board()).m_counts);
    plus->Eat(0.0f, BoardTestAccess::state(board()).m_counts);
    runFrames(2);
    EXPECT_EQ(recorded().countCalls("particle EatEffectFlower3 0,0"), 1);
    EXPECT_EQ(recorded().countCalls("particle LineEatEffect 0,0"), 1);
    EXPECT_EQ(recorded().countCalls("particle Plus6EatEffect 1,0"), 1);
    EXPECT_EQ(recorded().countCalls("particle EatEffect 1,0"), 1);
    EXPECT_EQ(recorded().count(Audio_Eat), 1)
        << "the plain tovo's sound; the plus tovo's is its own";
    EXPECT_EQ(recorded().count(Audio_Plus6Eat), 1);
    EXPECT_EQ(view(plain).animation, TovosConfig::EatAnim);
    EXPECT_EQ(view(plain).fade, TovoView::Fade::Out);

    EXPECT_NE(at(0, 0), nullptr) << "the cell empties only after the removal's duration";
    runFor(0.25);
    EXPECT_EQ(at(0, 0), nullptr);
    EXPECT_EQ(at(1, 0), nullptr);
    EXPECT_EQ(board().State().m_counts.EatingBlockCount, 0);
    // Two of the four tovos remain on the board, so both removed records must have gone back to
    // the pool.
    EXPECT_EQ(board().FreeTovoCount(), GameLogic::kPoolSize - 2);
}

}  // namespace
}  // namespace tovos::testing

namespace tovos::testing {
namespace {

class SweepOrderTest : public BoardFixture {};

TEST_F(SweepOrderTest, SweepWalksDownLeftDiagonalsFromTheUpperRightAndVisitsEveryCellOnce) {
    std::string full;
    for (int row = 0; row < 9; ++row) {
        full += "o o o o o o o o o /";
    }
    layout(full);
    build();
    // Starting at 1 with a step of 1 turns each start time into the visit number of its cell.
    board().ProcessResortEffectStartTime(1, 1, false);
    const auto timeAt = [this](int32_t x, int32_t y) { return at(x, y)->m_resortEffectStartTime; };
    // A line moves one column left per step and one row down every second column: (3,0), (2,0),
    // (1,1), (0,1).
    EXPECT_EQ(timeAt(1, 0), 1);
    EXPECT_EQ(timeAt(0, 0), 2);
    EXPECT_EQ(timeAt(3, 0), 3);
    EXPECT_EQ(timeAt(2, 0), 4);
    EXPECT_EQ(timeAt(1, 1), 5);
    EXPECT_EQ(timeAt(0, 1), 6);
    // 2 + 4 + 6 + 8 = 20 cells come before it, so it is the 21st.
    EXPECT_EQ(timeAt(8, 0), 21) << "after the lines of 2, 4, 6 and 8 cells";
    EXPECT_EQ(timeAt(8, 8), 81);
    std::vector<int64_t> times;
    for (int32_t x = 0; x < 9; ++x) {
        for (int32_t y = 0; y < 9; ++y) {
            times.push_back(timeAt(x, y));
        }
    }
    // Sorted, the times must read 1 to 81 without a gap; a cell visited twice or left out breaks
    // the sequence.
    std::sort(times.begin(), times.end());
    for (int64_t i = 0; i < 81; ++i) {
        ASSERT_EQ(times[i], i + 1) << "every cell once";
    }
}

TEST_F(SweepOrderTest, ReshuffleSweepSkipsTovosThatStayInPlace) {
    layout("o o o / oc o o");
    build();
    paint("1 8 2 / 3 4 5");
    // With true, tovos that a reshuffle leaves in place get no turn and keep a time of 0. The
    // first cell of the sweep is the fruit at (1,0), so (0,0) gets the first time, 10, and not 15.
    board().ProcessResortEffectStartTime(10, 5, true);
    EXPECT_EQ(at(0, 1)->m_resortEffectStartTime, 0) << "caged";
    EXPECT_EQ(at(1, 0)->m_resortEffectStartTime, 0) << "fruit";
    EXPECT_EQ(at(0, 0)->m_resortEffectStartTime, 10) << "(1,0) is skipped without taking a slot";
}

}  // namespace
}  // namespace tovos::testing
