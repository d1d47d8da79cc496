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

TEST_F(BoardEventsTest, ADelayedParticlePlaysWithItsSoundAtTheEndOfTheFrameItFallsDueIn) {
    layout("o o o / o o o / o o o");
    build();
    startPlay();
    runFrames(1);
    recorded().clear();

    // Frames of 1/60 s, the game clock moving after each: the fourth frame is the first past it.
    board().AddPartile("Sweep", Audio_Line1, 1, 0, true, 0.04f);
    const auto played = [&] { return recorded().countCalls("particle Sweep 1,0"); };
    int frames = 0;
    while (played() == 0 && frames < 10) {
        EXPECT_EQ(recorded().count(Audio_Line1), 0) << "frame " << frames;
        runFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(recorded().count(Audio_Line1), 1) << "its sound comes in the same frame";
    const auto& calls = recorded().calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "particle Sweep 1,0");
    EXPECT_EQ(calls.back(), "sound " + std::to_string(Audio_Line1)) << "the frame's sounds last";

    // Two particles asking for one sound in one frame play one sound, the earlier sound first.
    board().AddPartile("Sweep", Audio_Line1, 2, 0, true, 0.001f);
    board().AddPartile("Sweep", Audio_Drop, 0, 0, true, 0.001f);
    runFrames(1);
    recorded().clear();
    board().AddPartile("Sweep", Audio_Line1, 1, 0, true, 0.0f);
    runFrames(1);
    const std::vector<std::string> expected{
        "particle Sweep 1,0", "particle Sweep 2,0", "particle Sweep 0,0",
        "sound " + std::to_string(Audio_Drop), "sound " + std::to_string(Audio_Line1)};
    EXPECT_EQ(recorded().calls(), expected);
}

TEST_F(BoardEventsTest, AReleasedStageDropsTheParticlesNotYetDue) {
    layout("o o o / o o o / o o o");
    build();
    startPlay();
    board().AddPartile("Sweep", Audio_Line1, 1, 0, true, 0.2f);
    runFrames(1);
    board().ReleaseAll();
    build();
    startPlay();
    recorded().clear();
    runFor(0.5);
    EXPECT_EQ(recorded().countCalls("particle Sweep"), 0);
    EXPECT_EQ(recorded().count(Audio_Line1), 0);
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
    void delayParticle(const DelayedParticleEvent& /*particle*/) override { ++viewEvents; }
    void queueSound(AudioEnum /*audio*/) override { ++viewEvents; }
    void frameEnded(float /*now*/) override { ++viewEvents; }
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
    EXPECT_EQ(presenter.viewEvents, 0)
        << "no drawing pass, no change of a tovo's look, no delayed particle or frame's sound";
}

}  // namespace
}  // namespace tovos::testing
