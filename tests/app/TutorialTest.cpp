// The tutorial and the story dialogues as a new player meets them: stage 1 taught page by page
// through the tutorial window, the board held to the page's swipe, and the stories told once
// around a stage. Stage 1's tutorial and the story tables are replaced by small ones per test.
#include <gtest/gtest.h>

#include <string>

#include "AppFixture.h"
#include "app/GameState.h"
#include "app/StageBoardOptions.h"
#include "board/GameLogic.h"
#include "platform/core/Log.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "screens/ScreenContext.h"
#include "screens/UIDialog.h"
#include "screens/UIFTUE.h"
#include "ui/UIWindowManager.h"

namespace tovos::test {
namespace {

// Plays the game through its windows: enterStageOne() swaps in a tutorial and taps through to the
// board, the wait helpers run the host until a state is reached, and the rest swipe or read what
// is shown. An ASSERT_ that fails inside a helper leaves just that helper, so the test body
// carries on after it.
class Tutorial : public AppFixture {
  protected:
    // Deleting the keys before start() makes stage 1 count as not yet taught and its stories as
    // not yet told when the game reads the store.
    Tutorial() {
        for (const char* key :
             {"StageFTUEFinished", "StageStartDialogFinished", "StageEndDialogFinished"}) {
            (void)settings.deleteKey(key);
        }
        // No story unless a test tells one.
        texts.set("DialogEvent", "");
    }

    // A new player's Play: stage 1 with this tutorial, until its board has started.
    void enterStageOne(const std::string& tutorial) {
        texts.set("FTUE1", tutorial);
        start();
        // Gives the title screen time to open and the start-up picture time to go; until then the
        // picture would swallow the tap on PlayBtn.
        seconds(1.0);
        tap("PlayBtn");
        ASSERT_TRUE(host->runUntil([this] { return boardStarted(); }, 600));
    }
    // The board's flow is EGameState_FTUE for as long as a page holds the board, so this also
    // returns at once when a page is already up.
    void waitForPage() {
        ASSERT_TRUE(
            host->runUntil([this] { return board().GetGameFlow() == EGameState_FTUE; }, 60 * 10));
    }
    // Until the page's current text is typed out ("ClickLabel" shows).
    void waitTyped() {
        ASSERT_TRUE(host->runUntil([this] { return active("UIFTUE", "ClickLabel"); }, 60 * 10));
    }
    // Until the board is still and the player may act.
    void waitPlayable() {
        // EGameState_FTUE counts as playable because a page that asks for a move is answered by a
        // swipe while the flow still has that value.
        ASSERT_TRUE(host->runUntil(
            [this] {
                const TGameFlow flow = board().GetGameFlow();
                return (flow == EGameState_Playing || flow == EGameState_FTUE) &&
                       board().IsMoveAble();
            },
            60 * 20));
    }

    // Turns a cell into a screen point. Board units grow upwards and pixels downwards, so y is
    // taken from the screen's height, and one scale, from the two heights, serves both axes. If
    // 800 pixels stood for 1600 units, a cell at y = 400 would lie at pixel 800 - 400 * 0.5 = 600.
    platform::PixelPoint cellPixel(Position p) {
        const float perUnit =
            static_cast<float>(host->screenSize().height) / static_cast<float>(app().Height());
        return {static_cast<float>(board().GetXPos(p.x)) * perUnit,
                static_cast<float>(host->screenSize().height) -
                    static_cast<float>(board().GetYPos(p.x, p.y)) * perUnit};
    }
    // Returns once the swipe has been taken, while the cascade it sets off may still be running.
    // Callers must then wait for the state they need.
    void swipe(Position from, Position to) {
        host->queueSwipe(now(), 0, cellPixel(from), cellPixel(to), 0.1, 6);
        frames(12);
    }
    // A swap the hint finds on the board as it stands.
    std::pair<Position, Position> hintMove() {
        // Help() has to run first, as it fills in the blocks and the direction read below. The
        // move is the first saved block swapped with the cell one step away in that direction.
        // This is an EXPECT_ because an ASSERT_ cannot be used in a function that returns a value.
        EXPECT_TRUE(board().Help()) << "stage 1 always has a move";
        const Position from = board().State().m_saveHelpBlocks[0];
        return {from, GameLogic::GoTo(from, board().State().m_saveHelpBlockDir, 1)};
    }

    bool boardStarted() {
        // The cast gives null both when there is no state yet and when another state, such as the
        // login, is current. That makes it fine to poll from the title screen onwards.
        auto* state = dynamic_cast<GameState*>(app().currentState());
        return state != nullptr && state->gameLogicStarted();
    }
    // This and the two accessors below dereference what they get without a check, so the board or
    // window must already exist when they are called.
    GameLogic& board() { return *app().board(); }
    UIFTUE& ftue() { return *app().windows()->GetUIWindow<UIFTUE>(); }
    UIDialog& dialog() { return *app().windows()->GetUIWindow<UIDialog>(); }
    // Searches only below the window's own object and gives null when the window or the part is
    // not there. A part that has been lent to another window is therefore found under the borrower
    // and not here.
    platform::SceneObject* part(std::string_view window, std::string_view name) {
        const UIWindow* w = app().windows()->GetUIWindow(window).get();
        return w != nullptr ? launcher->scene().get(
                                  platform::findChild(launcher->scene(), w->uiObject(), name))
                            : nullptr;
    }
    bool active(std::string_view window, std::string_view name) {
        const platform::SceneObject* object = part(window, name);
        // activeInHierarchy() takes the parents into account, so a part that is itself switched on
        // still counts as inactive while its window is hidden.
        return object != nullptr && object->activeInHierarchy();
    }
    template <class T>
    T* component(std::string_view window, std::string_view name) {
        platform::SceneObject* object = part(window, name);
        return object != nullptr ? object->getComponent<T>() : nullptr;
    }
    std::string labelText(std::string_view window, std::string_view name) {
        const auto* label = component<platform::Label>(window, name);
        // A text that no test expects, so a missing label shows up in the failure message as
        // missing and is not mistaken for an empty one.
        return label != nullptr ? label->text() : "<missing>";
    }
    std::string spriteName(std::string_view window, std::string_view name) {
        const auto* sprite = component<platform::Sprite>(window, name);
        return sprite != nullptr ? sprite->spriteName() : "<missing>";
    }
    std::string localized(std::string_view key) { return screen::text(key); }
};

TEST_F(Tutorial, TriggersZeroAndOneShowBeforeTheFirstMoveAndAfterItsCascadeAndNeverAfterTheEnd) {
    // Two moves, the stage's scores out of reach: the second move's cascade ends the stage, so
    // the group of trigger 2 must never show (the stage is over, not in play).
    std::string level = *shipped.loadText("Level1");
    const size_t limit = level.find("StepLimit");
    // Replaces from the key up to its line break and leaves the break in place. The row keeps its
    // own line whatever the length of the old number.
    level.replace(limit, level.find('\n', limit) - limit, "StepLimit\t2");
    texts.set("Level1", level);
    // The first column is the trigger. Group 0 is due before the first move and group 1 after that
    // move's cascade; group 2 would follow the second move, which is the last one the step limit
    // allows.
    enterStageOne(
        "0\tRevoride\tFTUE1_Welcome\tNone\tNone\tNone\n"
        "1\tRevoride\tFTUE1_Score\tNone\tNone\tNone\n"
        "2\tRevoride\tFTUE1_Specials\tNone\tNone\tNone\n");

    waitForPage();
    EXPECT_EQ(ftue().curStep(), 0);
    EXPECT_TRUE(isOpen("UIFTUE"));
    EXPECT_FALSE(isOpen("UIGameHead1")) << "a page hides the in-game display";
    waitTyped();
    EXPECT_EQ(labelText("UIFTUE", "DialogText"), localized("FTUE1_Welcome"));
    tap("DialogBoard");
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing) << "the board is let go at once";
    // finishedStep() is the last trigger whose pages are done, so 0 here makes group 1 the next
    // one due.
    EXPECT_EQ(ftue().finishedStep(), 0);

    waitPlayable();
    const auto [from, to] = hintMove();
    swipe(from, to);
    waitForPage();
    EXPECT_EQ(ftue().curStep(), 1) << "after the first move's cascade";
    waitTyped();
    tap("DialogBoard");
    seconds(0.5);
    EXPECT_TRUE(isOpen("UIGameHead1")) << "hiding the tutorial brings the display back";

    // The second hint is looked up only now, because the first move and its cascade have changed
    // the board.
    waitPlayable();
    const auto [from2, to2] = hintMove();
    swipe(from2, to2);
    ASSERT_TRUE(host->runUntil([this] { return isOpen("UIGameEnd"); }, 60 * 30));
    EXPECT_EQ(ftue().curStep(), 1) << "a stage that has ended is not taught";
    EXPECT_FALSE(isOpen("UIFTUE"));
    tap("EndGameBtn");
    ASSERT_TRUE(host->runUntil([this] { return isOpen("UIRetry"); }, 60 * 10));
    // The stage counts as taught although group 2 was never shown, and this stored number is what
    // keeps the replay below free of pages.
    EXPECT_EQ(settings.getInt("StageFTUEFinished"), 1);

    // The same stage again: played untaught.
    tap("RetryBtn");
    ASSERT_TRUE(host->runUntil([this] { return isOpen("UIStageInfo"); }, 60 * 5));
    seconds(0.5);
    tap("PlayBtn");
    ASSERT_TRUE(
        host->runUntil([this] { return board().GetGameFlow() == EGameState_Playing; }, 60 * 20));
    // The flow is checked a second time after a while, so that a page arriving shortly after play
    // begins would be noticed too.
    seconds(1.0);
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);
    EXPECT_FALSE(isOpen("UIFTUE"));
}

TEST_F(Tutorial, ARequiredMoveTakesOnlyThePagesSwipeAfterClickThenMoveBlock) {
    // The swipe is set below to one the board can make; the file only has to name a valid one.
    enterStageOne("0\tRevoride\tFTUE1_Welcome@FTUE1_Swap\t4,4\t4,5\tNone\tFTUE_Swap\t0\t0,5\n");
    const auto [from, to] = hintMove();
    // A reference into the live stage data, changed before the page comes up, so the page is shown
    // with a swipe that this board can really make.
    FTUEData& page = (*vars().CurStageData.FTUEMap)[0][0];
    page.from = from;
    page.to = to;

    waitForPage();
    EXPECT_TRUE(active("UIFTUE", "Picture5"));
    EXPECT_FALSE(active("UIFTUE", "Picture9"));
    EXPECT_EQ(spriteName("UIFTUE", "Picture5"), "FTUE_Swap");
    waitTyped();
    EXPECT_EQ(labelText("UIFTUE", "ClickLabel"), localized("Click"));
    // Even the right cell is refused at this point, since the page still has its second text to
    // show.
    EXPECT_FALSE(ftue().CheckMoveFrom(from)) << "no move before its text is typed";
    tap("DialogBoard");
    ASSERT_TRUE(host->runUntil(
        [this] { return labelText("UIFTUE", "DialogText") == localized("FTUE1_Swap"); }, 60 * 10));
    waitTyped();
    EXPECT_EQ(labelText("UIFTUE", "ClickLabel"), localized("MoveBlock"));
    EXPECT_TRUE(active("UIFTUE", "FTUEPointer"));
    EXPECT_TRUE(ftue().locked()) << "taps on the box wait for the move";

    // StepLimit in the board's state counts down as moves are made, so comparing it with this
    // value tells whether a swap took place.
    const int32_t moves = board().State().PlayingStageData.StepLimit;
    // A cell beside both: a swipe from it toward `to`, and one from `from` toward it, each
    // have one end right.
    Position beside = Position::UnAvailablePos;
    // Tries the six directions around `from` for a cell that also touches `to`. Two touching cells
    // on such a grid share at most two neighbours, and near the edge one of these may be missing
    // or hold no block, hence the checks and the ASSERT_ after the loop.
    for (int32_t d = 0; d < 6 && !beside.IsAvailable(); ++d) {
        const Position p = GameLogic::GoTo(from, d, 1);
        if (p != to && areNeighbours(p, to) && board().CellExists(p.x, p.y) &&
            board().GetBlock(p) != nullptr) {
            beside = p;
        }
    }
    ASSERT_TRUE(beside.IsAvailable());
    swipe(beside, to);    // from another cell
    swipe(from, beside);  // toward another cell
    // Allows time for a wrongly accepted swap to be counted before the moves are compared.
    seconds(1.0);
    EXPECT_EQ(board().GetGameFlow(), EGameState_FTUE);
    EXPECT_EQ(board().State().PlayingStageData.StepLimit, moves) << "no swap was made";
    EXPECT_TRUE(isOpen("UIFTUE"));

    // The swipe itself answers the page, with no further tap: the board is let go, the pointer
    // disappears and one move is used up.
    swipe(from, to);
    EXPECT_NE(board().GetGameFlow(), EGameState_FTUE);
    EXPECT_FALSE(active("UIFTUE", "FTUEPointer"));
    seconds(1.0);
    EXPECT_EQ(board().State().PlayingStageData.StepLimit, moves - 1);
    EXPECT_FALSE(isOpen("UIFTUE"));
}

// What one dialogPos should lead to: the box's sprite, its local position, and whether the left
// head is shown in place of the right one.
struct BoxCase {
    int dialogPos;
    const char* sprite;
    platform::Vec3 box;
    bool leftHead;
};

class TutorialBox : public Tutorial, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(TutorialBox, DialogPosPlacesTheBoxAndChoosesTheHead) {
    const BoxCase& c = GetParam();
    // Only the first number of the last column changes from case to case; the rest of the page
    // stays the same, so differences in the box come from dialogPos.
    enterStageOne("0\tRevoride\tFTUE1_Welcome\tNone\tNone\tNone\tNone\t0\t" +
                  std::to_string(c.dialogPos) + ",9\n");
    waitForPage();
    EXPECT_EQ(spriteName("UIFTUE", "DialogBoard"), c.sprite);
    const platform::Vec3 at = part("UIFTUE", "DialogBoard")->localPosition();
    EXPECT_EQ(at.x, c.box.x);
    EXPECT_EQ(at.y, c.box.y);
    EXPECT_EQ(active("UIFTUE", "LeftHead"), c.leftHead);
    EXPECT_EQ(active("UIFTUE", "RightHead"), !c.leftHead);
    EXPECT_EQ(spriteName("UIFTUE", c.leftHead ? "LeftHead" : "RightHead"), "Revoride");
}

// Values 0 and 2 put the box in the same place and differ in the mirrored sprite and the head's
// side, while 1 moves the box down and keeps the left head.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialBox,
    ::testing::Values(BoxCase{0, "TextBox", {8, 306, -1}, true},
                      BoxCase{1, "TextBox3", {72, -317, -1}, true},
                      BoxCase{2, "TextBoxMir", {8, 306, -1}, false},
                      // Any other value leaves the box as authored, the head on the right.
                      BoxCase{7, "TextBox", {8, 306, 0}, false}));

TEST_F(Tutorial, AQuickSecondTapNeverSkipsAPage) {
    enterStageOne(
        "0\tRevoride\tFTUE1_Welcome\tNone\tNone\tNone\n"
        "0\tRevoride\tFTUE1_Score\tNone\tNone\tNone\n");
    waitForPage();
    waitTyped();
    const std::optional<platform::PixelPoint> box = frame::controlTapPoint("DialogBoard");
    ASSERT_TRUE(box);
    // Both taps are queued before a frame runs, 0.02 s apart, which is little more than one frame
    // at 60 a second. If the second one counted, it would finish page 1, the last of the group,
    // and the window would close with the flow back at Playing.
    host->queueTap(now(), 0, *box);
    host->queueTap(now() + 0.02, 0, *box);
    frames(4);
    EXPECT_EQ(ftue().pageIndex(), 1);
    EXPECT_TRUE(isOpen("UIFTUE"));
    EXPECT_EQ(board().GetGameFlow(), EGameState_FTUE);
}

TEST_F(Tutorial, EveryBoardBuildStartsTheStepsAfresh) {
    enterStageOne("0\tRevoride\tFTUE1_Welcome\tNone\tNone\tNone\n");
    waitForPage();
    waitTyped();
    tap("DialogBoard");
    EXPECT_EQ(ftue().finishedStep(), 0);
    // A replay of the stage builds its board anew: trigger 0 is due again.
    ASSERT_TRUE(board().Init(stageBoardOptions(vars()), -1).ok());
    app().showBoardEvents();  // as the game does after each build
    // -1 means that no trigger has been finished since the build. If this stayed at 0, group 0
    // would count as done and its page would not return.
    EXPECT_EQ(ftue().finishedStep(), -1);
    EXPECT_EQ(ftue().pageCount(), 0) << "no page of the last group is kept";
    board().PlayStartEffect();
    waitForPage();
    EXPECT_EQ(ftue().curStep(), 0);
}

TEST_F(Tutorial, ABrokenTutorialLetsTheStagePlayUntaught) {
    ScopedLogCapture log;
    // The swipe from 4,4 to 4,7 does not join neighbouring cells, so the table is refused. The log
    // names the line, counted from 1, and the stage goes on without pages.
    enterStageOne("0\tRevoride\tFTUE1_Welcome\t4,4\t4,7\tNone\n");
    waitPlayable();
    seconds(1.0);
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);
    EXPECT_FALSE(isOpen("UIFTUE"));
    EXPECT_TRUE(log.contains("FTUE1: line 1"));
}

TEST_F(Tutorial, TheFirstUnlockIsTaughtOnTheMapPageByPageWithThePointerOnTheStages) {
    (void)settings.setInt("StageAvailableCount", 2);
    (void)settings.setInt("HeadStagePos", 1);
    // Two stages are open while the marker still stands on stage 1. This gap is what makes the map
    // play the unlock of stage 2, and with it the tutorial.
    start();
    seconds(1.0);
    tap("PlayBtn");  // a returning player: the map, and the unlock of stage 2
    ASSERT_TRUE(host->runUntil([this] { return isOpen("UIFTUE"); }, 60 * 3));
    EXPECT_TRUE(vars().InMapFTUE);
    EXPECT_TRUE(ftue().inMapTutorial());
    const char* pages[] = {"FTUEStep0", "FTUEStep1", "FTUEStep2"};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(pages[page]);
        waitTyped();
        EXPECT_EQ(ftue().pageIndex(), page);
        EXPECT_EQ(labelText("UIFTUE", "DialogText"), localized(pages[page]));
        // The second page points at stage 1's button.
        EXPECT_EQ(active("UIFTUE", "FTUEPointer"), page == 1);
        tap("DialogBoard");
        // Waiting for ClickLabel to go is needed because it still shows for the page just tapped.
        // Without it the next waitTyped() would return at once and the old page's text would be
        // read. The last page has no successor to wait for.
        if (page < 2) {
            // The box goes out and comes back with the next page.
            ASSERT_TRUE(host->runUntil([this] { return !active("UIFTUE", "ClickLabel"); }, 60 * 2));
        }
    }
    EXPECT_FALSE(vars().InMapFTUE) << "the last tap ends the tutorial";
    // The window has to be seen closed first; otherwise the wait below could be met by the first
    // tutorial still fading out instead of by the second one opening.
    seconds(0.5);
    EXPECT_FALSE(isOpen("UIFTUE"));

    // The marker moves on to stage 2, and the second tutorial points at it.
    ASSERT_TRUE(host->runUntil([this] { return isOpen("UIFTUE"); }, 60 * 3));
    EXPECT_EQ(settings.getInt("HeadStagePos"), 2);
    waitTyped();
    EXPECT_EQ(labelText("UIFTUE", "DialogText"), localized("FTUEStep3"));
    EXPECT_TRUE(active("UIFTUE", "FTUEPointer"));
    tap("DialogBoard");
    EXPECT_FALSE(vars().InMapFTUE);
    seconds(1.5);
    EXPECT_FALSE(isOpen("UIStageInfo")) << "stage 2 waits for the player";
}

// ---------------------------------------------------------------- stories

class Story : public Tutorial {
  protected:
    // Runs after the base constructor has deleted this key, and marks the stages as taught, so no
    // tutorial page gets between a story and the board.
    Story() { (void)settings.setInt("StageFTUEFinished", kAllTaught); }
};

TEST_F(Story, ALineWithLAndAnUnderscoreShowsTwoWordsWithTheLeftHeadWhiteAndNoRightHead) {
    // The row reads stage 1, at its start (0; an end story has 1), group 5. The Dialog rows that
    // begin with 5 are the lines of that group.
    texts.set("DialogEvent", "1\t0\t5\tNone\n");
    texts.set("Dialog", "5\tL\tRevoride\tNone\tNone\t0\tHello_there\n");
    texts.set("FTUE1", "");
    start();
    seconds(1.0);
    tap("PlayBtn");
    ASSERT_TRUE(host->runUntil([this] { return isOpen("UIDialog"); }, 60 * 5));
    // ClickSprite appears when the line is typed out, so the text read after this is the whole
    // line and not its beginning.
    ASSERT_TRUE(host->runUntil([this] { return active("UIDialog", "ClickSprite"); }, 60 * 5));
    EXPECT_EQ(labelText("UIDialog", "DialogText"), "Hello there");
    ASSERT_TRUE(active("UIDialog", "LeftHead"));
    const platform::Color white = component<platform::Sprite>("UIDialog", "LeftHead")->color();
    EXPECT_EQ(white.r, 1.0f);
    EXPECT_EQ(white.g, 1.0f);
    EXPECT_EQ(white.b, 1.0f);
    EXPECT_FALSE(active("UIDialog", "RightHead"));
    EXPECT_FALSE(active("UIDialog", "ItemBoard"));
    EXPECT_EQ(spriteName("UIDialog", "DialogBoard"), "TextBox");
    EXPECT_FALSE(boardStarted()) << "the board waits for the story";

    // The group has a single line, so this one tap ends the story and lets the board start.
    tap("DialogBoard");
    ASSERT_TRUE(host->runUntil([this] { return boardStarted(); }, 60 * 5));
    EXPECT_FALSE(isOpen("UIDialog"));
    EXPECT_EQ(settings.getInt("StageStartDialogFinished"), 1);
}

TEST_F(Story, AQuickSecondTapNeverSkipsALine) {
    texts.set("DialogEvent", "1\t0\t5\tNone\n");
    texts.set("Dialog",
              "5\tL\tRevoride\tMuffin\tNone\t0\tOne\n"
              "5\tR\tRevoride\tMuffin\tNone\t0\tTwo\n");
    texts.set("FTUE1", "");
    start();
    seconds(1.0);
    tap("PlayBtn");
    ASSERT_TRUE(host->runUntil([this] { return active("UIDialog", "ClickSprite"); }, 60 * 5));
    const std::optional<platform::PixelPoint> box = frame::controlTapPoint("DialogBoard");
    ASSERT_TRUE(box);
    host->queueTap(now(), 0, *box);
    host->queueTap(now() + 0.02, 0, *box);
    frames(4);
    EXPECT_EQ(dialog().lineIndex(), 1u);
    EXPECT_TRUE(isOpen("UIDialog"));
    EXPECT_FALSE(boardStarted());
}

TEST_F(Story, StageThreesStartStoryIsToldOnceAndStageTwoHasNone) {
    // The base constructor emptied this table, so the shipped one is put back for the real stories
    // to be found.
    texts.set("DialogEvent", *shipped.loadText("DialogEvent"));
    (void)settings.setInt("StageAvailableCount", 3);
    (void)settings.setInt("HeadStagePos", 3);
    start();
    seconds(1.0);
    tap("PlayBtn");  // a returning player: the map
    seconds(1.0);
    frame::hideWindow("UIMainMenu");
    // The stage is picked by hand and not on the map, so its number and its data have to be set
    // together; the stage info and the story look-up would otherwise speak of different stages.
    vars().CurStageNum = 3;
    ASSERT_TRUE(vars().CurStageData.LoadStageData(3, texts).ok());
    frame::showWindow("UIStageInfo");
    seconds(0.6);
    tap("PlayBtn");
    ASSERT_TRUE(host->runUntil([this] { return isOpen("UIDialog"); }, 60 * 5));
    EXPECT_EQ(dialog().runningGroup(), 3);
    // Stored as soon as the story opens, before it is skipped, so breaking off halfway does not
    // make it due again.
    EXPECT_EQ(settings.getInt("StageStartDialogFinished"), 3);
    seconds(0.5);
    tap("SkipBtn");
    ASSERT_TRUE(host->runUntil([this] { return boardStarted(); }, 60 * 5));

    // Starting stage 3 again, or stage 2: no story, play goes on at once.
    for (int stage : {3, 2}) {
        bool ended = false;
        // No frame runs between this call and the checks, so the callback must be called from
        // within TriggerDialog() itself when there is nothing to tell.
        app().screens().TriggerDialog(stage, 0, [&ended] { ended = true; });
        EXPECT_TRUE(ended) << stage;
        EXPECT_FALSE(isOpen("UIDialog")) << stage;
    }
}

TEST_F(Story, BrokenStoryTablesTellNoStoryAndTheStagePlays) {
    texts.set("DialogEvent", "1\t0\t5\tNone\n");
    texts.set("Dialog",
              "5\tL\tRevoride\tNone\tNone\t0\tOne\n"
              "6\tL\tRevoride\tNone\tNone\t0\tTwo\n"
              "5\tL\tRevoride\tNone\tNone\t0\tThree\n");
    texts.set("FTUE1", "");
    ScopedLogCapture log;
    start();
    seconds(1.0);
    tap("PlayBtn");
    ASSERT_TRUE(host->runUntil([this] { return boardStarted(); }, 60 * 5));
    EXPECT_FALSE(isOpen("UIDialog"));
    EXPECT_EQ(settings.getInt("StageStartDialogFinished"), 0) << "no story was told";
    int faults = 0;
    for (const std::string& line : log.lines()) {
        // The comparison adds 1 for a line that matches, and the total of exactly 1 shows that the
        // fault is logged once.
        faults += line.find("Dialog: line 3: group \"5\" comes back") != std::string::npos;
    }
    EXPECT_EQ(faults, 1);
}

TEST_F(Story, AWonStagesEndStoryComesBeforeTheResultWindow) {
    std::string level = *shipped.loadText("Level1");
    // With one move allowed and star scores this low, the single hinted move both wins the stage
    // and ends it.
    for (const auto& [key, value] : {std::pair{"StepLimit", "1"}, {"StarScore", "10,20,30,"}}) {
        const size_t at = level.find(key);
        level.replace(at, level.find('\n', at) - at, std::string(key) + "\t" + value);
    }
    texts.set("Level1", level);
    texts.set("FTUE1", "");
    texts.set("DialogEvent", "1\t1\t7\tNone\n");
    texts.set("Dialog", "7\tR\tRevoride\tMuffin\tItem3\t0\tWell_done\n");
    start();
    seconds(1.0);
    tap("PlayBtn");
    waitPlayable();
    const auto [from, to] = hintMove();
    swipe(from, to);
    ASSERT_TRUE(host->runUntil([this] { return isOpen("UIDialog"); }, 60 * 30));
    EXPECT_FALSE(isOpen("UIRetry")) << "the result waits for the story";
    // Already stored while the story is still on the screen, as with the story at a stage's start.
    EXPECT_EQ(settings.getInt("StageEndDialogFinished"), 1);
    ASSERT_TRUE(host->runUntil([this] { return active("UIDialog", "ClickSprite"); }, 60 * 5));
    EXPECT_EQ(spriteName("UIDialog", "DialogBoard"), "TextBoxMir") << "the right head speaks";
    // The row names R as the speaker, so the left head, though shown, is dimmed to grey.
    EXPECT_EQ(component<platform::Sprite>("UIDialog", "LeftHead")->color().r, UIDialog::kGreyHead);
    EXPECT_TRUE(active("UIDialog", "ItemBoard"));
    EXPECT_EQ(spriteName("UIDialog", "ItemSprite"), "Item3");
    tap("DialogBoard");
    ASSERT_TRUE(host->runUntil([this] { return isOpen("UIRetry"); }, 60 * 5));
    EXPECT_FALSE(isOpen("UIDialog"));
}

TEST_F(Tutorial, StageTwosInfoBorrowsThePointerForItsPlayButtonAndGivesItBack) {
    (void)settings.setInt("StageAvailableCount", 2);
    (void)settings.setInt("HeadStagePos", 2);
    // Marker and open stages are both at 2, so there is no unlock to play on the map and no map
    // tutorial that would need the pointer at the same time.
    start();
    seconds(1.0);
    tap("PlayBtn");
    seconds(0.6);
    vars().CurStageNum = 2;
    ASSERT_TRUE(vars().CurStageData.LoadStageData(2, texts).ok());
    frame::showWindow("UIStageInfo");
    seconds(0.6);
    // Lent to the stage info: found under its window now.
    platform::SceneObject* pointer = part("UIStageInfo", "FTUEPointer");
    ASSERT_NE(pointer, nullptr);
    const platform::SceneObject* parent = launcher->scene().get(pointer->parent());
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->name(), "PlayBtn");
    EXPECT_TRUE(pointer->activeInHierarchy());
    tap("CloseBtn");
    seconds(0.6);
    EXPECT_EQ(part("UIStageInfo", "FTUEPointer"), nullptr);
    // The same address as before shows that the pointer object itself was moved back, not replaced
    // by a copy.
    ASSERT_EQ(part("UIFTUE", "FTUEPointer"), pointer) << "back in the tutorial window";
    // activeSelf() is asked because activeInHierarchy() would be false anyway under a hidden
    // window. The pointer itself must be off, or it would appear with the next page whether that
    // page wants it or not.
    EXPECT_FALSE(pointer->activeSelf());
}

}  // namespace
}  // namespace tovos::test
