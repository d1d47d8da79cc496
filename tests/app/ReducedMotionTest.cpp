// Reduced motion from the settings window: stored at once, still on after the game starts again,
// and then the falls are faster, the board-wide flashes stay away and a tap finishes the
// end-of-stage rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "AppFixture.h"
#include "board/GameLogic.h"
#include "platform/widgets/Toggle.h"
#include "present/AppScenePresenter.h"
#include "present/ScenePresenter.h"
#include "progress/SettingsKeys.h"
#include "ui/UIWindowManager.h"

namespace tovos::test {
namespace {

class ReducedMotion : public AppFixture {
  protected:
    // A returning player on the map, the board shown on the scene.
    void startOnMap() {
        (void)settings.setInt(keys::kStageAvailableCount, 2);
        (void)settings.setInt(keys::kHeadStagePos, 2);  // no new stage: no map tutorial
        TovosApplicationOptions options;
        options.makeScenePresenter = [this](AppPlatform& platform) {
            auto made = makeAppScenePresenter(platform);
            presenter = dynamic_cast<ScenePresenter*>(made.get());
            return made;
        };
        start(std::move(options));
        seconds(1.0);
        tap("PlayBtn");
        seconds(0.6);
        ASSERT_TRUE(isOpen("UIMap"));
    }
    // The game quits and starts again over the same store.
    void restart() {
        stop();
        presenter = nullptr;
        startOnMap();
    }
    // Stage 1 entered as the map's Play does; runs until its board takes a move.
    GameLogic& playStage() {
        EXPECT_TRUE(app().enterStage(1));
        EXPECT_TRUE(host->runUntil(
            [this] {
                return app().board() != nullptr &&
                       app().board()->GetGameFlow() == EGameState_Playing &&
                       app().board()->IsMoveAble();
            },
            60 * 20));
        return *app().board();
    }
    void tapAt(platform::PixelPoint at) {
        host->queueTap(now(), 0, at);
        frames(2);
    }
    void openSettings() {
        tap("MainBtn");
        seconds(0.3);
        tap("SettingsBtn");
        seconds(0.4);
        ASSERT_TRUE(isOpen("UISettings"));
    }
    bool checkShownOn() {
        const auto [control, window] = app().windows()->FindUIControll("ReducedMotionCheck");
        const platform::SceneObject* check = launcher->scene().get(control);
        const auto* toggle = check != nullptr ? check->getComponent<platform::Toggle>() : nullptr;
        return toggle != nullptr && toggle->value();
    }
    // The board is made to turn its moves left into rewards, then the screen's centre is tapped.
    // Returns the moves still left just after the tap.
    int32_t tapDuringTheRewards(GameLogic& board, int32_t movesLeft) {
        board.SetMovesLeft(movesLeft);
        board.SetGameFlow(EGameState_EndStepRewarding);
        const auto screen = host->screenSize();
        tapAt({static_cast<float>(screen.width) / 2, static_cast<float>(screen.height) / 2});
        return board.State().PlayingStageData.StepLimit;
    }

    ScenePresenter* presenter = nullptr;
};

TEST_F(ReducedMotion, IsOffByDefaultAndThenChangesNothing) {
    startOnMap();
    EXPECT_FALSE(vars().Comfort.reducedMotion);
    GameLogic& board = playStage();
    EXPECT_FLOAT_EQ(board.Tuning().DROP_SPEED, app().boardTuningOfConfig().DROP_SPEED);
    EXPECT_GT(tapDuringTheRewards(board, 6), 3) << "the rewards go one by one";
}

TEST_F(ReducedMotion, IsStoredAndAfterARestartFallsFasterAndATapFinishesTheRewards) {
    startOnMap();
    openSettings();
    EXPECT_FALSE(checkShownOn());
    tap("ReducedMotionCheck");
    EXPECT_EQ(settings.getInt(keys::kReducedMotion), 1);
    tap("CloseBtn");
    seconds(0.4);

    restart();
    EXPECT_TRUE(vars().Comfort.reducedMotion);
    openSettings();
    EXPECT_TRUE(checkShownOn());
    tap("CloseBtn");
    seconds(0.4);

    GameLogic& board = playStage();
    const BoardTuning& config = app().boardTuningOfConfig();
    EXPECT_FLOAT_EQ(board.Tuning().DROP_SPEED, 2 * config.DROP_SPEED);
    EXPECT_FLOAT_EQ(board.Tuning().DROP_ACC, 2 * config.DROP_ACC);
    EXPECT_FLOAT_EQ(board.Tuning().SLIDE_SPEED, 2 * config.SLIDE_SPEED);
    EXPECT_EQ(tapDuringTheRewards(board, 6), 0) << "every move left is turned at once";
    EXPECT_EQ(board.State().m_stepRewardCount, 6);
}

// The start sweep runs a white glow over every tovo as it shows it; reduced motion leaves the
// glow out and still shows every tovo.
TEST_F(ReducedMotion, LeavesOutTheGlowOfTheStartSweep) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        (void)settings.setInt(keys::kReducedMotion, reduced ? 1 : 0);
        if (launcher) {
            restart();
        } else {
            startOnMap();
        }
        ASSERT_TRUE(app().enterStage(1));
        int glows = 0;
        ASSERT_TRUE(host->runUntil(
            [this, &glows] {
                if (presenter != nullptr) {  // made with the first board
                    glows = std::max(glows, presenter->particles().inUseCount("ResortOut"));
                }
                return app().board() != nullptr && app().board()->IsMoveAble();
            },
            60 * 20));
        if (reduced) {
            EXPECT_EQ(glows, 0);
        } else {
            EXPECT_GT(glows, 0);
        }
        const GameLogic& board = *app().board();
        for (int32_t x = board.State().BlockXStart; x <= board.State().BlockXEnd; ++x) {
            for (int32_t y = board.State().BlockYStart; y <= board.State().BlockYEnd; ++y) {
                if (const TovoBlock* block = board.GetBlock(x, y)) {
                    EXPECT_TRUE(presenter->views()[board.TovoHandle(*block)].visible)
                        << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tovos::test
