// Click to swap: a click picks a tovo and a click on its neighbour swaps the two, through the
// board's own swipe rules; swipes, the hammer, the stage editor and the tutorial keep theirs.

#include <string>
#include <vector>

#include "FiveByFive.h"

namespace tovos::testing {
namespace {

// Drives a live 5 x 5 board with clicks and swipes and reads the outcome from three places: the
// touch input's selected cell, the board's swap timer with its m_selectedPos pair, and the last
// ring call the recorder kept. A click selects, swaps or clears, depending on what was selected
// before it. Booster hooks, an editor tap or tutorial hooks installed by the later tests change
// where those clicks end up.
class ClickSwapTest : public FiveByFiveFixture {
  protected:
    void SetUp() override {
        FiveByFiveFixture::SetUp();
        touchInput().setClickToSwap(true);
    }

    bool swapRunning() { return board().State().timerMoveBlock.GetState() == ERunning; }
    Position selected() { return touchInput().clickSelection(); }
    // The last ring the presenter was told to draw ("select 2,2", "select none").
    std::string lastRing() {
        // The placeholder differs from "select none", so a check for a cleared ring fails if the
        // presenter was never told anything.
        std::string last = "<none asked>";
        for (const std::string& call : recorded().calls()) {
            if (call.starts_with("select")) {
                last = call;
            }
        }
        return last;
    }
};

TEST_F(ClickSwapTest, AClickOnANeighbourOfTheSelectedTovoSwapsThePairInEveryDirection) {
    // Which six cells touch a tovo depends on whether its column is even or odd. Both starts lie
    // far enough inside the board that all six neighbours exist.
    for (const Position from : {Position(2, 2), Position(1, 2)}) {  // both column parities
        for (int32_t dir = 0; dir < 6; ++dir) {
            const Position to = GameLogic::GoTo(from, dir, 1);
            // A fresh board each time: on one that has no move the board soon reshuffles.
            build();
            startPlay();
            paint(kNoLines);
            click(from);
            ASSERT_EQ(selected(), from);
            EXPECT_EQ(lastRing(),
                      "select " + std::to_string(from.x) + "," + std::to_string(from.y));
            EXPECT_FALSE(swapRunning()) << "one click swaps nothing";

            click(to);
            EXPECT_TRUE(swapRunning()) << "from " << from.x << "," << from.y << " dir " << dir;
            // The pair keeps the click order: the selected tovo first, the clicked neighbour
            // second.
            EXPECT_EQ(board().State().m_selectedPos[0], from);
            EXPECT_EQ(board().State().m_selectedPos[1], to);
            EXPECT_FALSE(selected().IsAvailable());
            EXPECT_EQ(lastRing(), "select none");
            ASSERT_TRUE(runUntilStill()) << render();
            EXPECT_EQ(board().State().PlayingStageData.StepLimit, 20) << "no line: it swaps back";
        }
    }
}

TEST_F(ClickSwapTest, AClickedSwapThatMakesALineStandsAndChargesAMove) {
    // (2,2) down puts a 5 under the two 5s at (2,0) and (2,1).
    paint("1 2 5 4 5 / 3 4 5 1 2 / 5 1 2 3 4 / 2 3 5 4 1 / 4 5 1 2 3");
    click(Position(2, 3));  // either order: the neighbour first
    click(Position(2, 2));
    ASSERT_TRUE(runUntilStill()) << render();
    EXPECT_EQ(board().State().PlayingStageData.StepLimit, 19);
    // 50 is the score of a single line of three, so no further line may form before the board is
    // still.
    EXPECT_EQ(board().GetProgress(), 50);
}

TEST_F(ClickSwapTest, AFarClickSelectsAnewAndTheSameTovoOrNoTovoClears) {
    click(Position(1, 1));
    click(Position(3, 3));  // not a neighbour
    EXPECT_EQ(selected(), Position(3, 3));
    EXPECT_FALSE(swapRunning());

    click(Position(3, 3));
    EXPECT_FALSE(selected().IsAvailable()) << "a second click on it lets go";

    click(Position(1, 1));
    // A '.' leaves a cell as it is and a '-' empties it, so (2,2) loses its tovo while (1,1) stays
    // selected.
    paint(". . . . . / . . . . . / . . - . . / . . . . . / . . . . .");
    click(Position(2, 2));  // a neighbour, but empty
    EXPECT_FALSE(selected().IsAvailable());
    EXPECT_FALSE(swapRunning());
    EXPECT_EQ(lastRing(), "select none");
}

TEST_F(ClickSwapTest, SwipesStillSwapAndEndTheSelection) {
    click(Position(0, 0));
    swipe(Position(2, 2), EDir_Down);
    EXPECT_TRUE(swapRunning());
    EXPECT_FALSE(selected().IsAvailable());
    // The first swap has to finish here, or its running timer would fail the check below that
    // clicks swap nothing while the mode is off.
    ASSERT_TRUE(runUntilStill());

    touchInput().setClickToSwap(false);
    click(Position(2, 2));
    EXPECT_FALSE(selected().IsAvailable()) << "off: clicks pick nothing";
    click(Position(2, 3));
    EXPECT_FALSE(swapRunning());
    swipe(Position(2, 2), EDir_Down);
    EXPECT_TRUE(swapRunning());
}

TEST_F(ClickSwapTest, TheHammerAndTheEditorKeepTheirTaps) {
    click(Position(1, 1));
    std::vector<Position> hammered;
    board().SetBoosterHooks({[] { return PurchasedItem::ItemInGame_Hammer; },
                             [&hammered](Position p) { hammered.push_back(p); }});
    runFrames(1);
    EXPECT_FALSE(selected().IsAvailable()) << "taking up a booster ends the selection";
    // These two cells are neighbours, so with no booster in hand the clicks would swap them; here
    // both go to the hook, in click order.
    click(Position(2, 2));
    click(Position(2, 3));
    EXPECT_EQ(hammered, (std::vector<Position>{Position(2, 2), Position(2, 3)}));
    EXPECT_FALSE(selected().IsAvailable());
    EXPECT_FALSE(swapRunning());

    board().SetBoosterHooks({});
    int edits = 0;
    board().SetEditorTap([&edits](Position, const GameLogic::TouchPoint&) {
        ++edits;
        return true;
    });
    click(Position(2, 2));
    click(Position(2, 3));
    EXPECT_EQ(edits, 2);
    EXPECT_FALSE(selected().IsAvailable());
    EXPECT_FALSE(swapRunning());
}

TEST_F(ClickSwapTest, DuringATutorialMoveOnlyTheShownPairSwaps) {
    const Position shownFrom(2, 2);
    const Position shownTo(2, 3);
    int stepsEnded = 0;
    GameLogic::TutorialHooks hooks;
    hooks.checkMoveFrom = [&](Position p) { return p == shownFrom; };
    hooks.checkMoveTo = [&](Position p) { return p == shownTo; };
    hooks.endStep = [&] {
        ++stepsEnded;
        board().EndFTUE();
    };
    board().SetTutorialHooks(std::move(hooks));
    board().SetGameFlow(EGameState_FTUE);

    click(Position(1, 1));
    EXPECT_FALSE(selected().IsAvailable()) << "not the tovo the move starts from";
    // Outside the tutorial either tovo of a pair may be clicked first; here the first click must
    // pass checkMoveFrom, which refuses the target cell.
    click(shownTo);
    EXPECT_FALSE(selected().IsAvailable());

    click(shownFrom);
    EXPECT_EQ(selected(), shownFrom);
    click(Position(2, 1));  // a neighbour, not the shown one
    EXPECT_FALSE(swapRunning());
    EXPECT_EQ(stepsEnded, 0);

    // The refused neighbour must have ended the selection: if (2,2) were still selected, clicking
    // it again would let it go and the next click could not swap.
    click(shownFrom);
    click(shownTo);
    EXPECT_TRUE(swapRunning());
    EXPECT_EQ(stepsEnded, 1);
    EXPECT_EQ(board().State().m_selectedPos[1], shownTo);
}

}  // namespace
}  // namespace tovos::testing
