// A stage from the developer entry to its end: the stage record loaded as the screens load it,
// the switch to the in-game state, the loading wait, the board started, then played with swipes
// sent as pointer events until the stage is over, with what the board shows recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "AppFixture.h"
#include "app/GameState.h"
#include "app/LoginState.h"
#include "board/GameLogic.h"
#include "board/TovoBlock.h"
#include "platform/scene/Search.h"
#include "present/AppScenePresenter.h"

namespace tovos::test {
namespace {

class Stage : public AppFixture {
  protected:
    // Starts the game in development mode straight into the stage, with the board on the scene.
    void startStage(int32_t stage) {
        TovosApplicationOptions options;
        options.developerStage = stage;
        options.makeScenePresenter = makeAppScenePresenter;
        start(std::move(options),
              platform::HeadlessOptions{.platformKind = platform::PlatformKind::DesktopDev});
    }

    // What the last frame drew of the board: tovo sprites and labels (the score numbers).
    void sampleDrawing() {
        int tovos = 0;
        for (const platform::DrawItem& item : launcher->drawList().items()) {
            if (item.kind == platform::DrawKind::Sprite && item.spriteName.starts_with("Item")) {
                ++tovos;
            }
            if (item.kind == platform::DrawKind::Label) {
                ++labelsDrawn;
            }
        }
        mostTovosDrawn = std::max(mostTovosDrawn, tovos);
    }

    GameLogic& board() { return *app().board(); }
    void open(const char* window) { frame::showWindow(window); }
    GameState* gameState() { return dynamic_cast<GameState*>(app().currentState()); }

    bool boardStill() {
        return board().State().m_counts.DropingBlockCount == 0 &&
               board().State().m_counts.EatingBlockCount == 0 &&
               board().State().timerMoveBlock.GetState() != ERunning;
    }
    bool stageOver() { return isOpen("UIRetry") || isOpen("UIGameEnd"); }

    // The board's centre of a cell in screen pixels (origin bottom-left).
    platform::PixelPoint cellPixel(Position p) {
        const float pixelsPerUnit =
            static_cast<float>(host->screenSize().height) / static_cast<float>(app().Height());
        const float x = static_cast<float>(board().GetXPos(p.x)) * pixelsPerUnit;
        const float y = static_cast<float>(board().GetYPos(p.x, p.y)) * pixelsPerUnit;
        return {x, static_cast<float>(host->screenSize().height) - y};
    }

    // A swap that makes a line (or moves a colour clearer), as the hint finds one.
    bool findMove(Position& from, TDirection& direction) {
        GameLogic& b = board();
        for (int32_t x = b.State().BlockXStart; x <= b.State().BlockXEnd; ++x) {
            for (int32_t y = b.State().BlockYStart; y <= b.State().BlockYEnd; ++y) {
                const TovoBlock* block = b.GetBlock(x, y);
                if (block == nullptr || block->special != ESpecial_EatAColor) {
                    continue;
                }
                for (int32_t d = 0; d < 6; ++d) {
                    const Position to = GameLogic::GoTo(Position(x, y), d, 1);
                    if (GameLogic::CheckPosAvailable(to) && b.GetBlock(to) != nullptr) {
                        from = Position(x, y);
                        direction = static_cast<TDirection>(d);
                        return true;
                    }
                }
            }
        }
        if (!b.Help()) {
            return false;
        }
        from = b.State().m_saveHelpBlocks[0];
        direction = b.State().m_saveHelpBlockDir;
        return true;
    }

    // Waits until the player may move, then swipes one move. False when the stage is over.
    bool playOneMove() {
        host->runUntil([this] { return stageOver() || (board().IsMoveAble() && boardStill()); },
                       60 * 30);
        if (stageOver() || !board().IsMoveAble()) {
            return false;
        }
        Position from;
        TDirection direction = EDir_Up;
        if (!findMove(from, direction)) {
            seconds(1.0);  // no move: the board reshuffles itself
            return true;
        }
        const platform::PixelPoint start = cellPixel(from);
        const platform::PixelPoint end = cellPixel(GameLogic::GoTo(from, direction, 1));
        host->queueSwipe(now(), 0, start, end, 0.1, 6);
        for (int frame = 0; frame < 12; ++frame) {
            frames(1);
            sampleDrawing();
        }
        ++moves;
        return true;
    }

    int moves = 0;
    int mostTovosDrawn = 0;
    int labelsDrawn = 0;
};

TEST_F(Stage, TheDeveloperEntryLoadsTheStageAndStartsTheBoardAfterTheLoadingWait) {
    startStage(1);
    frames(1);
    EXPECT_EQ(vars().CurStageNum, 1);
    EXPECT_EQ(vars().LastStage, 1);
    EXPECT_EQ(vars().CurStageData.StepLimit, 20);
    EXPECT_EQ(vars().HeartCount, 4) << "entering a stage takes a heart";
    EXPECT_TRUE(isOpen("UILoading"));
    EXPECT_FALSE(platform::findObject(launcher->scene(), "FirstTimeBackground"));

    frames(1);
    ASSERT_NE(gameState(), nullptr);
    EXPECT_EQ(app().CurStateEnum, Game);
    EXPECT_TRUE(isOpen("UIGameBackground"));
    EXPECT_FALSE(gameState()->gameLogicStarted());
    frames(1);
    EXPECT_EQ(LoginState::Instance, nullptr) << "the front end is gone during a stage";

    seconds(0.4);
    EXPECT_TRUE(isOpen("UILoading")) << "the loading window stays half a second";
    seconds(0.2);
    EXPECT_FALSE(isOpen("UILoading"));
    EXPECT_TRUE(gameState()->gameLogicStarted());
    for (const char* name : {"UIGameHead1", "UIGameBottom1", "UIMainMenu"}) {
        EXPECT_TRUE(isOpen(name)) << name;
    }
    EXPECT_FALSE(isOpen("UILogin")) << "the title screen is not shown over the stage";
}

TEST_F(Stage, WhileLoadingTheBackKeyOnlyDismissesAMessageAndTheStartChainGoesOn) {
    startStage(1);
    frames(2);
    int oks = 0;
    app().screens().Set("UIMessageBox", "OnOKBtn", [&oks] {
        ++oks;
        frame::hideWindow("UIMessageBox");
    });
    open("UIMessageBox");
    open("UIStore");
    pressBack();
    EXPECT_EQ(oks, 1) << "the message box row runs what its OK button runs";
    pressBack();
    EXPECT_TRUE(isOpen("UIStore")) << "nothing else before the board has started";
    EXPECT_TRUE(isOpen("UILoading"));
    seconds(0.6);
    EXPECT_FALSE(isOpen("UILoading"));
    EXPECT_TRUE(gameState()->gameLogicStarted());
}

TEST_F(Stage, TheBackKeyInPlayReachesTheMenuAndTheResultWindowLeadsToTheMap) {
    startStage(1);
    seconds(1.0);
    int quits = 0;
    app().screens().Set("UIMainMenu", "OnQuitClicked", [&quits] { ++quits; });
    pressBack();
    EXPECT_EQ(quits, 1);

    frame::showWindow("UIRetry");
    pressBack();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(isOpen("UIRetry"));
    EXPECT_TRUE(isOpen("UIMap"));
    // The state changes once the result window has played its hide effect.
    seconds(0.5);
    EXPECT_EQ(app().CurStateEnum, Login);
    ASSERT_NE(LoginState::Instance, nullptr);
    EXPECT_EQ(LoginState::Instance->CurFlow, LoginFlow_Map);
    frames(1);
    EXPECT_FALSE(isOpen("UIGameHead1")) << "the stage's teardown hides its windows";
}

TEST_F(Stage, AStageThatDoesNotLoadKeepsTheFrontEnd) {
    startStage(999);
    EXPECT_EQ(launcher->fatalError(), "");
    frames(3);
    EXPECT_EQ(app().CurStateEnum, Login);
    EXPECT_EQ(vars().HeartCount, 5);
    EXPECT_TRUE(isOpen("UILogin"));
    // The run did not do what it was started for: the desktop game exits non-zero with this.
    EXPECT_EQ(launcher->fatalError(), "Stage 999 not entered");
    host->quit();
    EXPECT_EQ(launcher->fatalError(), "Stage 999 not entered") << "kept after the game ends";
}

TEST_F(Stage, PlaysToItsEndWithSwipes) {
    startStage(1);
    seconds(0.7);
    ASSERT_TRUE(gameState()->gameLogicStarted());
    const int movesAllowed = vars().CurStageData.StepLimit;
    while (moves < movesAllowed + 10 && playOneMove()) {
    }
    ASSERT_TRUE(host->runUntil([this] { return stageOver(); }, 60 * 60))
        << "moves " << moves << ", flow " << board().GetGameFlow();
    EXPECT_GE(moves, 1);
    EXPECT_LE(moves, movesAllowed);
    EXPECT_EQ(board().State().PlayingStageData.StepLimit == 0 || board().CheckGetEnoughScore(),
              true);
    // A won stage ends in the result window, a lost one in the play-on window.
    EXPECT_EQ(isOpen("UIRetry"), board().CheckGetEnoughScore());
    EXPECT_EQ(isOpen("UIGameEnd"), !board().CheckGetEnoughScore());
    EXPECT_GT(board().GetProgress(), 0);
    // The board was on screen, with its floating scores, its sounds and the stage's music.
    EXPECT_GE(mostTovosDrawn, 60);
    EXPECT_GT(labelsDrawn, 0);
    EXPECT_FALSE(host->nullAudio().oneShots().empty());
    EXPECT_TRUE(host->nullAudio().music().has_value());
}

}  // namespace
}  // namespace tovos::test
