// A stage played to its end with swipes while the board is shown on the scene: sprites, cell
// layers, particles, score numbers, sounds and the stage music.

#include <algorithm>
#include <string>

#include "AppFixture.h"
#include "board/GameLogic.h"
#include "config/TovosConfig.h"
#include "platform/scene/Search.h"
#include "platform/widgets/UICamera.h"
#include "present/AppScenePresenter.h"
#include "present/ScenePresenter.h"
#include "support/BoardTestAccess.h"
#include "ui/UIDrawer.h"

namespace tovos::test {
namespace {

// Runs a stage on a headless desktop host with the real scene presenter and checks that what is
// drawn and heard follows the board. startStage wraps the presenter factory to keep a plain
// pointer to the presenter, which leads from a block on the board to the scene object that shows
// it. Input goes the other way: cellPixel turns a cell into a screen point, and playOneMove swipes
// between two such points once the board is still. The presenter is there only some time after the
// start, so each test lets time pass and checks the pointer before using it.
class PresentedStage : public AppFixture {
  protected:
    void startStage(int32_t stage) {
        TovosApplicationOptions options;
        // The stage comes from the options, so the tests reach the board without tapping through
        // title and map.
        options.developerStage = stage;
        options.makeScenePresenter = [this](AppPlatform& platform) {
            auto made = makeAppScenePresenter(platform);
            // The cast gives null when the factory made nothing or another kind of presenter.
            // Ownership goes on to the caller with the return, so the pointer kept here is good
            // only while the app holds the presenter.
            presenter = dynamic_cast<ScenePresenter*>(made.get());
            return made;
        };
        start(std::move(options),
              platform::HeadlessOptions{.platformKind = platform::PlatformKind::DesktopDev});
    }

    GameLogic& board() { return *app().board(); }
    // Still means that nothing is falling, nothing is being cleared and no swap is under way.
    // Callers ask for this together with IsMoveAble before they swipe or measure positions.
    bool boardStill() {
        return board().State().m_counts.DropingBlockCount == 0 &&
               board().State().m_counts.EatingBlockCount == 0 &&
               board().State().timerMoveBlock.GetState() != ERunning;
    }
    // A stage can end in either of two windows, so both count.
    bool stageOver() { return isOpen("UIRetry") || isOpen("UIGameEnd"); }

    // One scale serves both axes, because the UI height always fills the screen's height. Board y
    // runs down from the top edge while screen points run up from the bottom, hence the
    // subtraction: with 1200 units on 600 pixels the scale is 0.5, and a cell 200 units down lies
    // at 600 - 100 = 500. The sizes are read at each call, so the result also holds after a
    // resize.
    platform::PixelPoint cellPixel(Position p) {
        const float perUnit =
            static_cast<float>(host->screenSize().height) / static_cast<float>(app().Height());
        return {static_cast<float>(board().GetXPos(p.x)) * perUnit,
                static_cast<float>(host->screenSize().height) -
                    static_cast<float>(board().GetYPos(p.x, p.y)) * perUnit};
    }

    // One swipe the hint finds; false when the stage is over.
    bool playOneMove() {
        host->runUntil([this] { return stageOver() || (board().IsMoveAble() && boardStill()); },
                       60 * 30);
        // Reached when the stage is over or when the wait ran out with the board still busy; both
        // return false and end the caller's loop.
        if (stageOver() || !board().IsMoveAble()) {
            return false;
        }
        // Help must come first, as the stored swap is read only after it has looked for one. A
        // board without a swap returns true but does not add to the move count.
        if (!board().Help() || !board().State().m_saveHelpBlocks[0].IsAvailable()) {
            seconds(1.0);  // no stored swap: the board reshuffles itself
            return true;
        }
        const Position from = board().State().m_saveHelpBlocks[0];
        // The swipe ends one cell away from the hinted block, in the direction stored with the
        // hint.
        host->queueSwipe(now(), 0, cellPixel(from),
                         cellPixel(GameLogic::GoTo(from, board().State().m_saveHelpBlockDir, 1)),
                         0.1, 6);
        seconds(0.2);
        // Counts swipes sent, whether or not the board took them.
        ++moves;
        return true;
    }

    // Counts the entries equal to the clip's name in the null audio's record of one-shot sounds.
    int oneShots(std::string_view clip) {
        const auto shots = host->nullAudio().oneShots();
        return static_cast<int>(std::count(shots.begin(), shots.end(), clip));
    }

    ScenePresenter* presenter = nullptr;
    int moves = 0;
};

TEST_F(PresentedStage, SlidesInRevealsTheTovosAndPlaysToItsEndWithSwipes) {
    startStage(1);
    seconds(0.7);
    ASSERT_NE(presenter, nullptr) << "the scene presenter could not be made";
    // Asserted first because the next line dereferences the optional.
    ASSERT_TRUE(host->nullAudio().music().has_value());
    EXPECT_EQ(*host->nullAudio().music(), app().config().CurAudioList.GameMusicScore);

    // The board has slid in and the sweep has shown every tovo at its cell.
    ASSERT_TRUE(host->runUntil([this] { return board().IsMoveAble(); }, 60 * 10));
    platform::Scene& scene = launcher->scene();
    const platform::SceneObject* area = scene.get(platform::findObject(scene, "GameArea"));
    ASSERT_NE(area, nullptr);
    // The area slides in from the side, so a local x of zero means that it has arrived.
    EXPECT_FLOAT_EQ(area->localPosition().x, 0.0f);
    // Both ends of the range are part of the board. Cells without a tovo give null and are passed
    // over.
    for (int32_t x = board().State().BlockXStart; x <= board().State().BlockXEnd; ++x) {
        for (int32_t y = board().State().BlockYStart; y <= board().State().BlockYEnd; ++y) {
            const TovoBlock* block = board().GetBlock(x, y);
            if (block == nullptr) {
                continue;
            }
            const platform::SceneObject* tovo =
                scene.get(presenter->tovoObject(board().TovoHandle(*block)));
            ASSERT_NE(tovo, nullptr);
            EXPECT_TRUE(tovo->activeInHierarchy()) << x << "," << y;
            EXPECT_FLOAT_EQ(tovo->localPosition().x, static_cast<float>(board().GetXPos(x)));
            EXPECT_TRUE(presenter->cellLayer({x, y}, 0)) << x << "," << y;
        }
    }

    // Read before play begins. The 10 extra moves leave room for swipes that cost no step, while
    // the bound still stops the loop on a stage that does not end.
    const int movesAllowed = vars().CurStageData.StepLimit;
    // The body is empty because playOneMove does the work in the condition.
    while (moves < movesAllowed + 10 && playOneMove()) {
    }
    // The last swipe may still set off falls and end-of-stage rewards, so the closing window gets
    // a long wait of its own.
    ASSERT_TRUE(host->runUntil([this] { return stageOver(); }, 60 * 60))
        << "moves " << moves << ", flow " << board().GetGameFlow();
    EXPECT_GE(moves, 1);
    EXPECT_GT(board().GetProgress(), 0);
    EXPECT_GT(oneShots(app().config().CurAudioList.EatClip), 0);
    EXPECT_GT(oneShots(app().config().CurAudioList.DropClip), 0);
}

TEST_F(PresentedStage, StopperIconsShowWhileTheirStopperRuns) {
    startStage(1);
    seconds(0.7);
    ASSERT_NE(presenter, nullptr);
    // The flag is set straight on the board's state, so the test covers only the drawing and not
    // the use of the item.
    BoardTestAccess::state(board()).IsStoppingTime = true;
    frames(2);
    EXPECT_NE(UIDrawer::Singleton()->find("ItemInGame_TimeStoper"), nullptr);
    EXPECT_EQ(UIDrawer::Singleton()->find("ItemInGame_ChocoStoper"), nullptr);
    BoardTestAccess::state(board()).IsStoppingTime = false;
    seconds(1.0);  // undrawn widgets fade and go
    EXPECT_EQ(UIDrawer::Singleton()->find("ItemInGame_TimeStoper"), nullptr);
}

TEST_F(PresentedStage, AResizedWindowScalesTheStageKeepsItCentredAndTouchesOnTheirCells) {
    startStage(1);
    seconds(0.7);
    ASSERT_NE(presenter, nullptr);
    // The positions below are compared with the cells' own, and a tovo in mid-fall would be away
    // from its cell.
    ASSERT_TRUE(host->runUntil([this] { return board().IsMoveAble() && boardStill(); }, 60 * 10));
    platform::Scene& scene = launcher->scene();
    const platform::ObjectHandle root = platform::findObject(scene, "UI Root");
    const auto* camera = platform::findComponentBelow<platform::UICamera>(scene, root);
    ASSERT_NE(camera, nullptr);

    // Two wide sizes of the same shape, a very tall one and a usual upright one. The last stays in
    // force for the closing swipe.
    for (const platform::ScreenSize screen :
         {platform::ScreenSize{800, 600}, platform::ScreenSize{1024, 768},
          platform::ScreenSize{400, 900}, platform::ScreenSize{480, 800}}) {
        host->setScreenSize(screen);
        frames(2);
        const auto where = [&] {
            return std::to_string(screen.width) + "x" + std::to_string(screen.height);
        };
        // The expected value comes from the app's own formula, so this shows that the app followed
        // the resize, not that the formula is right.
        EXPECT_EQ(app().Width(), BrellApplication::computeScreenMetrics(screen).width) << where();
        EXPECT_EQ(app().Height(), BrellApplication::computeScreenMetrics(screen).height) << where();
        EXPECT_EQ(camera->screenSize().x, static_cast<float>(screen.width)) << where();
        // The whole UI height fills the screen's height.
        EXPECT_NEAR(scene.get(root)->localScale().y,
                    static_cast<float>(screen.height) / static_cast<float>(app().Height()), 1e-4f)
            << where();
        // The anchors sit at the new screen's edges.
        const platform::Vec2 top =
            camera->worldToScreen(scene.worldPosition(platform::findObject(scene, "TopAnchor")));
        // At 800x600 the top anchor should lie at (400, 600), as screen y grows upwards.
        EXPECT_NEAR(top.x, static_cast<float>(screen.width) / 2, 0.5f) << where();
        EXPECT_NEAR(top.y, static_cast<float>(screen.height), 0.5f) << where();

        // Each tovo is drawn where a touch finds its cell, and the board is centred.
        float left = 1e9f;
        float right = -1e9f;
        for (int32_t x = board().State().BlockXStart; x <= board().State().BlockXEnd; ++x) {
            for (int32_t y = board().State().BlockYStart; y <= board().State().BlockYEnd; ++y) {
                const TovoBlock* block = board().GetBlock(x, y);
                if (block == nullptr) {
                    continue;
                }
                const platform::Vec2 drawn = camera->worldToScreen(
                    scene.worldPosition(presenter->tovoObject(board().TovoHandle(*block))));
                const platform::PixelPoint touch = cellPixel({x, y});
                EXPECT_NEAR(drawn.x, touch.x, 1.5f) << where() << " " << x << "," << y;
                EXPECT_NEAR(drawn.y, touch.y, 1.5f) << where() << " " << x << "," << y;
                // The way back from pixel to cell: drawing and touch must agree, or a swipe would
                // move a neighbour.
                EXPECT_EQ(board().GetBlockByTouch(touch.x, touch.y), Position(x, y))
                    << where() << " " << x << "," << y;
                left = std::min(left, drawn.x);
                right = std::max(right, drawn.x);
            }
        }
        // The ends are the centres of the outermost tovos, not the board's edges, so an empty
        // outer column shifts the middle. One block's width is allowed for that.
        EXPECT_NEAR((left + right) / 2, static_cast<float>(screen.width) / 2,
                    board().Tuning().BLOCKWIDTH)
            << where();
    }
    // And the stage goes on with swipes at the last size.
    EXPECT_TRUE(playOneMove());
}

}  // namespace
}  // namespace tovos::test
