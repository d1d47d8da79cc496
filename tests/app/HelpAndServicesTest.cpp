// The help window's pages, and what the game asks of the outside services: the leaderboard's
// reports, the banner and the paced interstitials, and the analytics events.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AppFixture.h"
#include "board/GameLogic.h"
#include "config/TovosConfig.h"
#include "platform/scene/Search.h"
#include "platform/widgets/Sprite.h"
#include "screens/UIHowToPlay.h"
#include "services/LocalAdvertising.h"
#include "services/LocalAnalytics.h"
#include "ui/UIWindowManager.h"

namespace tovos::test {
namespace {

// Drives the app on a headless host with taps, timed waits and pause and resume, then checks the
// help window's paging and what reaches the outside services. The base fixture holds the
// navigation; the derived ones put a local service into the application options and keep a pointer
// to the same object, so a test can steer it and read back its counters or events. A service must
// therefore be in the options before startAtTitle runs. Progress written to the settings after the
// start is not enough by itself: the matching value in vars() is set or read again as well.
class HelpAndServices : public AppFixture {
  protected:
    void startAtTitle(TovosApplicationOptions options = {},
                      platform::HeadlessOptions hostOptions = {}) {
        // The options are moved into the start, so a service is handed over here or not at all. A
        // failed ASSERT in this helper ends only the helper; when it runs inside SetUp, gtest then
        // skips the test body too.
        start(std::move(options), hostOptions);
        seconds(1.0);
        ASSERT_TRUE(isOpen("UILogin"));
    }
    // The available count of 2 makes this a returning player. Without it the play button goes
    // straight into stage 1, as the in-stage help test relies on, and the map would not open.
    void startOnMap() {
        (void)settings.setInt("StageAvailableCount", 2);
        // The marker already stands on stage 2: no unlock, so no map tutorial over the map.
        (void)settings.setInt("HeadStagePos", 2);
        startAtTitle();
        tap("PlayBtn");
        seconds(0.6);
        ASSERT_TRUE(isOpen("UIMap"));
    }
    // A stage entered as the map would (the title left open behind it), its board ready for a
    // move.
    GameLogic& playStage(int32_t stage) {
        vars().setPlayerData("StageStartDialogFinished", stage);  // its story already told
        // EXPECT and not ASSERT, because gtest's fatal macros need a function that returns void. A
        // refused entry is recorded and the wait still runs.
        EXPECT_TRUE(app().enterStage(stage));
        return waitForPlay();
    }
    // The fixed wait comes first because the board is dereferenced right after it and must have
    // been built by then. The returned reference is to the app's current board, so it must not be
    // kept across entering another stage.
    GameLogic& waitForPlay() {
        seconds(1.5);
        GameLogic& board = *app().board();
        // The result of the wait is dropped; the check after it is what tells a board that reached
        // play from a wait that ran into its limit.
        host->runUntil([&board] { return board.GetGameFlow() == EGameState_Playing; }, 600);
        EXPECT_EQ(board.GetGameFlow(), EGameState_Playing);
        return board;
    }

    platform::Scene& scene() { return launcher->scene(); }
    UIWindowManager& windows() { return *app().windows(); }

    // The app goes to the background and comes back.
    void leaveAndReturn(const std::function<void()>& whileAway = nullptr) {
        // The callback runs between pause and resume, so an advert that closes or a video that
        // ends in it has done so before the app hears of the resume. The frame after each step
        // lets the app act on it.
        host->pause();
        frames(1);
        if (whileAway) {
            whileAway();
        }
        host->resume();
        frames(1);
    }

    // Call this only once the help window exists, since the window pointer is followed directly.
    // The search stays below that window, so a control of the same name elsewhere is not picked
    // up.
    const platform::SceneObject* helpChild(std::string_view name) {
        const UIWindow* help = windows().GetUIWindow("UIHowToPlay").get();
        return scene().get(platform::findChild(scene(), help->uiObject(), name));
    }
    // The help pages shown, by number.
    std::vector<int> pagesShown() {
        // A list and not a single number, so that a comparison with one page fails both when two
        // pages are active together and when none is.
        std::vector<int> shown;
        for (int page = 1; page <= UIHowToPlay::kPageCount; ++page) {
            if (helpChild("Help" + std::to_string(page))->activeSelf()) {
                shown.push_back(page);
            }
        }
        return shown;
    }
    // The sprite's name stands for the dot's state: the On and Off pictures are two sprites on one
    // object, so reading the name shows which page the row marks.
    std::string dot(int page) {
        return helpChild("Dot" + std::to_string(page))
            ->getComponent<platform::Sprite>()
            ->spriteName();
    }
    // Works from the map and from inside a stage, as both show the same menu button. The wait
    // between the two taps gives the extended menu time to open before its help button is needed.
    void openHelpFromTheMenu() {
        tap("MainBtn");
        seconds(0.4);
        tap("HelpBtn");
        seconds(0.5);
        ASSERT_TRUE(isOpen("UIHowToPlay"));
    }
};

TEST_F(HelpAndServices, HelpPagesTurnRoundBothWays) {
    startOnMap();
    openHelpFromTheMenu();
    EXPECT_EQ(pagesShown(), std::vector<int>{1});
    // Opening the help has to close the menu it was opened from.
    EXPECT_FALSE(isOpen("UIMainMenuExtend"));

    // Four taps for four pages: the last one turns from page 4 back to page 1, which covers the
    // wrap going forward.
    for (const int expected : {2, 3, 4, 1}) {
        tap("NextBtn");
        EXPECT_EQ(pagesShown(), std::vector<int>{expected}) << "next";
    }
    tap("PreBtn");
    EXPECT_EQ(pagesShown(), std::vector<int>{4}) << "previous from page 1 is page 4";
    // Checking both ends of the row shows that the old dot was switched off as well as the new one
    // on.
    EXPECT_EQ(dot(4), "Help_PageDot_On");
    EXPECT_EQ(dot(1), "Help_PageDot_Off");
    tap("PreBtn");
    EXPECT_EQ(pagesShown(), std::vector<int>{3});

    tap("CloseBtn");
    seconds(0.5);
    EXPECT_FALSE(isOpen("UIHowToPlay"));
    EXPECT_TRUE(isOpen("UIMainMenu")) << "the menu button is back";
    // The help was closed on page 3, so finding page 1 now shows that the page is reset at each
    // showing and not carried over.
    openHelpFromTheMenu();
    EXPECT_EQ(pagesShown(), std::vector<int>{1}) << "every showing starts at page 1";
}

TEST_F(HelpAndServices, ClosingHelpInAStageResumesTheBoardThePanelPaused) {
    startAtTitle();
    tap("PlayBtn");  // a new player goes straight into stage 1
    waitForPlay();
    openHelpFromTheMenu();
    EXPECT_EQ(app().config().GameSpeed, 0.0f) << "the board waits while help is read";
    tap("CloseBtn");
    // Two frames after the tap the window is still on its way out, so a board resumed by the tap
    // itself would be caught here.
    frames(2);
    EXPECT_EQ(app().config().GameSpeed, 0.0f) << "resumed once hidden, not before";
    seconds(0.5);
    EXPECT_FALSE(isOpen("UIHowToPlay"));
    EXPECT_TRUE(isOpen("UIMainMenu"));
    // Only a positive speed is asked for, so the test does not depend on the configured value.
    EXPECT_GT(app().config().GameSpeed, 0.0f);
}

// --- adverts

class Adverts : public HelpAndServices {
  protected:
    void SetUp() override {
        TovosApplicationOptions options;
        // The pointer is copied, not moved: the app and the test share one object.
        options.services.advertising = adverts;
        startAtTitle(std::move(options));
    }
    // gtest builds a new fixture for each test, so the counters start at zero, and the member
    // exists before SetUp hands it over.
    std::shared_ptr<LocalAdvertising> adverts = std::make_shared<LocalAdvertising>();
};

TEST_F(Adverts, ResumesFromStageTenShowAPacedInterstitialAndTheBanner) {
    vars().CurStageNum = 9;
    // Loaded before the stage 9 resume, so that the zero there comes from the stage rule and not
    // from a lack of adverts. It is still unused when stage 10 is tried.
    adverts->LoadInterstitial();
    leaveAndReturn();
    EXPECT_EQ(adverts->InterstitialsShown(), 0) << "below stage 10 nothing";
    EXPECT_EQ(adverts->BannerRequests(), 0);

    vars().CurStageNum = 10;
    leaveAndReturn();
    EXPECT_EQ(adverts->InterstitialsShown(), 1) << "the first after install is available";
    EXPECT_EQ(adverts->BannerRequests(), 1);
    EXPECT_FALSE(settings.getString("show_ad_time").empty());

    // The advert covers the app; closing it brings the app back: that resume shows nothing.
    wallClock.advance(20'000);
    // The clock counts in milliseconds: 20'000 more turns 1700000000 into the stored
    // 1700000020.000. The time is written again on closing, so the pause between adverts runs from
    // the close and not from the showing.
    leaveAndReturn([this] { adverts->CloseInterstitial(); });
    EXPECT_EQ(adverts->BannerRequests(), 1);
    EXPECT_EQ(settings.getString("show_ad_time"), "1700000020.000") << "the time it closed";

    adverts->LoadInterstitial();
    // The interstitial is loaded but only 30 s have passed since the close, so it is held back.
    // The banner has no such pacing and is asked for at this same resume, which takes its count to
    // 2.
    wallClock.advance(30'000);
    leaveAndReturn();
    EXPECT_EQ(adverts->InterstitialsShown(), 1) << "30 s after the last one: none";
    EXPECT_EQ(adverts->BannerRequests(), 2);

    // 30 s and 10 s make 40 s since the close, and the interstitial held back before is now shown
    // without another load. The limit thus lies above 30 s and no higher than 40 s.
    wallClock.advance(10'000);
    leaveAndReturn();
    EXPECT_EQ(adverts->InterstitialsShown(), 2) << "40 s after it closed";
}

TEST_F(Adverts, TheResumeAfterARewardedVideoShowsNoInterstitial) {
    (void)settings.setInt("HeartCount", 2);
    // The heart count was written after the app had started, so the running value must be read
    // from the settings again. The video then takes it from 2 to 3.
    vars().ReadHeart();
    vars().CurStageNum = 12;
    frame::showWindow("UINoMoreHearts");
    seconds(0.5);
    adverts->LoadRewardedVideo();
    // Stage 12 and a loaded interstitial would normally give an advert on resume; the zero below
    // can then only come from the video.
    adverts->LoadInterstitial();
    tap("Buy1HeartBtn");
    leaveAndReturn([this] { adverts->FinishVideo(true); });
    EXPECT_EQ(vars().HeartCount, 3);
    EXPECT_EQ(adverts->InterstitialsShown(), 0) << "the video's own resume";
    EXPECT_EQ(adverts->BannerRequests(), 0);

    // Nothing has changed but the cause of the resume, which shows that the video excuses one
    // resume and not the later ones.
    leaveAndReturn();
    EXPECT_EQ(adverts->InterstitialsShown(), 1) << "the player's own resume";
}

TEST_F(Adverts, ABoardFromStageFiveAsksForTheBannerAndItsLossForAnInterstitial) {
    GameLogic& board = playStage(5);
    EXPECT_EQ(adverts->BannerRequests(), 1) << "once, when the board was built";
    // The loss is forced on the board directly, with no moves played. No interstitial was loaded,
    // so the app asks for one in place of showing it.
    board.EndGameFailed();
    seconds(0.4);
    EXPECT_EQ(adverts->InterstitialRequests(), 1) << "none loaded: a new one is asked for";
    EXPECT_FALSE(settings.hasKey("show_ad_time")) << "nothing was shown";
}

// The same path as the stage 5 test, one stage lower, so the two together fix the limit at 5.
TEST_F(Adverts, StagesBelowFiveShowNoAdverts) {
    GameLogic& board = playStage(4);
    board.EndGameFailed();
    seconds(0.4);
    EXPECT_EQ(adverts->BannerRequests(), 0);
    EXPECT_EQ(adverts->InterstitialRequests(), 0);
}

// --- analytics

class Analytics : public HelpAndServices {
  protected:
    // Analytics are off until the title is up, so the event list is still empty when a test
    // begins. The tests that compare the whole list of names rely on this.
    void startWithAnalytics(bool on) {
        TovosApplicationOptions options;
        options.services.analytics = analytics;
        startAtTitle(std::move(options));
        // The desktop switches analytics off at start-up; a phone build reads them from its
        // configuration.
        app().config().EnableAnalytics = on;
    }
    // Names in the order sent, without their values, so one comparison checks order, count and
    // spelling.
    std::vector<std::string> names() const {
        std::vector<std::string> sent;
        for (const LocalAnalytics::Event& event : analytics->Events()) {
            sent.push_back(event.name);
        }
        return sent;
    }
    std::shared_ptr<LocalAnalytics> analytics = std::make_shared<LocalAnalytics>();
};

TEST_F(Analytics, WithAnalyticsOffNothingIsSentAndTheUseCountStays) {
    startWithAnalytics(false);
    app().SubmitUseItemData("ItemInGame_Hammer");
    playStage(3);
    EXPECT_TRUE(analytics->Events().empty());
    // The key is not even created, so the first use after analytics are switched on would still
    // count as the first.
    EXPECT_FALSE(settings.hasKey("UsedItemCount"));
}

TEST_F(Analytics, ABoosterUseSendsItsEventsAndTheFirstOneItsPlayTime) {
    startWithAnalytics(true);
    (void)settings.setInt("StageAvailableCount", 4);
    vars().AvailabeStageCount = 4;
    vars().CurStageNum = 3;
    app().SubmitUseItemData("ItemInGame_Hammer");
    // The first two events carry the same pair both ways round, item by stage and stage by item;
    // the 3 comes from CurStageNum. The other two belong to the first use only.
    EXPECT_EQ(names(), (std::vector<std::string>{"ItemInGame_Hammer:UsingItemStage3",
                                                 "UsingItemStage3:ItemInGame_Hammer",
                                                 "FirstUseItemPlayTime:ItemInGame_Hammer",
                                                 "FirstUseItemStageCount:ItemInGame_Hammer"}));
    // Index 3 is FirstUseItemStageCount, and its value is the available stage count of 4, not the
    // current stage 3.
    EXPECT_EQ(analytics->Events()[3].values, std::vector<float>{4.0f});
    analytics->Clear();
    // A different item on purpose: the first use is counted over all items together, so this one
    // sends two events and takes the stored count to 2.
    app().SubmitUseItemData("BuyHearts");
    EXPECT_EQ(names().size(), 2u) << "only the first use sends the play time";
    EXPECT_EQ(settings.getInt("UsedItemCount"), 2);
}

TEST_F(Analytics, ABoardBuiltForAStageWithoutStarsSendsItsStart) {
    startWithAnalytics(true);
    playStage(3);
    EXPECT_EQ(names(), std::vector<std::string>{"Stage3:Start"});
}

// --- leaderboard

// A phone's leaderboard before sign-in: the sign-in finishes when the test says.
class SignedOutLeaderboard final : public LeaderboardService {
  public:
    bool IsSignedIn() const override { return m_signedIn; }
    // Only keeps the callback. A second call before the first has finished replaces it.
    void SignIn(std::function<void(bool)> done) override { m_pending = std::move(done); }
    void ReportScore(std::string_view board, int64_t score) override {
        // The name is copied into a string, as the view need not outlive the call.
        reports.emplace_back(std::string(board), score);
    }
    void ShowLeaderboard() override { ++shown; }

    void FinishSignIn(bool signedIn) {
        // Set before the callback runs, so that a callback asking IsSignedIn sees the new state.
        m_signedIn = signedIn;
        // The exchange empties the member before the call, so each callback runs at most once, and
        // one stored by a new SignIn during the call is not wiped out.
        if (auto done = std::exchange(m_pending, nullptr)) {
            done(signedIn);
        }
    }

    std::vector<std::pair<std::string, int64_t>> reports;
    int shown = 0;

  private:
    bool m_signedIn = false;
    std::function<void(bool)> m_pending;
};

TEST_F(HelpAndServices, TheLeaderboardReportsTheCurrentStageOnceSignedIn) {
    (void)settings.setString("StageStars", "3|2|0|0");
    (void)settings.setInt("StageAvailableCount", 3);
    auto leaderboard = std::make_shared<SignedOutLeaderboard>();
    TovosApplicationOptions options;
    options.services.leaderboard = leaderboard;
    startAtTitle(std::move(options));

    vars().CurStageNum = 2;
    tap("LeaderboardBtn");
    EXPECT_EQ(leaderboard->shown, 1) << "shown at once, signed in or not";
    EXPECT_TRUE(leaderboard->reports.empty()) << "nothing is reported before the sign-in";
    // This uses up the first callback, so the reports further down must come from the second tap's
    // own sign-in.
    leaderboard->FinishSignIn(false);
    EXPECT_TRUE(leaderboard->reports.empty()) << "a failed sign-in reports nothing";

    tap("LeaderboardBtn");
    vars().CurStageNum = 1;  // the values are those of the tap
    leaderboard->FinishSignIn(true);
    using Report = std::pair<std::string, int64_t>;
    // Stage 2 was current at the tap, though it is 1 by now and 3 is unlocked. The stars are the
    // sum of the stored list, 3 + 2 + 0 + 0 = 5.
    EXPECT_EQ(leaderboard->reports, (std::vector<Report>{{"tovos.stage", 2}, {"tovos.stars", 5}}))
        << "the current stage, not the highest unlocked (3)";
    EXPECT_EQ(leaderboard->shown, 2);
}

}  // namespace
}  // namespace tovos::test
