// A player's paths through the stage windows, with taps on controls found by name: the stage
// info and its boosters, the stage in play, the play-on offer and the pause panel, the result
// window and the way back out. Stage 1 is made short (one or two moves) so every path ends fast.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "AppFixture.h"
#include "app/GameState.h"
#include "app/LoginState.h"
#include "board/GameLogic.h"
#include "board/TovoBlock.h"
#include "config/TovosConfig.h"
#include "platform/core/Log.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Toggle.h"
#include "screens/UIStageInfo.h"
#include "screens/UIStageTarget.h"
#include "ui/UIWindowManager.h"

namespace tovos::test {
namespace {

// The helpers build on each other in a fixed order: replace the texts, start the game, enter the
// stage, then move. ASSERT macros in a helper return from that helper alone, so the test body runs
// on after such a failure and may report further ones.
class StageWindows : public AppFixture {
  protected:
    // Stage 1 with its limit and star scores replaced.
    void setStageOne(int steps, const std::string& starScores) {
        // Works from the shipped text, so what is not replaced here stays as players get it. A
        // second call starts from the shipped level again and does not build on the first.
        std::string level = *shipped.loadText("Level1");
        // The pattern accepts one or more tabs between key and number and writes back a single
        // tab. With steps 1, a limit of 20 becomes 1. If the key is not found, regex_replace
        // returns the text unchanged and reports nothing.
        level = std::regex_replace(level, std::regex("StepLimit\\t+\\d+"),
                                   "StepLimit\t" + std::to_string(steps));
        level = std::regex_replace(level, std::regex("StarScore\\t+[0-9,]+"),
                                   "StarScore\t" + starScores);
        texts.set("Level1", level);
    }

    // Booster prices 0..3 replaced (the rest as shipped).
    void setPreGamePrices(const std::string& firstFour) {
        // Must run before startGame, like the other changes to GameConfig. The pattern takes
        // exactly the first four prices, so the entries after them keep their places in the array.
        std::string config = *shipped.loadText("GameConfig");
        config =
            std::regex_replace(config, std::regex("ItemPriceArray\\t+\\d+\\|\\d+\\|\\d+\\|\\d+"),
                               "ItemPriceArray\t" + firstFour);
        texts.set("GameConfig", config);
    }

    // The game as a player starts it, with the title screen up.
    void startGame(int coins) {
        // The coins go into the settings before start(), so the game finds them as a saved value
        // when it comes up.
        ASSERT_TRUE(settings.setInt("coin", coins).ok());
        start();
        seconds(1.0);
        ASSERT_TRUE(isOpen("UILogin"));
    }

    // Gives window effects and short delays time to finish before the next tap or check. It waits
    // for a fixed time and not for a condition, so use waitOpen where the delay depends on play.
    void settle() { seconds(0.6); }
    // The stage info of the stage over the front end, as the map opens it.
    void openStageInfo(int32_t stage) {
        // Sets by hand what the stage info shows: the number and the loaded record must belong to
        // the same stage. The record is read from texts, so a level replaced by setStageOne is the
        // one that appears.
        frame::hideWindow("UILogin");
        vars().CurStageNum = stage;
        ASSERT_TRUE(vars().CurStageData.LoadStageData(stage, texts).ok());
        frame::showWindow("UIStageInfo");
    }

    // Title, Play: a new player goes straight into stage 1.
    void enterStageOne() {
        tap("PlayBtn");
        // The limit is in frames. It has to cover the change of state and the loading window,
        // which stays for half a second.
        ASSERT_TRUE(host->runUntil([this] { return boardStarted(); }, 120));
        // The opening effect, until the player may move.
        ASSERT_TRUE(host->runUntil(
            [this] { return board().GetGameFlow() == EGameState_Playing && board().IsMoveAble(); },
            600));
        settle();
    }
    // The cast gives null while another state, such as the front end, is current. That makes the
    // check usable as a wait condition from before the switch to the game state.
    bool boardStarted() {
        auto* state = dynamic_cast<GameState*>(app().currentState());
        return state != nullptr && state->gameLogicStarted();
    }
    // Dereferenced without a check, so the application must already have its board. The board
    // object outlives a stage: boardCleared reads it after the player has left.
    GameLogic& board() { return *app().board(); }
    int coins() { return vars().getPlayerData("coin"); }
    std::string labelText(std::string_view window, std::string_view name) {
        // The window itself must exist. A control that is missing or is not a label gives
        // "<missing>", so the comparison fails with a readable text.
        const auto* label =
            app().windows()->GetUIWindow(window)->GetChildComponent<platform::Label>(name);
        return label != nullptr ? label->text() : "<missing>";
    }
    bool active(std::string_view window, std::string_view name) {
        const UIWindow* w = app().windows()->GetUIWindow(window).get();
        const platform::SceneObject* object =
            launcher->scene().get(platform::findChild(launcher->scene(), w->uiObject(), name));
        // The parents count too: a button that is switched on inside a hidden board is not active.
        // A name that is not found also gives false, so EXPECT_FALSE(active(...)) holds for an
        // absent control as well.
        return object != nullptr && object->activeInHierarchy();
    }

    // One swap the hint finds, swiped on the board; then the board is left to settle.
    void playHintMove() {
        // Help() is asked once moves are allowed. Its call is more than a check: it stores the
        // hint's cell and direction in the state, which the next lines read.
        ASSERT_TRUE(host->runUntil([this] { return board().IsMoveAble(); }, 600));
        ASSERT_TRUE(board().Help()) << "stage 1 always has a move";
        const Position from = board().State().m_saveHelpBlocks[0];
        const Position to = GameLogic::GoTo(from, board().State().m_saveHelpBlockDir, 1);
        // Queuing does not move anything yet; the frames that follow deliver the pointer events.
        // The method returns without waiting for the board to come to rest, so callers settle or
        // wait for a window.
        host->queueSwipe(now(), 0, cellPixel(from), cellPixel(to), 0.1, 6);
        frames(12);
    }
    platform::PixelPoint cellPixel(Position p) {
        // Scales board units to pixels by height, then flips y. With a screen height of 960 and an
        // application height of 640 the factor is 1.5, so a cell at y 200 lies 300 pixels from one
        // edge and the result is 960 - 300 = 660.
        const float perUnit =
            static_cast<float>(host->screenSize().height) / static_cast<float>(app().Height());
        return {static_cast<float>(board().GetXPos(p.x)) * perUnit,
                static_cast<float>(host->screenSize().height) -
                    static_cast<float>(board().GetYPos(p.x, p.y)) * perUnit};
    }
    // Returns as soon as the window is open. The default of 1800 frames leaves room for a move's
    // chain of falls and the end of the stage; shorter limits are passed where nothing has to be
    // played out.
    bool waitOpen(std::string_view window, int maxFrames = 60 * 30) {
        return host->runUntil([this, window] { return isOpen(window); }, maxFrames);
    }
    // Tovos come from a pool of fixed size, so a free count equal to that size means none is left
    // on the board.
    bool boardCleared() { return board().FreeTovoCount() == GameLogic::kPoolSize; }

    // Stage 1 won with one move: a score of 10 already earns three stars.
    void winStageOne() {
        // The limit of one move ends the stage after a single swipe, and thresholds of 10, 20 and
        // 30 are low enough for the hint's move to win it.
        setStageOne(1, "10,20,30,");
        startGame(100);
        enterStageOne();
        playHintMove();
        ASSERT_TRUE(waitOpen("UIRetry"));
        settle();
    }
};

TEST_F(StageWindows, WinningStageOneStoresTheResultAndOpensStageTwo) {
    winStageOne();
    // The arrays count from zero, so index 0 is stage 1.
    EXPECT_EQ(vars().StageStarArray.at(0), 3);
    EXPECT_GT(vars().StageScoreArray.at(0), 10);
    EXPECT_EQ(vars().getPlayerData("StageAvailableCount"), 2);
    EXPECT_EQ(vars().HeartCount, 5) << "the heart used to enter comes back with the win";
    EXPECT_TRUE(active("UIRetry", "WinBoard"));
    EXPECT_FALSE(active("UIRetry", "FailedBoard"));
    EXPECT_EQ(labelText("UIRetry", "LevelCompleteLabel"), "Level complete!");
    EXPECT_EQ(coins(), 100) << "no coin reward below stage 20";
    EXPECT_FALSE(isOpen("UIGameHead1"));

    // Deciding again for the same play records nothing more.
    app().screens().run("UIRetry", "RefreshData");
    EXPECT_EQ(vars().HeartCount, 5);
}

TEST_F(StageWindows, ALossOffersFiveMovesForTheirPriceAndPlayGoesOn) {
    // A star score of 900000 is out of reach for one move, so the stage ends in the play-on offer
    // and not in the result window.
    setStageOne(1, "900000,900001,900002,");
    startGame(500);
    enterStageOne();
    playHintMove();
    ASSERT_TRUE(waitOpen("UIGameEnd"));
    settle();
    // Read from the configuration in use, so the test does not depend on a particular price.
    const int price = TovosConfig::GetItemPrice(PurchasedItem::ItemAfterGame_PlusStep);
    EXPECT_EQ(labelText("UIGameEnd", "FailedReasonLabel"), "Out of moves!");
    EXPECT_EQ(labelText("UIGameEnd", "CoinLabel"), std::to_string(price));
    EXPECT_TRUE(active("UIGameEnd", "PlayOnWithPayBtn"));
    EXPECT_FALSE(active("UIGameEnd", "PlayOnBtn"));

    tap("PlayOnWithPayBtn");
    ASSERT_TRUE(waitOpen("UIPurchaseNoTarget"));
    settle();
    // UsingItem carries the chosen item from the offer to the confirmation window. Coins are
    // compared only after ConfirmBtn, which completes the purchase.
    EXPECT_EQ(vars().UsingItem, PurchasedItem::ItemAfterGame_PlusStep);
    tap("ConfirmBtn");
    settle();
    EXPECT_EQ(coins(), 500 - price);
    // The limit counts down as moves are made: 1 - 1 = 0 after the swipe, then five bought moves
    // make 5.
    EXPECT_EQ(board().State().PlayingStageData.StepLimit, 5);
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);
    EXPECT_EQ(vars().StageFailedArray.at(0), 0) << "playing on is no failure";
}

TEST_F(StageWindows, GivingUpCountsAFailureAndShowsTheLoss) {
    setStageOne(1, "900000,900001,900002,");
    // With no coins the offer leads to the coin prompt. Closing that has to clear the pending item
    // and return to the offer, from which the player can still give up.
    startGame(0);
    enterStageOne();
    playHintMove();
    ASSERT_TRUE(waitOpen("UIGameEnd"));
    settle();
    tap("PlayOnWithPayBtn");
    ASSERT_TRUE(waitOpen("UIPurchaseNotEnoughMoney")) << "without coins the store is offered";
    settle();
    tap("CloseBtn");
    ASSERT_TRUE(waitOpen("UIGameEnd")) << "closing the coin prompt brings the offer back";
    settle();
    EXPECT_EQ(vars().UsingItem, PurchasedItem::None);

    tap("EndGameBtn");
    ASSERT_TRUE(waitOpen("UIRetry", 120));
    settle();
    // The failure is counted when the stage is given up, not when the moves run out; the test
    // before this one sees 0 after playing on.
    EXPECT_EQ(vars().StageFailedArray.at(0), 1);
    EXPECT_EQ(vars().StageStarArray.at(0), 0);
    EXPECT_TRUE(active("UIRetry", "FailedBoard"));
    EXPECT_EQ(labelText("UIRetry", "EndInfomation"), "Your score is not high enough.");
    // Entering took one of the five hearts, and a loss does not return it as a win does.
    EXPECT_EQ(vars().HeartCount, 4);
}

TEST_F(StageWindows, StageInfoShowsTheMeasuredDifficultyOrNothing) {
    std::string config = *shipped.loadText("GameConfig");
    // Four entries, one for each case: stage 1 has a valid 3, stage 2 has 0 and shows nothing,
    // stage 3 has the unaccepted 9, stage 4 has a valid 4. Stage 5 lies past the end of the list.
    config = std::regex_replace(config, std::regex("StageDifficultyArray\\t+[0-9|]+"),
                                "StageDifficultyArray\t3|0|9|4");
    texts.set("GameConfig", config);
    // Has to exist before the game starts, because the two messages are logged during the start.
    // The lambda counts afresh on each call, so the same check can be repeated at the end.
    ScopedLogCapture log;
    auto difficultyLines = [&log] {
        return std::ranges::count_if(log.lines(), [](const std::string& line) {
            return line.find("StageDifficultyArray") != std::string::npos;
        });
    };
    startGame(100);
    EXPECT_EQ(difficultyLines(), 2) << "the bad entry and the short list, each once";
    const std::pair<int32_t, const char*> cases[] = {
        {1, "Difficulty: hard"}, {2, ""}, {3, ""}, {4, "Difficulty: very hard"}, {5, ""},
    };
    for (const auto& [stage, shown] : cases) {
        openStageInfo(stage);
        frames(2);
        EXPECT_EQ(labelText("UIStageInfo", "DifficultyLabel"), shown) << "stage " << stage;
        // Closed again so that the next round opens the window anew with its own stage.
        frame::hideWindow("UIStageInfo");
    }
    EXPECT_EQ(difficultyLines(), 2) << "showing the stages logs nothing more";
}

TEST_F(StageWindows, BoostersBeyondTheCoinsHandOverToTheCoinPrompt) {
    // With 50 coins, one booster at 30 can be paid for and two at 60 cannot, so the second tap
    // crosses the limit.
    setPreGamePrices("30|30|30|30");
    startGame(50);
    openStageInfo(1);
    settle();
    EXPECT_TRUE(active("UIStageInfo", "PlayBtn"));
    EXPECT_FALSE(active("UIStageInfo", "BoardWithArrow"));

    tap("Item1Btn");
    // The handle is kept while the window is closed and opened again, so the cost and the toggles
    // can be read at each step.
    auto info = app().windows()->GetUIWindow<UIStageInfo>();
    EXPECT_EQ(info->GetCurCost(), 30);
    EXPECT_TRUE(active("UIStageInfo", "PlayPlayCoinBtn"));
    EXPECT_TRUE(active("UIStageInfo", "BoardWithArrow"));
    EXPECT_FALSE(active("UIStageInfo", "PlayBtn"));

    tap("Item2Btn");
    settle();
    EXPECT_FALSE(isOpen("UIStageInfo"));
    EXPECT_TRUE(isOpen("UIPurchaseNotEnoughMoney"));
    EXPECT_EQ(vars().UsingItem, PurchasedItem::ItemPreGame_AddEatColor);
    EXPECT_EQ(info->GetCurCost(), 0);
    EXPECT_EQ(coins(), 50) << "nothing is spent before play";

    tap("CloseBtn");
    settle();
    EXPECT_TRUE(isOpen("UIStageInfo"));
    EXPECT_EQ(vars().UsingItem, PurchasedItem::None);
    // The selection must not survive the detour: a slot left on would disagree with the cost,
    // which was set back to 0.
    for (const char* slot : {"Item1Btn", "Item2Btn", "Item3Btn"}) {
        EXPECT_FALSE(info->GetChildComponent<platform::Toggle>(slot)->value()) << slot;
    }
}

TEST_F(StageWindows, PlayWithTwoBoostersSpendsTheirPricesAndOneHeart) {
    startGame(300);
    openStageInfo(1);
    settle();
    tap("Item1Btn");
    tap("Item3Btn");
    // Worked out from the configured prices, because the shipped values are in use here and not
    // the replaced ones.
    const int cost = TovosConfig::GetItemPrice(PurchasedItem::ItemPreGame_PlusStep) +
                     TovosConfig::GetItemPrice(PurchasedItem::ItemPreGame_ExtraScore);
    tap("PlayPlayCoinBtn");
    // Coins and heart are checked before the wait for the board: both are taken when play is
    // pressed.
    EXPECT_EQ(coins(), 300 - cost);
    EXPECT_EQ(vars().HeartCount, 4);
    ASSERT_TRUE(host->runUntil([this] { return boardStarted(); }, 120));
    EXPECT_EQ(app().CurStateEnum, Game);
    // 20 is the shipped limit of stage 1 and 7 comes from the booster. The sum shows that the
    // change to the record reached the board's own copy of the stage data.
    EXPECT_EQ(board().State().PlayingStageData.StepLimit, 20 + 7) << "the extra moves were applied";
    EXPECT_TRUE(board().State().m_gettingExtraScore);
}

TEST_F(StageWindows, RetryReadsTheLevelAgainSoBoostersAreNotKept) {
    winStageOne();
    vars().CurStageData.StepLimit += 7;  // as the extra-moves booster leaves the record
    tap("RetryBtn");
    settle();
    EXPECT_TRUE(isOpen("UIStageInfo"));
    // The level text says 1. Had the old record been kept, the value would be 1 + 7 = 8.
    EXPECT_EQ(vars().CurStageData.StepLimit, 1);
}

TEST_F(StageWindows, QuittingBeforeTheFirstMoveGivesTheHeartBack) {
    startGame(100);
    enterStageOne();
    EXPECT_EQ(vars().HeartCount, 4);
    // No move has been made, so the back key leaves the stage directly. After a move it opens the
    // pause panel, as the next test shows.
    pressBack();
    settle();
    EXPECT_EQ(vars().HeartCount, 5);
    EXPECT_EQ(app().CurStateEnum, Login);
    EXPECT_TRUE(isOpen("UIMap"));
    EXPECT_TRUE(boardCleared());
}

TEST_F(StageWindows, ThePausePanelHoldsTheBoardAndReturnsToPlay) {
    // Five moves leave four after the swipe, and the star scores are out of reach, so the stage is
    // surely still in play when the back key is pressed.
    setStageOne(5, "900000,900001,900002,");
    startGame(100);
    enterStageOne();
    playHintMove();
    settle();
    pressBack();
    settle();
    ASSERT_TRUE(isOpen("UIGameEnd"));
    EXPECT_TRUE(active("UIGameEnd", "PlayOnBtn"));
    EXPECT_FALSE(active("UIGameEnd", "PlayOnWithPayBtn"));
    EXPECT_EQ(labelText("UIGameEnd", "FailedReasonLabel"), "Game paused");
    EXPECT_EQ(app().config().GameSpeed, 0.0f) << "the pause panel stops the board's clock";

    tap("PlayOnBtn");
    settle();
    EXPECT_FALSE(isOpen("UIGameEnd"));
    // The speed must return to 1 on leaving the panel, or the board would stay frozen with its
    // window gone.
    EXPECT_EQ(app().config().GameSpeed, 1.0f);
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);
    EXPECT_TRUE(isOpen("UIGameHead1"));
}

TEST_F(StageWindows, GivingUpFromThePauseEndsTheBoardBeforeTheResult) {
    setStageOne(5, "900000,900001,900002,");
    startGame(100);
    enterStageOne();
    playHintMove();
    settle();
    pressBack();
    settle();
    tap("EndGameBtn");
    // Checked right after the tap: the board has to be at its end before the result opens, so that
    // play does not go on behind the notice.
    EXPECT_EQ(board().GetGameFlow(), EGameState_End);
    auto notice = app().windows()->GetUIWindow<UIStageTarget>();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(isOpen("UIStageTarget"));
    EXPECT_EQ(notice->Mode, UIStageTarget::TargetMode::GameFailed);
    EXPECT_TRUE(active("UIStageTarget", "FailedBoard"));
    ASSERT_TRUE(waitOpen("UIRetry", 120));
    EXPECT_FALSE(isOpen("UIStageTarget")) << "the failed notice hides itself before the result";
    settle();
    EXPECT_EQ(vars().StageFailedArray.at(0), 1);
    // A longer wait, to catch an offer that opens late or a failure counted twice; the checks
    // after it repeat the earlier count.
    seconds(2.0);
    EXPECT_FALSE(isOpen("UIGameEnd")) << "a stage given up offers no play-on";
    EXPECT_EQ(vars().StageFailedArray.at(0), 1);
}

TEST_F(StageWindows, TheEndOfPlayCancelsABoosterBeingBought) {
    startGame(500);
    enterStageOne();
    EXPECT_FALSE(active("UIGameBottom1", "UseItem3Btn")) << "no time limit, no chocolate";
    tap("UseItem2Btn");
    settle();
    ASSERT_TRUE(isOpen("UIPurchaseTarget"));
    EXPECT_EQ(vars().UsingItem, PurchasedItem::ItemInGame_Hammer);
    // Calls the board's own end-of-stage step directly, so the stage need not be played out with
    // the purchase window open.
    board().HideUI();  // as the board does when the stage ends
    settle();
    EXPECT_FALSE(isOpen("UIPurchaseTarget"));
    EXPECT_EQ(vars().UsingItem, PurchasedItem::None);
    EXPECT_EQ(coins(), 500) << "nothing is charged";
}

TEST_F(StageWindows, TheItemBarOffersTheStopperOfATimedStageAndGreysItWhileItRuns) {
    std::string level = *shipped.loadText("Level1");
    // A time limit is what makes the third slot appear; the shipped stage 1 has none, as the test
    // above shows.
    level = std::regex_replace(level, std::regex("TimeLimit\\t+\\d+"), "TimeLimit\t60");
    texts.set("Level1", level);
    startGame(500);
    enterStageOne();
    EXPECT_TRUE(active("UIGameBottom1", "UseItem3Btn"));
    EXPECT_FALSE(active("UIGameBottom1", "CoolDown3"));
    // Starts the stopper on the board itself, without the purchase windows, so the bar has to
    // learn of it from the board and not from its own button.
    ASSERT_TRUE(board().UseItem(PurchasedItem::ItemInGame_TimeStoper));
    frames(2);
    EXPECT_TRUE(active("UIGameBottom1", "CoolDown3")) << "the bar follows a stopper that starts";
    tap("UseItem3Btn");
    settle();
    EXPECT_FALSE(isOpen("UIPurchaseNoTarget")) << "a running stopper is not sold again";
}

// Each way out of the result window clears the board.
class ResultWindowExit : public StageWindows, public ::testing::WithParamInterface<const char*> {};

// Runs once for each button named below. Where the player lands depends on the button, so either
// window is accepted; the emptied board is required in each case.
TEST_P(ResultWindowExit, ClearsTheBoard) {
    winStageOne();
    tap(GetParam());
    settle();
    EXPECT_TRUE(boardCleared());
    EXPECT_FALSE(isOpen("UIRetry"));
    EXPECT_TRUE(isOpen("UIStageInfo") || isOpen("UIMap")) << "the player lands somewhere";
}

// A further way out of the result window is covered by adding its button name here.
INSTANTIATE_TEST_SUITE_P(Buttons, ResultWindowExit,
                         ::testing::Values("RetryBtn", "NextLevelBtn", "CloseBtn"));

}  // namespace
}  // namespace tovos::test
