// Swipes and swaps: the cell under a finger, the swipe direction, the swap animation, and whether
// a swap stands, is undone or is refused.

#include <cmath>
#include <cstdlib>

#include "FiveByFive.h"
#include "support/BoardTestAccess.h"

namespace tovos::testing {
namespace {

// Drives a five by five board through its touch handlers, with whole swipes or with single points
// from touchAt, and reads the outcome from the board's state. A swap is followed in two steps:
// timerMoveBlock runs while the tovos slide, then the board decides whether removals start or the
// pair slides back with m_changeBack set. The moves left, m_selectedPos and the rendered cells
// show what the swap cost and what it left behind. The drag sectors and the drawing offsets are
// checked directly, without a swipe.
class SwapTest : public FiveByFiveFixture {
  protected:
    // Offsets are pixels from the cell's centre, so one drag is written as the same cell with a
    // growing offset. Finger 0 is the one the board follows.
    GameLogic::TouchPoint touchAt(Position cell, float dx = 0.0f, float dy = 0.0f,
                                  int finger = 0) const {
        const platform::PixelPoint pixel = cellPixel(cell);
        // Pixels grow upward; dy is given like the board's rows, downward.
        return {finger, pixel.x + dx, pixel.y - dy};
    }

    // True during the swap back as well as the first animation; m_changeBack tells the two apart.
    bool swapRunning() { return board().State().timerMoveBlock.GetState() == ERunning; }
};

// The pairs 10, -17 and 10, -18 sit on either side of the 60 degree border: 17 / 10 = 1.7 is below
// tan 60 = 1.732, and 1.8 is above it. Level drags lie on a border themselves and count as
// downward ones, both to the right and to the left.
TEST(SwipeDirection, FollowsTheSixtyDegreeSectors) {
    struct Case {
        int dx;
        int dy;  // logical units, downward
        TDirection expected;
    };
    const Case cases[] = {
        {10, 0, EDir_DownRight},   // 0 degrees
        {10, -10, EDir_UpRight},   // 45
        {10, -17, EDir_UpRight},   // 59.5
        {10, -18, EDir_Up},        // 60.9
        {0, -10, EDir_Up},         // 90
        {-10, -10, EDir_LeftUp},   // 135
        {-10, 0, EDir_LeftDown},   // 180
        {-10, 10, EDir_LeftDown},  // -135
        {0, 10, EDir_Down},        // -90
        {10, 17, EDir_DownRight},  // -59.5
        {10, 18, EDir_Down},       // -60.9
        {10, 10, EDir_DownRight},  // -45
    };
    const Position from(100, 100);
    for (const Case& c : cases) {
        EXPECT_EQ(GameLogic::SwipeDirection(from, Position(from.x + c.dx, from.y + c.dy)),
                  c.expected)
            << "drag " << c.dx << ", " << c.dy;
    }
}

TEST_F(SwapTest, EveryCellCentreMapsBackToItsCell) {
    for (int32_t x = 0; x < GameLogic::BlockCountX; ++x) {
        for (int32_t y = 0; y < GameLogic::BlockCountY; ++y) {
            const platform::PixelPoint pixel = cellPixel(Position(x, y));
            EXPECT_EQ(board().GetBlockByTouch(pixel.x, pixel.y), Position(x, y))
                << "cell " << x << ", " << y;
        }
    }
    // Left of the board and above it.
    EXPECT_FALSE(board()
                     .GetBlockByTouch(board().Layout().gameAreaX - 5.0f, kScreenHeight / 2.0f)
                     .IsAvailable());
    // gameAreaY is measured from the top of the screen while pixels grow upward, so the board's
    // upper edge is at kScreenHeight - gameAreaY and adding 5 goes above it.
    EXPECT_FALSE(
        board()
            .GetBlockByTouch(kScreenWidth / 2.0f, kScreenHeight - board().Layout().gameAreaY + 5.0f)
            .IsAvailable());
}

// ProcessMoveBlock takes the time left, so the full MOVE_TIME is the first moment of the slide.
// One start lies in an odd column and one in an even column, because a cell's height depends on
// its column too; all six neighbours of both are on the board.
TEST_F(SwapTest, SwapOffsetsDrawEachTovoAtTheOtherCellAtTheStart) {
    // At the start of the animation each tovo is drawn where it came from: over the other cell.
    for (const Position from : {Position(1, 2), Position(2, 2)}) {
        for (int32_t dir = 0; dir < 6; ++dir) {
            const Position to = GameLogic::GoTo(from, dir, 1);
            board().ProcessMoveBlock(from, to, board().Tuning().MOVE_TIME);
            const TovoBlock& moved = *at(from.x, from.y);
            const TovoBlock& other = *at(to.x, to.y);
            EXPECT_LE(std::abs(board().GetXPos(from.x) + moved.x_move - board().GetXPos(to.x)), 1);
            EXPECT_LE(std::abs(board().GetYPos(from.x, from.y) + moved.y_move -
                               board().GetYPos(to.x, to.y)),
                      1)
                << "from " << from.x << "," << from.y << " dir " << dir;
            // The two offsets mirror each other, so the tovos pass along the same line in opposite
            // directions.
            EXPECT_EQ(other.x_move, -moved.x_move);
            EXPECT_EQ(other.y_move, -moved.y_move);
        }
    }
    // Halfway, half the way.
    board().ProcessMoveBlock(Position(2, 2), Position(2, 3), board().Tuning().MOVE_TIME / 2);
    // Positive is downward: the tovo of (2,2) is still drawn toward (2,3), where it came from.
    EXPECT_EQ(at(2, 2)->y_move, 37);
}

// The swap back is a second run of the same timer, so each 0.3 second wait covers one animation.
// The cells are already restored when it starts, which is why render() matches while the timer
// still runs.
TEST_F(SwapTest, SwapWithoutLineSwapsBackAfterTwoAnimationsAndChargesNothing) {
    const std::string before = render();
    swipe(Position(2, 2), EDir_Down);
    ASSERT_TRUE(swapRunning());
    EXPECT_FALSE(board().State().m_changeBack);

    runFor(0.3);  // first animation over: the swap back runs
    EXPECT_TRUE(board().State().m_changeBack);
    EXPECT_TRUE(swapRunning());
    EXPECT_EQ(render(), before) << "the board is restored at once, only the drawing lags";

    runFor(0.3);
    EXPECT_FALSE(swapRunning());
    EXPECT_FALSE(board().State().m_changeBack);
    // An x of -1 means that no cell is selected; without this the next drag could go on from the
    // old cell.
    EXPECT_EQ(board().State().m_selectedPos[0].x, -1);
    EXPECT_EQ(at(2, 2)->y_move, 0);
    EXPECT_EQ(recorded().count(Audio_MoveFailed), 1);
    EXPECT_EQ(board().State().PlayingStageData.StepLimit, 20);
    EXPECT_EQ(render(), before);
}

TEST_F(SwapTest, SwapMakingALineStandsAndChargesOneMove) {
    // Swapping (2,2) down puts a 5 under the two 5s at (2,0) and (2,1): a line in column 2.
    paint("1 2 5 4 5 / 3 4 5 1 2 / 5 1 2 3 4 / 2 3 5 4 1 / 4 5 1 2 3");
    swipe(Position(2, 2), EDir_Down);
    runFor(0.2);  // the animation is over, the removals are not
    EXPECT_EQ(board().State().m_counts.EatingBlockCount, 3);
    for (int32_t y = 0; y < 3; ++y) {
        ASSERT_NE(at(2, y), nullptr);
        EXPECT_TRUE(at(2, y)->IsEating()) << "row " << y << "\n" << render();
    }
    // The move and the score are booked when the removals are set off, not when they end: 20 - 1 =
    // 19 while all three tovos are still in their cells.
    EXPECT_EQ(board().State().PlayingStageData.StepLimit, 19);
    EXPECT_EQ(board().GetProgress(), 50);

    // Lines that form by themselves while the board settles must not cost a further move, so the
    // count is checked again at rest.
    ASSERT_TRUE(runUntilStill()) << render();
    EXPECT_EQ(recorded().count(Audio_MoveFailed), 0);
    EXPECT_EQ(board().State().PlayingStageData.StepLimit, 19);
}

// The same layout and swipe are used before and after the stage is prepared again. The second half
// proves that they do make a line, so the zero in the first half can only come from the release.
TEST_F(SwapTest, SwipesReachTheBoardOnlyWhileItsStageIsPrepared) {
    const char* lineDown = "1 2 5 4 5 / 3 4 5 1 2 / 5 1 2 3 4 / 2 3 5 4 1 / 4 5 1 2 3";
    paint(lineDown);
    board().ReleaseAll();  // as when the stage is left
    swipe(Position(2, 2), EDir_Down);
    runFor(0.2);
    EXPECT_EQ(board().State().m_counts.EatingBlockCount, 0) << "a released stage takes no swipe";

    build();  // prepared again: the same swipe stands
    startPlay();
    paint(lineDown);
    swipe(Position(2, 2), EDir_Down);
    runFor(0.2);
    EXPECT_EQ(board().State().m_counts.EatingBlockCount, 3) << render();
}

// The length is measured from where the touch began, not from the last move: no new touch starts
// between the two points. The limit lies between 0.5 and 0.7 of a cell's width.
TEST_F(SwapTest, ShortSwipeWaitsAndTheSameSwipeSwapsOnceLongEnough) {
    board().OnTouchBegin(touchAt(Position(2, 2)));
    board().OnTouchMove(touchAt(Position(2, 2), 0.0f, board().Tuning().BLOCKWIDTH * 0.5f));
    EXPECT_FALSE(swapRunning());
    board().OnTouchMove(touchAt(Position(2, 2), 0.0f, board().Tuning().BLOCKWIDTH * 0.7f));
    EXPECT_TRUE(swapRunning());
    EXPECT_EQ(board().State().m_selectedPos[1], Position(2, 3));
}

TEST_F(SwapTest, SwipeTowardACagedTovoWaitsForAnotherDirection) {
    BoardTestAccess::state(board()).PlayingStageData.AddFlag(2, 3, GridFlag::Cage);
    // Carries the cell's new flag over into the tovo's own state, which is what the next line
    // confirms before the swipe relies on it.
    at(2, 3)->RefreshBlockSprite(board().State().PlayingStageData.GridData[2][3], stage);
    ASSERT_EQ(at(2, 3)->CurState, BlockState::Locked);

    board().OnTouchBegin(touchAt(Position(2, 2)));
    board().OnTouchMove(touchAt(Position(2, 2), 0.0f, 50.0f));
    EXPECT_FALSE(swapRunning());
    // Still the same touch: the refused direction did not use it up, and (2,2) is still the cell
    // being dragged.
    board().OnTouchMove(touchAt(Position(2, 2), 0.0f, -50.0f));
    EXPECT_TRUE(swapRunning());
    EXPECT_EQ(board().State().m_selectedPos[1], Position(2, 1));
}

// Lifting the finger keeps the selection, so the next touch has to clear it even when it hits no
// cell. Otherwise sliding in over (0,2) would be taken as a drag from (2,2).
TEST_F(SwapTest, TouchOffTheBoardDropsTheOldSelection) {
    board().OnTouchBegin(touchAt(Position(2, 2)));
    board().OnTouchEnd(touchAt(Position(2, 2)));
    ASSERT_EQ(board().State().m_selectedPos[0], Position(2, 2));

    // A new touch starts left of the board and slides in over (0, 2).
    board().OnTouchBegin(touchAt(Position(0, 2), -board().Tuning().BLOCKWIDTH * 2));
    EXPECT_EQ(board().State().m_selectedPos[0].x, -1);
    board().OnTouchMove(touchAt(Position(0, 2)));
    EXPECT_FALSE(swapRunning());
    EXPECT_EQ(board().State().m_selectedPos[0], Position(0, 2))
        << "the entry cell starts a new swipe";
}

TEST_F(SwapTest, SwipeFromAnEmptiedCellSwapsNothing) {
    board().OnTouchBegin(touchAt(Position(2, 2)));
    // The dash empties (2,2) after the touch has selected it, and the dots leave the other cells
    // as they are. The selection now points at a cell without a tovo.
    paint(". . . . . / . . . . . / . . - . . / . . . . . / . . . . .");
    const TovoBlock* below = at(2, 3);
    board().OnTouchMove(touchAt(Position(2, 2), 0.0f, 50.0f));
    EXPECT_FALSE(swapRunning());
    EXPECT_EQ(at(2, 3), below);
    EXPECT_EQ(at(2, 2), nullptr);
}

TEST_F(SwapTest, SwipeThatLeavesTheBoardEndsUntilTheNextTouch) {
    board().OnTouchBegin(touchAt(Position(0, 2)));
    // Two cell widths left of column 0 is off the board, which ends this swipe. The next point is
    // back in reach and far enough down for a swap, yet must not revive it.
    board().OnTouchMove(touchAt(Position(0, 2), -board().Tuning().BLOCKWIDTH * 2));
    board().OnTouchMove(touchAt(Position(0, 2), 0.0f, 50.0f));
    EXPECT_FALSE(swapRunning());
}

TEST_F(SwapTest, SecondFingerIsIgnored) {
    board().OnTouchBegin(touchAt(Position(2, 2), 0.0f, 0.0f, 1));
    EXPECT_EQ(board().State().m_selectedPos[0].x, -1);
    board().OnTouchBegin(touchAt(Position(2, 2)));
    // Finger 0 holds the selection here, so a long enough drag by finger 1 must not be taken for
    // its movement.
    board().OnTouchMove(touchAt(Position(2, 2), 0.0f, 50.0f, 1));
    EXPECT_FALSE(swapRunning());
}

TEST_F(SwapTest, NoSwapStartsWithNoMovesLeft) {
    board().SetMovesLeft(0);
    swipe(Position(2, 2), EDir_Down);
    EXPECT_FALSE(swapRunning());
    EXPECT_EQ(board().State().m_selectedPos[0].x, -1);
}

// A swap that stands is recognised by its cost: one move if it stands, none if it is undone.
TEST_F(SwapTest, WhichSwapsOfSpecialsStandWithoutALine) {
    struct Case {
        const char* moved;    // painted at (2,2) and dragged down
        const char* partner;  // painted at (2,3)
        bool stands;
    };
    const Case cases[] = {
        {"1R", "4", true},    // colour clearer with a plain tovo
        {"4", "1R", true},    // either way round
        {"1R", "8", false},   // a fruit needs a line like any swap
        {"1v", "4B", true},   // two specials pair
        {"1v", "4", false},   // a single line clearer needs a line
        {"1p", "4v", false},  // a plus tovo counts as plain
    };
    for (const Case& c : cases) {
        // Repainted for each case, since a swap that stands removes tovos and lets others fall in.
        // No line may be waiting on the board, or a swap could stand for the wrong reason.
        paint(kNoLines);
        paint(std::string(". . . . . / . . . . . / . . ") + c.moved + " . . / . . " + c.partner +
              " . . / . . . . .");
        // Read afresh for each case, because the cases that stand all draw on the same count of
        // moves.
        const int32_t movesBefore = board().State().PlayingStageData.StepLimit;
        swipe(Position(2, 2), EDir_Down);
        ASSERT_TRUE(runUntilStill()) << render();
        EXPECT_EQ(board().State().PlayingStageData.StepLimit, movesBefore - (c.stands ? 1 : 0))
            << c.moved << " with " << c.partner;
    }
}

TEST_F(SwapTest, HammerTapChoosesOnlyAPlainTovoAtRest) {
    // Stays unavailable until the board passes a cell to the second hook. The first hook tells the
    // board which item is in use.
    Position target = Position::UnAvailablePos;
    board().SetBoosterHooks(
        {[] { return PurchasedItem::ItemInGame_Hammer; }, [&target](Position p) { target = p; }});
    paint(". . . . . / . . . . . / . . 8 3B . / . . . . . / . . . . .");

    board().OnTap(touchAt(Position(2, 2)));
    EXPECT_FALSE(target.IsAvailable()) << "not a fruit";
    board().OnTap(touchAt(Position(3, 2)));
    EXPECT_EQ(target, Position(3, 2)) << "a special of a plain colour will do";

    // While the hammer is in use a touch selects nothing.
    board().OnTouchBegin(touchAt(Position(1, 1)));
    EXPECT_EQ(board().State().m_selectedPos[0].x, -1);
}

// Lifting the finger is enough to start: it clears the ready flag and moves the flow from the
// effect to play.
TEST_F(SwapTest, TouchEndStartsAWaitingStage) {
    board().SetGameFlow(EGameState_EffectTime);
    BoardTestAccess::state(board()).m_bReadyToStart = true;
    board().OnTouchEnd(touchAt(Position(2, 2)));
    EXPECT_FALSE(board().State().m_bReadyToStart);
    EXPECT_EQ(board().GetGameFlow(), EGameState_Playing);
}

}  // namespace
}  // namespace tovos::testing
