// How the game paces its frames on its own scene: what it reports after each frame decides
// whether the desktop host draws and how long it may sleep.

#include "AppFixture.h"
#include "board/GameLogic.h"
#include "platform/host/FrameLoop.h"
#include "present/AppScenePresenter.h"

namespace tovos::test {
namespace {

using platform::FramePacing;

class Pacing : public AppFixture {
  protected:
    void startStage(int32_t stage) {
        TovosApplicationOptions options;
        options.developerStage = stage;
        options.makeScenePresenter = makeAppScenePresenter;
        start(std::move(options),
              platform::HeadlessOptions{.platformKind = platform::PlatformKind::DesktopDev});
    }
    FramePacing pacing() const { return launcher->framePacing(); }
    GameLogic& board() { return *app().board(); }
    // The board has started and waits for the player with nothing moving.
    bool boardWaiting() {
        return app().board() != nullptr && board().GetGameFlow() == EGameState_Playing &&
               board().IsMoveAble();
    }
};

TEST_F(Pacing, TheFrontEndAtRestAsksForNoFrameUntilADelayedActionIsDue) {
    start();
    seconds(2.0);
    EXPECT_FALSE(pacing().pictureChanged);
    EXPECT_EQ(pacing().nextFrameIn, FramePacing::kNoFrameDue);

    bool ran = false;
    Timer::AddDelayFunc(1.5f, [&ran] { ran = true; });
    frames(1);
    EXPECT_NEAR(pacing().nextFrameIn, 1.5 - 1.0 / 60.0, 1e-3);
    seconds(1.6);
    EXPECT_TRUE(ran);
    EXPECT_EQ(pacing().nextFrameIn, FramePacing::kNoFrameDue);
}

TEST_F(Pacing, AWaitingBoardIsNotRedrawnButTicksForItsClockAndAMovingOneRunsAtFrameRate) {
    startStage(1);
    ASSERT_TRUE(host->runUntil([this] { return boardWaiting(); }, 60 * 20));
    // The opening has settled: nothing is drawn, the board's hint timer still needs time.
    seconds(1.0);
    ASSERT_TRUE(boardWaiting());
    EXPECT_FALSE(pacing().pictureChanged);
    EXPECT_EQ(pacing().nextFrameIn, platform::FrameLoop::kMaxFrameSeconds);

    // A swap moves the board by itself until it has settled.
    const Position from{4, 4};
    const Position to = GameLogic::GoTo(from, 0, 1);
    const auto pixel = [this](Position p) {
        const float perUnit =
            static_cast<float>(host->screenSize().height) / static_cast<float>(app().Height());
        return platform::PixelPoint{static_cast<float>(board().GetXPos(p.x)) * perUnit,
                                    static_cast<float>(host->screenSize().height) -
                                        static_cast<float>(board().GetYPos(p.x, p.y)) * perUnit};
    };
    host->queueSwipe(now(), 0, pixel(from), pixel(to), 0.1, 6);
    ASSERT_TRUE(host->runUntil([this] { return !board().IsMoveAble(); }, 60));
    for (int frame = 0; frame < 5; ++frame) {
        frames(1);
        EXPECT_EQ(pacing().nextFrameIn, 0.0) << "frame " << frame << " of the swap";
    }
}

TEST_F(Pacing, TheHintPulseRedrawsOnlyAroundTheHintedTovos) {
    startStage(1);
    ASSERT_TRUE(host->runUntil([this] { return boardWaiting(); }, 60 * 20));
    seconds(board().Tuning().ShowHelpTimeInterval + 1.0f);
    ASSERT_TRUE(board().State().m_saveHelpBlocks[2].IsAvailable()) << "no hint shown";
    int partial = 0;
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        const FramePacing paced = pacing();
        EXPECT_EQ(paced.nextFrameIn, 0.0);
        if (paced.pictureChanged && paced.changedArea) {
            ++partial;
            const platform::Rect& area = *paced.changedArea;
            const platform::ScreenSize screen = host->screenSize();
            EXPECT_LT(area.width * area.height,
                      0.25f * static_cast<float>(screen.width * screen.height));
        }
    }
    EXPECT_GT(partial, 20);
}

}  // namespace
}  // namespace tovos::test
