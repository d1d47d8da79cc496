// A player's paths through the front windows, walked with taps on controls found by name: the
// title's Play, the map and its marker, the hearts prompt, the store, the booster prompts, the
// menus and the back key.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AppFixture.h"
#include "app/GameState.h"
#include "app/LoginState.h"
#include "board/GameLogic.h"
#include "board/TovoBlock.h"
#include "config/TovosConfig.h"
#include "platform/scene/Search.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpringMover.h"
#include "platform/widgets/Sprite.h"
#include "progress/TimeText.h"
#include "screens/ScreenContext.h"
#include "screens/UIMap.h"
#include "screens/UIMessageBox.h"
#include "screens/UIPurchaseTarget.h"
#include "screens/UIStore.h"
#include "support/ShippedStages.h"
#include "ui/NumberDrawer.h"
#include "ui/UIToolkits.h"
#include "ui/UIWindowManager.h"

namespace tovos::test {
namespace {

// Five minutes. The countdown test starts half an interval in, 150 s, and so expects 2 minutes 30
// seconds on the panel.
constexpr int64_t kInterval = 300'000;  // ms: the shipped heart interval

// Tests write the stored settings first and then call a start helper, because the game takes up
// its progress, hearts and coins when it starts. From there taps and passing time drive it, and
// the checks read the windows, the game variables and the settings.
class Front : public AppFixture {
  protected:
    // The title screen is up and settled.
    void startAtTitle(platform::HeadlessOptions hostOptions = {}) {
        start({}, hostOptions);
        seconds(1.0);
        // A gtest ASSERT needs a void function and leaves just this helper when it fails; the
        // calling test still runs on from its next line.
        ASSERT_TRUE(isOpen("UILogin"));
    }
    // A returning player who has won the first stage: Play leads to the map.
    void startOnMap(int unlocked = 2) {
        (void)settings.setInt("StageAvailableCount", unlocked);
        (void)settings.setInt("HeadStagePos", unlocked);
        // With both keys equal the marker already stands on the newest stage, so the map has no
        // unlock to play. A marker behind the count, such as 3 against 4, would start the slide
        // and block taps.
        startAtTitle();
        tap("PlayBtn");
        seconds(0.6);
        ASSERT_TRUE(isOpen("UIMap"));
    }

    // A new player's stage 1, its board ready for a move.
    GameLogic& startPlaying() {
        startAtTitle();
        tap("PlayBtn");
        seconds(1.5);
        GameLogic& board = *app().board();
        // The wait ends after 600 frames at the latest, so a board that stays in its opening
        // effect fails the expectation below instead of hanging the run.
        for (int wait = 0; wait < 600 && board.GetGameFlow() != EGameState_Playing; ++wait) {
            frames(1);  // the opening effect
        }
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(board.GetGameFlow(), EGameState_Playing);
        return board;
    }

    platform::Scene& scene() { return launcher->scene(); }
    UIWindowManager& windows() { return *app().windows(); }

    // The named object below the window's UI object, inactive ones included.
    platform::SceneObject* child(std::string_view window, std::string_view name) {
        // A window that is not found gives null. Tests that use the result at once rely on the
        // window existing, though it need not be open: the closed Stage3 button is looked up this
        // way and then checked as inactive.
        UIWindow* found = frame::findWindow(window);
        return found != nullptr ? scene().get(platform::findChild(scene(), found->uiObject(), name))
                                : nullptr;
    }
    // Reads the settings instead of a game variable, so a check of the coins also shows that the
    // change was stored. A game started without this key set holds 100.
    int coins() { return settings.getInt("coin"); }
    WindowHandle<UIMap> map() { return windows().GetUIWindow<UIMap>(); }
};

// One open stage is what sends Play past the map. The heart is taken from the full five, and the 4
// must appear both in the running game and in the settings.
TEST_F(Front, ANewPlayersPlayGoesStraightIntoStageOneUsingOneHeart) {
    startAtTitle();
    ASSERT_EQ(vars().AvailabeStageCount, 1);
    tap("PlayBtn");
    seconds(1.0);
    EXPECT_EQ(app().CurStateEnum, Game);
    EXPECT_EQ(vars().CurStageNum, 1);
    EXPECT_EQ(vars().HeartCount, 4);
    EXPECT_EQ(settings.getInt("HeartCount"), 4);
    EXPECT_FALSE(isOpen("UILogin"));
}

TEST_F(Front, ANewPlayerWithoutHeartsGetsTheHeartsPromptNotAStageOnCredit) {
    (void)settings.setInt("HeartCount", 0);
    (void)settings.setString("GetHeartTime", formatUtcTime(wallClock.utcMilliseconds()));
    // The heart time was set to the present, so no interval has passed and the countdown cannot
    // hand back a heart. An old time would refill the hearts and hide the prompt.
    startAtTitle();
    tap("PlayBtn");
    seconds(0.5);
    EXPECT_EQ(app().CurStateEnum, Login);
    EXPECT_TRUE(isOpen("UINoMoreHearts"));
    EXPECT_EQ(vars().HeartCount, 0);
    tap("CloseBtn");
    seconds(0.5);
    EXPECT_TRUE(isOpen("UILogin")) << "closing the prompt leaves the player on the title";
}

// The map scrolls to the newest stage but never past either end of its picture: the first
// stages sit above its bottom edge, the last ones below its top edge.
TEST_F(Front, TheMapScrollsNoFurtherThanItsPicture) {
    // With the whole set of stages open, the newest is the last one, which pulls the map to its
    // upper end.
    startOnMap(tovos::testing::shippedStageCount());
    const auto* mover = child("UIMap", "MapObj")->getComponent<platform::SpringMover>();
    ASSERT_NE(mover, nullptr);
    // A centred picture can move by half of what it exceeds the screen by before an edge shows. A
    // screen height of 1366, for example, would give (2046 - 1366) / 2 = 340 in either direction.
    const float limit = static_cast<float>((2046 - app().Height()) / 2);
    EXPECT_FLOAT_EQ(mover->target().y, -limit) << "the top edge stays at the top of the screen";
    // Stage 1 sits near the bottom, so centring on it would go past the other end and the target
    // is held at plus the limit. Checking the target, not the position, spares a wait for the
    // movement.
    map()->MoveTo(scene().get(map()->stageButton(1))->localPosition());
    EXPECT_FLOAT_EQ(mover->target().y, limit);
}

TEST_F(Front, TheMapDrawsOpenStagesWithTheirStarsAndTheMarkerOverTheNewest) {
    (void)settings.setString("StageStars", "2|0|0|0");
    // The stars are stored per stage, split by bars: stage 1 has two and stage 2, the newest, has
    // none yet.
    startOnMap(2);
    EXPECT_TRUE(isOpen("UIMapHeart"));
    EXPECT_TRUE(isOpen("UIMainMenu"));
    const auto background = [this](int stage) {
        return scene()
            .get(platform::findChild(scene(), map()->stageButton(stage), "BtnBackground"))
            ->getComponent<platform::Sprite>();
    };
    // Each button wears its stage's type from the configuration.
    const std::vector<int32_t>& types = app().config().StageTypeArray;
    // Fatal, because the lines below index the first two entries. The array counts from 0 while
    // stages count from 1, so stage 1 reads types[0].
    ASSERT_GE(types.size(), 2u);
    // The sprite name is assembled from the type: type 3 would give MapPoint_Type3Num1. The newest
    // stage, checked next, has the Cur form of the name instead.
    EXPECT_EQ(background(1)->spriteName(), "MapPoint_Type" + std::to_string(types[0]) + "Num1");
    EXPECT_EQ(background(2)->spriteName(), "CurMapPoint_Type" + std::to_string(types[1]) + "Num1");
    EXPECT_EQ(background(2)->size().x, 122.0f);
    EXPECT_FALSE(child("UIMap", "Stage3")->activeSelf()) << "a closed stage shows nothing";
    const platform::ObjectHandle stage1 = map()->stageButton(1);
    // Two stars were stored for stage 1, so the first two are shown and the third is not. Naming
    // std::pair in the first element gives the braced ones after it their type.
    for (const auto& [star, shown] :
         {std::pair{"Star1", true}, {"Star2", true}, {"Star3", false}}) {
        EXPECT_EQ(scene().get(platform::findChild(scene(), stage1, star))->activeSelf(), shown)
            << star;
    }
    const platform::Vec3 head = child("UIMap", "Head")->localPosition();
    EXPECT_FLOAT_EQ(head.y, scene().get(map()->stageButton(2))->localPosition().y + 90.0f);
}

TEST_F(Front, AnUnlockSlidesTheMarkerThenOpensTheNewStagesInfoASecondLater) {
    (void)settings.setInt("StageAvailableCount", 4);
    (void)settings.setInt("HeadStagePos", 3);
    // The marker was stored at 3 with 4 stages open. That gap is what makes the map play an unlock
    // when it is shown.
    startAtTitle();
    tap("PlayBtn");
    seconds(0.5);
    // The number of the stage being unlocked is held for as long as the slide is pending or
    // running, and goes back to -1 when it ends.
    EXPECT_EQ(map()->newStageNumber(), 4) << "the slide starts after the show effect";
    EXPECT_TRUE(child("UIMap", "Blocker")->activeSelf()) << "taps wait during the slide";
    seconds(1.0);
    EXPECT_EQ(map()->newStageNumber(), -1);
    // The marker's place is stored once the slide has finished, so an unlock that was played does
    // not play again.
    EXPECT_EQ(settings.getInt("HeadStagePos"), 4);
    EXPECT_FALSE(child("UIMap", "Blocker")->activeSelf());
    EXPECT_FALSE(isOpen("UIStageInfo"));
    // The stage info follows a second after the slide. The check before this wait shows it still
    // closed, so the two together prove the delay.
    seconds(1.1);
    EXPECT_TRUE(isOpen("UIStageInfo"));
    EXPECT_EQ(vars().CurStageNum, 4);
    // A stage may be limited by steps or by time, so either limit above zero is enough to show
    // that its data arrived.
    EXPECT_EQ(vars().CurStageData.StepLimit > 0 || vars().CurStageData.TimeLimit > 0, true)
        << "the level file was loaded";
}

TEST_F(Front, TheFirstUnlockRunsBothMapTutorialsAndOpensNoStageByItself) {
    (void)settings.setInt("StageAvailableCount", 2);
    (void)settings.setInt("HeadStagePos", 1);
    startAtTitle();
    std::vector<std::string> tutorials;
    for (const char* step : {"StartMapTutorial1", "StartMapTutorial2"}) {
        // The recorders go in after the start, which creates app(), and before Play, so that the
        // map's calls reach them. The list is captured by reference and must outlive those calls;
        // step is copied because the loop variable changes.
        app().screens().Set("UIFTUE", step, [&tutorials, step] { tutorials.emplace_back(step); });
    }
    tap("PlayBtn");
    seconds(0.5);
    EXPECT_EQ(tutorials, std::vector<std::string>{"StartMapTutorial1"});
    EXPECT_TRUE(vars().InMapFTUE);
    EXPECT_FALSE(isOpen("UIMapHeart")) << "the tutorial hides the heart panel";
    // Much longer than a slide takes, so an unmoved marker means it is being held back and is not
    // merely late.
    seconds(2.0);
    EXPECT_EQ(settings.getInt("HeadStagePos"), 1) << "the marker waits for the tutorial";

    vars().InMapFTUE = false;  // as the tutorial window does when its steps end
    seconds(1.2);
    EXPECT_EQ(settings.getInt("HeadStagePos"), 2);
    EXPECT_EQ(tutorials.back(), "StartMapTutorial2");
    vars().InMapFTUE = false;
    // Past the one second after which a later unlock opens its stage info, so a window that was
    // going to open would be open by now.
    seconds(1.5);
    EXPECT_FALSE(isOpen("UIStageInfo")) << "stage 2 waits for the player";
}

TEST_F(Front, TheDelayedStageClickWaitsForTheMapAndGivesWayToTheHeartsPrompt) {
    (void)settings.setInt("StageAvailableCount", 4);
    (void)settings.setInt("HeadStagePos", 3);
    startAtTitle();
    tap("PlayBtn");
    // This falls in the gap between the end of the slide, confirmed by the stored marker below,
    // and the stage click due a second after it. The prompt has to open inside that gap for the
    // test to mean anything.
    seconds(1.6);
    ASSERT_EQ(settings.getInt("HeadStagePos"), 4);
    frame::showWindow("UINoMoreHearts");
    seconds(1.5);
    EXPECT_FALSE(isOpen("UIStageInfo")) << "no stage info behind an open hearts prompt";
}

TEST_F(Front, HidingTheMapDuringTheSlideAbandonsItAndTheNextShowPlaysItAgain) {
    (void)settings.setInt("StageAvailableCount", 4);
    (void)settings.setInt("HeadStagePos", 3);
    startAtTitle();
    tap("PlayBtn");
    // The slide has begun by 0.5 s and is over by 1.5 s, so the back key lands in the middle of
    // it.
    seconds(0.7);
    pressBack();  // the map gives way to the title
    seconds(0.5);
    EXPECT_TRUE(isOpen("UILogin"));
    EXPECT_EQ(map()->newStageNumber(), -1);
    // An abandoned slide leaves the stored marker where it was. The next show therefore finds 3
    // against 4 again and starts the same unlock.
    EXPECT_EQ(settings.getInt("HeadStagePos"), 3);
    tap("PlayBtn");
    seconds(0.5);
    EXPECT_EQ(map()->newStageNumber(), 4);
}

TEST_F(Front, WithNoHeartsAStageClickOpensThePromptAndBuyingFiveLeadsToTheStageInfo) {
    (void)settings.setInt("HeartCount", 0);
    (void)settings.setString("GetHeartTime", formatUtcTime(wallClock.utcMilliseconds()));
    (void)settings.setInt("coin", 200);
    startOnMap(2);
    tap("Stage1");
    seconds(0.5);
    EXPECT_TRUE(isOpen("UINoMoreHearts"));
    EXPECT_FALSE(isOpen("UIStageInfo"));
    // A step limit of 0 shows that the stage data is still empty. After the purchase the same
    // field must hold the level's own 20.
    EXPECT_EQ(vars().CurStageData.StepLimit, 0) << "the level file waits for a heart";

    tap("Buy5HeartBtn");
    seconds(0.5);
    // 200 coins less the price of 120. The charge comes at the tap, ahead of the hearts.
    EXPECT_EQ(coins(), 80) << "hearts are priced 120";
    EXPECT_TRUE(isOpen("UIMessageBox"));
    EXPECT_EQ(vars().HeartCount, 0) << "the hearts come when the message is closed";
    tap("OKBtn");
    seconds(0.5);
    EXPECT_EQ(vars().HeartCount, 5);
    EXPECT_TRUE(isOpen("UIStageInfo"));
    EXPECT_FALSE(isOpen("UINoMoreHearts"));
    // The stage tapped before the prompt is remembered through the purchase, so the player need
    // not choose it again.
    EXPECT_EQ(vars().CurStageNum, 1);
    EXPECT_EQ(vars().CurStageData.StepLimit, 20);
}

TEST_F(Front, TooFewCoinsForHeartsHandsOverToTheNotEnoughCoinsPrompt) {
    (void)settings.setInt("HeartCount", 2);
    (void)settings.setString("GetHeartTime", formatUtcTime(wallClock.utcMilliseconds()));
    // Two hearts, not five, because the map's heart button does nothing when the hearts are full.
    startOnMap(2);
    // The price is 120, so the starting 100 coins fall short by 20.
    ASSERT_EQ(coins(), 100);
    // Both buttons of the prompt must end the same way here: the pending item cleared, the map
    // still open and the coins untouched.
    for (const char* closer : {"CloseBtn", "GetCoinBtn"}) {
        tap("HeartBtn");
        seconds(0.5);
        ASSERT_TRUE(isOpen("UINoMoreHearts"));
        tap("Buy5HeartBtn");
        seconds(0.5);
        EXPECT_FALSE(isOpen("UINoMoreHearts"));
        ASSERT_TRUE(isOpen("UIPurchaseNotEnoughMoney"));
        EXPECT_EQ(vars().UsingItem, PurchasedItem::Item_Hearts);
        tap(closer);
        seconds(0.5);
        EXPECT_FALSE(isOpen("UIPurchaseNotEnoughMoney")) << closer;
        EXPECT_EQ(vars().UsingItem, PurchasedItem::None) << closer << " runs the cancel notice";
        EXPECT_TRUE(isOpen("UIMap")) << closer;
        EXPECT_EQ(coins(), 100);
    }
}

TEST_F(Front, BuyingHeartsAtFullHeartsChargesNothing) {
    startOnMap(2);
    tap("HeartBtn");
    seconds(0.5);
    EXPECT_FALSE(isOpen("UINoMoreHearts")) << "the heart button does nothing at 5 hearts";
    // Opened directly, since the button refuses at full hearts. This reaches the purchase itself,
    // which must refuse on its own account.
    frame::showWindow("UINoMoreHearts");
    seconds(0.5);
    tap("Buy5HeartBtn");
    seconds(0.5);
    EXPECT_EQ(coins(), 100);
    EXPECT_FALSE(isOpen("UIMessageBox"));
}

// A phone's advertising service with a rewarded video ready, rewarding at once.
class ReadyVideo final : public AdvertisingService {
  public:
    void ShowBanner() override {}
    // Returning false tells the caller that nothing was shown, and the callback is not run.
    bool ShowInterstitial(std::function<void()>) override { return false; }
    void RequestInterstitial() override {}
    bool IsRewardedVideoReady() const override { return true; }
    void ShowRewardedVideo(std::function<void()> rewarded, std::function<void()> closed) override {
        // Both callbacks run before the call returns, the reward ahead of the closing, so the
        // heart needs no waiting time in the test.
        rewarded();
        closed();
    }
};

// A store that cannot keep this run's progress (a read-only file, another game on the folder)
// is told to the player at the title.
TEST_F(Front, AStoreThatCannotKeepProgressIsToldOnceAtTheTitle) {
    settings.setNotice("Progress cannot be saved this run: another running game uses the folder.");
    startAtTitle();
    ASSERT_TRUE(isOpen("UIMessageBox"));
    // The box carries the game's own text for this case, not the notice string set on the
    // settings.
    EXPECT_EQ(child("UIMessageBox", "MessageLabel")->getComponent<platform::Label>()->text(),
              screen::text("ProgressNotKept"));
    tap("OKBtn");
    seconds(0.5);
    EXPECT_FALSE(isOpen("UIMessageBox"));
}

TEST_F(Front, TheTitleSaysNothingWhileProgressIsKept) {
    startAtTitle();
    EXPECT_FALSE(isOpen("UIMessageBox"));
}

TEST_F(Front, TheVideoButtonGivesAHeartOnlyWhenAVideoIsReady) {
    (void)settings.setInt("HeartCount", 2);
    (void)settings.setString("GetHeartTime", formatUtcTime(wallClock.utcMilliseconds()));
    startOnMap(2);
    tap("HeartBtn");
    seconds(0.5);
    tap("Buy1HeartBtn");
    seconds(0.5);
    // No advertising service was handed in at the start, so no video is ready and the tap leads to
    // a message instead of a heart.
    EXPECT_EQ(vars().HeartCount, 2);
    ASSERT_TRUE(isOpen("UIMessageBox"));
    EXPECT_EQ(child("UIMessageBox", "MessageLabel")->getComponent<platform::Label>()->text(),
              "Vedio not ready");
}

TEST_F(Front, ARewardedVideoAddsOneHeart) {
    (void)settings.setInt("HeartCount", 2);
    (void)settings.setString("GetHeartTime", formatUtcTime(wallClock.utcMilliseconds()));
    (void)settings.setInt("StageAvailableCount", 2);
    // The marker already stands on stage 2: no unlock, so no map tutorial over the hearts.
    (void)settings.setInt("HeadStagePos", 2);
    // The start helpers pass empty application options, so a test that brings its own service has
    // to call start itself and then walk to the map.
    TovosApplicationOptions options;
    options.services.advertising = std::make_shared<ReadyVideo>();
    start(std::move(options));
    seconds(1.0);
    tap("PlayBtn");
    seconds(0.6);
    tap("HeartBtn");
    seconds(0.5);
    tap("Buy1HeartBtn");
    EXPECT_EQ(vars().HeartCount, 3);
}

TEST_F(Front, TheHeartCountdownRunsOnTheWallClockAndAnIntervalGivesAHeartBack) {
    (void)settings.setInt("HeartCount", 3);
    (void)settings.setString("GetHeartTime",
                             formatUtcTime(wallClock.utcMilliseconds() - kInterval / 2));
    startOnMap(2);
    const auto shown = [this](std::string_view window, std::string_view name) {
        // Reads the number the drawer is heading for, so the check does not depend on what it is
        // drawing at this moment.
        return child(window, name)->getComponent<NumberDrawer>()->targetNumber();
    };
    EXPECT_EQ(shown("UIMapHeart", "MinNumber"), 2);
    EXPECT_EQ(shown("UIMapHeart", "SecNumber"), 30);
    EXPECT_EQ(child("UIMapHeart", "HeartNum")->getComponent<platform::Sprite>()->spriteName(),
              "Large_3");
    tap("HeartBtn");
    seconds(0.5);
    // Half of the interval has passed, so the heart is half covered. The tolerance of 0.01 stands
    // for three seconds of the five minutes.
    EXPECT_NEAR(
        child("UINoMoreHearts", "HeartToCull")->getComponent<platform::Sprite>()->fillAmount(),
        0.5f, 0.01f);

    // One and a half intervals have now passed since the stored time: one whole interval turns 3
    // hearts into 4, and the remaining half leaves 2:30 on the countdown.
    wallClock.advance(kInterval);
    frames(2);
    EXPECT_EQ(vars().HeartCount, 4);
    EXPECT_EQ(settings.getInt("HeartCount"), 4);
    EXPECT_EQ(shown("UINoMoreHearts", "MinNumber"), 2) << "the leftover half counts on";
}

TEST_F(Front, TheStoreCreditsEachPurchaseOnceAndOnlyForKnownPacks) {
    startOnMap(2);
    tap("StoreBtn");
    seconds(0.5);
    ASSERT_TRUE(isOpen("UIStore"));
    EXPECT_FALSE(vars().OnCancelFunc) << "the store opened from the map alone has no notice";
    tap("BuyItem1Btn");
    // The smallest pack adds 100 to the starting 100.
    EXPECT_EQ(coins(), 200);
    EXPECT_TRUE(isOpen("UIMessageBox"));

    auto store = windows().GetUIWindow<UIStore>();
    const ProductList& products = app().services().purchase->Products();
    ASSERT_EQ(products.Items().size(), 6u);
    // The last field identifies the purchase. Sending the same report twice stands for a store
    // that delivers it again.
    const PurchaseReport repeated{products.Items()[2], 2, "store-7"};
    store->onPurchased(repeated);
    store->onPurchased(repeated);
    EXPECT_EQ(coins(), 200 + products.Items()[2].value) << "a report arriving twice counts once";
    const int32_t before = coins();
    // The first report has an unknown product and an index beyond the six packs; the second has an
    // unknown product with a valid index. Their identifiers are new, so they cannot be turned down
    // as repeats, and a valid index alone must not earn coins.
    store->onPurchased({IAPItem{"com.example.unknown", PType::Consumable, 1.0f, 5000}, 9, "x"});
    store->onPurchased({IAPItem{"com.example.forged", PType::Consumable, 1.0f, 5000}, 0, "y"});
    EXPECT_EQ(coins(), before) << "unknown products are never credited";

    // The purchase message lies over the store and is closed first.
    tap("OKBtn");
    seconds(0.5);
    tap("CloseBtn");
    seconds(0.5);
    EXPECT_FALSE(isOpen("UIStore"));
    EXPECT_TRUE(isOpen("UIMap"));
}

TEST_F(Front, ThePendingItemDecidesWhetherTheSmallestPackCanBeBought) {
    startOnMap(2);
    for (const auto& [item, disabled] : {std::pair{PurchasedItem::ItemInGame_Resort, false},
                                         {PurchasedItem::ItemAfterGame_PlusStep, true}}) {
        // The pending item is set before the store is shown, as it decides whether the smallest
        // pack is disabled for that showing.
        vars().UsingItem = item;
        frame::showWindow("UIStore");
        seconds(0.5);
        EXPECT_EQ(child("UIStore", "DisableBtn")->activeSelf(), disabled);
        const int32_t before = coins();
        tap("BuyItem1Btn");
        EXPECT_EQ(coins(), disabled ? before : before + 100);
        // Hidden by name rather than by tapping OK, because the pass with the disabled pack buys
        // nothing. Both windows are put away so that the next pass starts from the map.
        frame::hideWindow("UIMessageBox");
        frame::hideWindow("UIStore");
        seconds(0.5);
    }
}

TEST_F(Front, TheStoreOpenedOverTheStageInfoReturnsToIt) {
    startOnMap(2);
    tap("Stage1");
    seconds(0.5);
    ASSERT_TRUE(isOpen("UIStageInfo"));
    tap("StoreBtn");
    seconds(0.5);
    // The store takes the place of the stage info. Closing it runs the notice that brings the info
    // back, and the notice is then dropped, so a later visit from the map does not reopen it.
    EXPECT_FALSE(isOpen("UIStageInfo"));
    tap("CloseBtn");
    seconds(0.5);
    EXPECT_TRUE(isOpen("UIStageInfo"));
    EXPECT_FALSE(vars().OnCancelFunc) << "the notice does not outlive its showing";
}

TEST_F(Front, AMessageBoxNoticeRunsOnlyForTheShowingItWasSetFor) {
    startAtTitle();
    int ran = 0;
    screen::showMessage("first", [&ran] { ++ran; });
    seconds(0.5);
    tap("OKBtn");
    seconds(0.5);
    // Shown without a notice. If the first one were still kept, closing this box would run it
    // again and the count would be 2.
    screen::showMessage("second");
    seconds(0.5);
    EXPECT_EQ(child("UIMessageBox", "MessageLabel")->getComponent<platform::Label>()->text(),
              "second");
    tap("OKBtn");
    seconds(0.5);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(isOpen("UIMessageBox"));
}

TEST_F(Front, TheTitlesBackKeyAsksToQuitAndTheConfirmationEndsTheGame) {
    startAtTitle();
    pressBack();
    seconds(0.5);
    ASSERT_TRUE(isOpen("UIQuitConfirm"));
    tap("CancelBtn");
    seconds(0.5);
    EXPECT_FALSE(isOpen("UIQuitConfirm"));
    // Cancelling must leave the quit flag unset, otherwise the check after the confirmation would
    // prove nothing.
    EXPECT_FALSE(host->quitRequested());
    pressBack();
    seconds(0.5);
    tap("ConfirmBtn");
    EXPECT_TRUE(host->quitRequested());
}

TEST_F(Front, TheMenuOnTheMapLeadsBackToTheTitle) {
    startOnMap(2);
    tap("MainBtn");
    seconds(0.5);
    ASSERT_TRUE(isOpen("UIMainMenuExtend"));
    EXPECT_FALSE(isOpen("UIMainMenu")) << "the menu button hides while the panel is open";
    // The same button has two captions: the main menu text on the map, and the quit text inside a
    // stage.
    EXPECT_EQ(child("UIMainMenuExtend", "QuitBtnText")->getComponent<platform::Label>()->text(),
              app().texts().text("UIMainMenu_Button_MainMenu"));
    tap("SoundBtn");
    EXPECT_FALSE(vars().UseSFX);
    EXPECT_EQ(settings.getInt("SFX"), 0);
    EXPECT_EQ(
        child("UIMainMenuExtend", "SoundIcon")->getComponent<platform::Sprite>()->spriteName(),
        "Button_SoundOff_MainMenu");
    // Fatal, because the check that switching music off stops it means nothing unless music was
    // playing before.
    ASSERT_TRUE(UIToolkits::IsPlayingMusic()) << "the map music plays";
    tap("MusicBtn");
    EXPECT_FALSE(vars().UseMusic);
    EXPECT_EQ(settings.getInt("Music"), 0);
    EXPECT_FALSE(UIToolkits::IsPlayingMusic()) << "music off stops it at once";
    tap("MusicBtn");
    EXPECT_TRUE(UIToolkits::IsPlayingMusic()) << "music on starts the map music";
    tap("QuitBtn");
    seconds(0.5);
    EXPECT_TRUE(isOpen("UILogin"));
    EXPECT_FALSE(isOpen("UIMap"));
    EXPECT_EQ(LoginState::Instance->CurFlow, LoginFlow_LoginScreen);
}

TEST_F(Front, TheBackKeyClosesTheFrontWindowsInTheirOrder) {
    startOnMap(2);
    tap("StoreBtn");
    seconds(0.5);
    // Each press closes just the front window: first the store, then the menu panel, and last the
    // map itself, which gives way to the title.
    pressBack();
    seconds(0.5);
    EXPECT_FALSE(isOpen("UIStore"));
    EXPECT_TRUE(isOpen("UIMap"));
    tap("MainBtn");
    seconds(0.5);
    pressBack();
    seconds(0.5);
    EXPECT_FALSE(isOpen("UIMainMenuExtend"));
    EXPECT_TRUE(isOpen("UIMainMenu")) << "the menu button comes back";
    pressBack();
    seconds(0.5);
    EXPECT_TRUE(isOpen("UILogin"));
    EXPECT_FALSE(isOpen("UIMap"));
}

TEST_F(Front, QuittingAStageBeforeTheFirstMoveRefundsTheHeart) {
    startAtTitle();
    tap("PlayBtn");
    seconds(1.5);
    ASSERT_EQ(app().CurStateEnum, Game);
    ASSERT_EQ(vars().HeartCount, 4);
    tap("MainBtn");
    seconds(0.5);
    ASSERT_TRUE(isOpen("UIMainMenuExtend"));
    EXPECT_EQ(child("UIMainMenuExtend", "QuitBtnText")->getComponent<platform::Label>()->text(),
              app().texts().text("UIMainMenu_Button_Quit"));
    // No move has been made, so quitting skips the pause panel, gives the heart back and returns
    // to the map.
    tap("QuitBtn");
    seconds(0.5);
    EXPECT_EQ(app().CurStateEnum, Login);
    EXPECT_EQ(vars().HeartCount, 5);
    EXPECT_TRUE(isOpen("UIMap"));
    EXPECT_EQ(app().board()->FreeTovoCount(), GameLogic::kPoolSize) << "the board is cleared";
}

TEST_F(Front, InAStageTheSidePanelPausesTheBoardAndQuitAfterAMoveOpensThePausePanel) {
    GameLogic& board = startPlaying();
    tap("MainBtn");
    seconds(0.5);
    // A speed of 0 holds the board still while the panel is open; hiding the panel puts it back to
    // 1.
    EXPECT_EQ(app().config().GameSpeed, 0.0f) << "the side panel pauses the board";
    tap("HideBtn");
    seconds(0.5);
    EXPECT_EQ(app().config().GameSpeed, 1.0f);
    EXPECT_TRUE(isOpen("UIMainMenu"));

    // One step fewer than the stage's limit marks the stage as played. That is what turns quitting
    // from a refund into the pause panel.
    board.SetMovesLeft(board.State().PlayingStageData.StepLimit - 1);  // as a move does
    tap("MainBtn");
    seconds(0.5);
    tap("QuitBtn");
    seconds(0.5);
    EXPECT_TRUE(isOpen("UIGameEnd"));
    EXPECT_EQ(app().CurStateEnum, Game);
    EXPECT_EQ(app().config().GameSpeed, 0.0f) << "the pause panel keeps the board paused";
    EXPECT_EQ(vars().HeartCount, 4) << "a stage played is not refunded";
}

TEST_F(Front, TheHammerChargesOnlyForAValidTarget) {
    GameLogic& board = startPlaying();
    ASSERT_EQ(coins(), 100);
    auto prompt = windows().GetUIWindow<UIPurchaseTarget>();

    vars().UsingItem = PurchasedItem::ItemInGame_Hammer;
    vars().UsingItemTarget = Position(0, 0);  // left from before: must not be hit
    prompt->ShowWindow();
    frames(1);
    // Showing the prompt replaces the leftover target with its own default, so a confirmation
    // without a tap still hits a block chosen for this board.
    const Position target = vars().UsingItemTarget;
    ASSERT_TRUE(target.IsAvailable());
    EXPECT_EQ(target, UIPurchaseTarget::defaultTarget(board));
    EXPECT_TRUE(child("UIPurchaseTarget", "ConfirmLabel") != nullptr);
    EXPECT_TRUE(scene().get(platform::findObject(scene(), "TargetBlock"))->activeSelf());
    prompt->SetTarget(Position::UnAvailablePos);
    seconds(0.5);
    tap("ConfirmBtn");
    seconds(0.5);
    EXPECT_EQ(coins(), 100) << "no target: nothing is charged";
    // The pending item is cleared even when nothing was bought, so it has to be set again before
    // the prompt is shown a second time.
    EXPECT_EQ(vars().UsingItem, PurchasedItem::None);

    vars().UsingItem = PurchasedItem::ItemInGame_Hammer;
    prompt->ShowWindow();
    seconds(0.5);
    // A tap on an idle tovo of the top row moves the mark there.
    Position chosen = Position::UnAvailablePos;
    for (int32_t x = board.State().BlockXStart;
         x <= board.State().BlockXEnd && !chosen.IsAvailable(); ++x) {
        const TovoBlock* block = board.GetBlock(x, board.State().BlockYStart);
        // The current target is skipped because a tap on it would change nothing, and the check
        // after the tap would pass without proving that the mark moved.
        if (block != nullptr && block->color <= EColor_Cyan && block->SelectAble() &&
            Position(x, board.State().BlockYStart) != vars().UsingItemTarget) {
            chosen = Position(x, board.State().BlockYStart);
        }
    }
    ASSERT_TRUE(chosen.IsAvailable());
    // Turns board units into pixels of a window 800 pixels high. Board y grows upwards and tap y
    // downwards, hence the subtraction from 800: with a height of 1600 the scale is 0.5, and a
    // block at y 400 is tapped at 800 - 200 = 600.
    const float pixelsPerUnit = 800.0f / static_cast<float>(app().Height());
    host->queueTap(
        now(), 0,
        {static_cast<float>(board.GetXPos(chosen.x)) * pixelsPerUnit,
         800.0f - static_cast<float>(board.GetYPos(chosen.x, chosen.y)) * pixelsPerUnit});
    frames(2);
    EXPECT_EQ(vars().UsingItemTarget, chosen);
    tap("ConfirmBtn");
    seconds(0.5);
    EXPECT_EQ(coins(), 40) << "the hammer is priced 60";
    EXPECT_EQ(vars().UsingItem, PurchasedItem::None);
    EXPECT_FALSE(scene().get(platform::findObject(scene(), "TargetBlock"))->activeSelf());
}

TEST_F(Front, ABoosterBoughtWithExactlyItsPriceLeavesNoCoins) {
    (void)settings.setInt("coin", 40);  // the reshuffle's price
    // Coins equal to the price are the boundary case: the purchase must go through and leave 0.
    // The second attempt, with 0 coins, must leave the balance at 0 and not below.
    startPlaying();
    vars().UsingItem = PurchasedItem::ItemInGame_Resort;
    frame::showWindow("UIPurchaseNoTarget");
    seconds(0.5);
    EXPECT_EQ(child("UIPurchaseNoTarget", "CostLabel")->getComponent<platform::Label>()->text(),
              "40");
    EXPECT_EQ(
        child("UIPurchaseNoTarget", "ItemIcon")->getComponent<platform::Sprite>()->spriteName(),
        "ItemInGame_Resort");
    tap("ConfirmBtn");
    seconds(0.5);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(vars().UsingItem, PurchasedItem::None);

    vars().UsingItem = PurchasedItem::ItemInGame_Resort;
    frame::showWindow("UIPurchaseNoTarget");
    seconds(0.5);
    tap("ConfirmBtn");
    seconds(0.5);
    EXPECT_EQ(coins(), 0) << "too few coins: nothing happens";
}

TEST_F(Front, CancellingAPlayOnOfferBringsBackTheStageEndWindow) {
    startPlaying();
    // An item offered after the stage has ended. Cancelling it has to lead back to the stage end
    // window, not to the running board.
    vars().UsingItem = PurchasedItem::ItemAfterGame_PlusStep;
    frame::showWindow("UIPurchaseNoTarget");
    seconds(0.5);
    tap("CancelBtn");
    seconds(0.5);
    EXPECT_TRUE(isOpen("UIGameEnd"));
    EXPECT_EQ(vars().UsingItem, PurchasedItem::None);
    EXPECT_EQ(coins(), 100);
}

TEST_F(Front, TheLeaderboardGetsTheCurrentStageAndTheStarsEarned) {
    (void)settings.setString("StageStars", "3|2|0|0");
    (void)settings.setInt("StageAvailableCount", 3);
    startAtTitle();
    // Stage 2 is current while 3 are open, so the two values cannot be confused in the check.
    vars().CurStageNum = 2;
    tap("LeaderboardBtn");
    EXPECT_EQ(settings.getString("Leaderboard_tovos.stage"), "2")
        << "the current stage, not the highest unlocked";
    // The sum over the stages: 3 + 2 + 0 + 0.
    EXPECT_EQ(settings.getString("Leaderboard_tovos.stars"), "5");
}

TEST_F(Front, TheDeveloperBoardOpensOnTheThirdTapAndClearsOnlyTheStore) {
    startAtTitle();
    EXPECT_FALSE(child("UILogin", "DebugBoard")->activeSelf());
    tap("DebugBtn");
    tap("DebugBtn");
    EXPECT_FALSE(child("UILogin", "DebugBoard")->activeSelf());
    tap("DebugBtn");
    ASSERT_TRUE(child("UILogin", "DebugBoard")->activeSelf());
    tap("AddCoinBtn");
    EXPECT_EQ(coins(), 200);
    (void)settings.setInt("StageAvailableCount", 3);
    tap("ClearBtn");
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(settings.hasKey("StageAvailableCount"));
    // Clearing must reset the running game as well as the stored keys, so the count falls back to
    // 1 without a restart.
    EXPECT_EQ(vars().AvailabeStageCount, 1);
    tap("RecoverHeartBtn");
    EXPECT_EQ(vars().HeartCount, 5);
}

TEST_F(Front, TheDevelopmentDesktopOpensEveryStageOnTheMap) {
    platform::HeadlessOptions development;
    // This platform kind is what switches developer mode on; the test stores no progress of its
    // own.
    development.platformKind = platform::PlatformKind::DesktopDev;
    startAtTitle(development);
    tap("PlayBtn");
    seconds(0.6);
    ASSERT_TRUE(isOpen("UIMap")) << "developer mode skips the new player's stage 1";
    EXPECT_TRUE(vars().DeveloperMode);
    for (int stage = 1; stage <= vars().TotalStageCount; ++stage) {
        EXPECT_TRUE(scene().get(map()->stageButton(stage))->activeSelf()) << stage;
    }
    EXPECT_EQ(vars().HeartCount, 5);
}

TEST_F(Front, ThePhoneNeverShowsTheDeveloperBoard) {
    platform::HeadlessOptions phone;
    phone.platformKind = platform::PlatformKind::Android;
    startAtTitle(phone);
    // Two taps more than the three that open the board on the default host, so a late opening
    // would show as well.
    for (int i = 0; i < 5; ++i) {
        tap("DebugBtn");
    }
    EXPECT_FALSE(child("UILogin", "DebugBoard")->activeSelf());
}

}  // namespace
}  // namespace tovos::test
