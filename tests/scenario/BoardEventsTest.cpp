// The board's events: kept in order until its host takes them, handed on in the order the board
// recorded them (what a presenter's call makes the board record comes at once, before the rest),
// and, for a board nobody draws, only what a host acts on.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "BoardFixture.h"
#include "FiveByFive.h"

namespace tovos::testing {
namespace {

class BoardEventsTest : public BoardFixture {};

TEST_F(BoardEventsTest, WaitInTheBoardUntilTakenThenReachThePresenterInOrder) {
    layout("ob ob ob / o o o / o o o");
    build();
    recorded().clear();

    board().HideUI();
    board().PlayMusic();
    ASSERT_EQ(board().Events().size(), 3u);
    EXPECT_TRUE(std::holds_alternative<NoticeEvent>(board().Events()[0]));
    EXPECT_TRUE(std::holds_alternative<MusicEvent>(board().Events()[2]));

    const std::vector<std::string> expected{"notice HidePlayWindows 0", "notice CloseTopDialog 0",
                                            "music GameMusicScore"};
    EXPECT_EQ(recorded().calls(), expected);
    EXPECT_TRUE(board().Events().empty()) << "delivered events are not delivered twice";
    EXPECT_EQ(recorded().calls(), expected);
}

// Plays the stage music whenever the play windows are hidden, as a window acting on a notice
// calls back into the board.
class MusicOnHide final : public RecordingPresenter {
  public:
    void notify(BoardNotice notice, int value) override {
        RecordingPresenter::notify(notice, value);
        if (notice == BoardNotice::HidePlayWindows && board != nullptr) {
            board->PlayMusic();
            if (deliversAgain) {
                deliverBoardEvents(*board, *this);  // as a host might, from inside a window
            }
        }
    }
    GameLogic* board = nullptr;
    bool deliversAgain = false;
};

class NestedEventsTest : public BoardFixture {
  protected:
    NestedEventsTest() : BoardFixture(WithoutBoard{}) { createBoard(presenter); }
    ~NestedEventsTest() override { destroyBoard(); }
    MusicOnHide presenter;
};

TEST_F(NestedEventsTest, WhatADeliveredCallCausesComesBeforeTheRest) {
    layout("ob ob ob / o o o / o o o");
    build();
    presenter.board = &board();
    presenter.clear();

    board().HideUI();
    deliverEvents();
    const std::vector<std::string> expected{"notice HidePlayWindows 0", "music GameMusicScore",
                                            "notice CloseTopDialog 0"};
    EXPECT_EQ(presenter.calls(), expected);
    EXPECT_TRUE(board().Events().empty());

    // A delivery asked for during one hands nothing twice and keeps the order.
    presenter.clear();
    presenter.deliversAgain = true;
    board().HideUI();
    deliverEvents();
    EXPECT_EQ(presenter.calls(), expected);
    EXPECT_TRUE(board().Events().empty());
}

// A presenter that shows nothing, as the simulator's and the headless hosts' are.
class Undrawn final : public RecordingPresenter {
  public:
    bool drawsBoard() const override { return false; }
    // What a drawn board records besides the calls recorded as text.
    void changeTovo(const TovoLookEvent& /*event*/) override { ++viewEvents; }
    void playTovoClip(const TovoClipEvent& /*event*/) override { ++viewEvents; }
    void flyTovo(const TovoFlightEvent& /*event*/) override { ++viewEvents; }
    void drawBoard(const GameLogic& /*board*/) override { ++viewEvents; }
    int viewEvents = 0;
};

class UndrawnBoardTest : public BoardFixture {
  protected:
    UndrawnBoardTest() : BoardFixture(WithoutBoard{}) { createBoard(presenter); }
    ~UndrawnBoardTest() override { destroyBoard(); }
    Undrawn presenter;
};

TEST_F(UndrawnBoardTest, RecordsOnlyNoticesAndTheStagesPreparingAndRelease) {
    layout(kFiveByFive);
    build();
    startPlay();
    // Swapping (2,2) down puts a 5 under the two 5s of column 2: a line, removed with effects,
    // sounds and a score number on a drawn board.
    paint("1 2 5 4 5 / 3 4 5 1 2 / 5 1 2 3 4 / 2 3 5 4 1 / 4 5 1 2 3");
    swipe(Position(2, 2), EDir_Down);
    ASSERT_TRUE(runUntilStill());
    ASSERT_EQ(board().State().PlayingStageData.StepLimit, 19) << "the swap stood";
    board().PlayMusic();
    board().ClearGame();
    deliverEvents();

    EXPECT_EQ(presenter.countCalls("prepare"), 1);
    EXPECT_EQ(presenter.countCalls("release"), 1);
    EXPECT_GT(presenter.count(BoardNotice::ShowMoves), 0) << "the move was shown";
    for (const std::string& call : presenter.calls()) {
        EXPECT_TRUE(call.starts_with("notice ") || call == "prepare" || call == "release") << call;
    }
    EXPECT_EQ(presenter.viewEvents, 0) << "no drawing pass, no change of a tovo's look";
}

}  // namespace
}  // namespace tovos::testing
