// Lines: what counts for a line, the special each match shape earns and where it goes, the
// match score and the combo of a cascade.

#include <vector>

#include "FiveByFive.h"
#include "support/BoardTestAccess.h"

namespace tovos::testing {
namespace {

// Colour 2 in column 2, rows 0..3.
constexpr std::string_view kFourInColumn =
    "1 2 2 4 5 / 3 4 2 1 2 / 5 1 2 3 4 / 2 3 2 5 1 / 4 5 1 2 3";

class MatchTest : public FiveByFiveFixture {
  protected:
    int eatingCount() {
        int count = 0;
        for (int32_t x = 0; x < 5; ++x) {
            for (int32_t y = 0; y < 5; ++y) {
                count += at(x, y) != nullptr && at(x, y)->IsEating() ? 1 : 0;
            }
        }
        return count;
    }

    void cage(Position p) {
        BoardTestAccess::state(board()).PlayingStageData.AddFlag(p.x, p.y, GridFlag::Cage);
        at(p.x, p.y)->RefreshBlockSprite(board().State().PlayingStageData.GridData[p.x][p.y],
                                         stage);
    }
};

TEST_F(MatchTest, LineTestCountsCagedAndFruitButNotFallingTovosOrColourClearers) {
    EXPECT_FALSE(board().IsHaveLine());
    paint(kThreeInColumn);
    EXPECT_TRUE(board().IsHaveLine());
    ASSERT_TRUE(board().IsHaveLine(Position(2, 2), true));
    EXPECT_EQ(board().State().m_saveHelpBlocks[1], Position(2, 1));
    EXPECT_EQ(board().State().m_saveHelpBlocks[2], Position(2, 3));

    cage(Position(2, 3));
    EXPECT_TRUE(board().IsHaveLine(Position(2, 2), false)) << "a caged tovo still counts";

    at(2, 3)->CurState = BlockState::Moving;
    BoardTestAccess::refreshCell(board(), Position(2, 3));
    EXPECT_FALSE(board().IsHaveLine(Position(2, 2), false)) << "a falling tovo does not";
    at(2, 3)->CurState = BlockState::Normal;
    BoardTestAccess::refreshCell(board(), Position(2, 3));

    paint(". . . . . / . . 2 . . / . . 2R . . / . . 2 . . / . . . . .");
    EXPECT_FALSE(board().IsHaveLine(Position(2, 1), false)) << "a colour clearer breaks lines";

    paint(". . . . . / . . 8 . . / . . 8 . . / . . 8 . . / . . . . .");
    EXPECT_TRUE(board().IsHaveLine(Position(2, 2), false));
    EXPECT_FALSE(board().EatLine(Position(2, 2))) << "fruit lines are never removed";
    EXPECT_EQ(board().State().m_counts.EatingBlockCount, 0);

    for (const Position off : {Position(-5, 2), Position(2, 20), Position(9, 9)}) {
        EXPECT_FALSE(board().IsHaveLine(off, false)) << "no line off the grid";
        EXPECT_FALSE(board().EatLine(off));
    }
}

TEST_F(MatchTest, EachShapeEarnsItsSpecialAndScore) {
    struct Case {
        const char* name;
        std::string_view paint;
        TSpecialBlock special;  // at the examined cell (2,2)
        int removed;            // tovos whose removal starts
        int score;              // line score at the cell
    };
    const Case cases[] = {
        {"three", kThreeInColumn, ESpecial_Normal, 3, 50},
        {"four", kFourInColumn, ESpecial_EatLineDir1, 3, 200},
        {"five", "1 2 2 4 5 / 3 4 2 1 2 / 5 1 2 3 4 / 2 3 2 5 1 / 4 5 2 2 3", ESpecial_EatAColor, 4,
         600},
        {"two runs of three crossing", "1 2 1 4 5 / 3 4 3 1 2 / 5 1 3 3 4 / 2 3 3 5 1 / 4 5 1 2 3",
         ESpecial_Bomb, 4, 450},
        {"four crossed by three", "1 2 3 4 5 / 3 4 3 1 2 / 5 1 3 3 4 / 2 3 3 5 1 / 4 5 1 2 3",
         ESpecial_Bomb, 5, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board().ClearLogic(false);
        paint(kNoLines);
        paint(c.paint);
        BoardTestAccess::state(board()).m_moveDirection = EDir_LeftDown;  // axis 1
        ASSERT_TRUE(board().EatLine(Position(2, 2))) << render();

        const TovoBlock& cell = *at(2, 2);
        EXPECT_EQ(cell.special, c.special);
        EXPECT_EQ(eatingCount(), c.removed);
        EXPECT_EQ(cell.IsEating(), c.special == ESpecial_Normal);
        EXPECT_EQ(board().State().m_scoreToShow[2][2], c.score);
        EXPECT_EQ(board().State().m_comboCount, 1);
    }
}

TEST_F(MatchTest, LineClearerFollowsTheAxisOfTheLastSwap) {
    const std::pair<TDirection, TSpecialBlock> cases[] = {
        {EDir_Up, ESpecial_EatLineDir0},        {EDir_Down, ESpecial_EatLineDir0},
        {EDir_UpRight, ESpecial_EatLineDir1},   {EDir_LeftDown, ESpecial_EatLineDir1},
        {EDir_DownRight, ESpecial_EatLineDir2}, {EDir_LeftUp, ESpecial_EatLineDir2},
    };
    for (const auto& [direction, special] : cases) {
        board().ClearLogic(false);
        paint(kNoLines);
        paint(kFourInColumn);
        BoardTestAccess::state(board()).m_moveDirection = direction;
        ASSERT_TRUE(board().EatLine(Position(2, 2)));
        EXPECT_EQ(at(2, 2)->special, special) << "direction " << direction;
    }
}

TEST_F(MatchTest, FourMadeBySwapAlongAxisOneGivesThatAxisClearerAtTheSwappedCell) {
    // Dragging the 2 at (3,2) down-left into column 2 completes a vertical run of four.
    paint("1 2 2 4 5 / 3 4 2 1 2 / 5 1 1 2 4 / 2 3 2 5 1 / 4 5 1 2 3");
    swipe(Position(3, 2), EDir_LeftDown);
    runFor(0.2);  // the swap is decided, the removals run
    ASSERT_NE(at(2, 2), nullptr);
    EXPECT_EQ(at(2, 2)->special, ESpecial_EatLineDir1) << render();
    EXPECT_FALSE(at(2, 2)->IsEating());
    EXPECT_EQ(board().State().m_counts.EatingBlockCount, 3);
    EXPECT_EQ(recorded().countCalls("particle AddSpecialEffect 2,2"), 1);
}

TEST_F(MatchTest, NewSpecialSkipsCagedAndRemovedTovos) {
    // The examined cell is a plus tovo, so the special goes to the first plain tovo of the run
    // in list order: (2,1) first, then (2,0).
    for (const bool caged : {true, false}) {
        SCOPED_TRACE(caged ? "caged" : "being removed");
        board().ClearLogic(false);
        paint(kNoLines);
        paint(kFourInColumn);
        setSpecial(Position(2, 2), ESpecial_NormalPlus6);
        if (caged) {
            cage(Position(2, 1));
        } else {
            board().EatBlock(Position(2, 1), "EatEffect", 1.0f);
        }
        const int eatingBefore = board().State().m_counts.EatingBlockCount;
        const int64_t clockBefore = board().State().m_gameStartTime;
        BoardTestAccess::state(board()).m_moveDirection = EDir_LeftDown;

        ASSERT_TRUE(board().EatLine(Position(2, 2)));
        // Six seconds for the special the plus tovo's match earned, six for its removal.
        EXPECT_EQ(board().State().m_gameStartTime, clockBefore + 12000);
        EXPECT_EQ(at(2, 0)->special, ESpecial_EatLineDir1) << render();
        EXPECT_EQ(at(2, 0)->CurState, BlockState::Normal);
        EXPECT_EQ(at(2, 1)->special, ESpecial_Normal);
        // The plus tovo and (2,3) are removed; a caged (2,1) is freed, not removed.
        EXPECT_EQ(board().State().m_counts.EatingBlockCount, eatingBefore + 2);
        if (caged) {
            EXPECT_EQ(at(2, 1)->CurState, BlockState::Normal);
            EXPECT_FALSE(board().State().PlayingStageData.CheckFlag(2, 1, GridFlag::Cage));
        }
        ASSERT_TRUE(runUntilStill()) << render();
        EXPECT_EQ(board().State().m_counts.EatingBlockCount, 0);
        EXPECT_EQ(board().State().m_counts.DropingBlockCount, 0);
    }
}

TEST_F(MatchTest, TovosOfACollectionGoalScoreForTheirMatch) {
    stage.Target = GameTarget::Collect;
    stage.CollectColors = {EColor_Green, EColor_None, EColor_None};
    stage.CollectSpecial = {ESpecial_Normal, ESpecial_Normal, ESpecial_Normal};
    stage.CollectCount = {10, 0, 0};
    paint(kThreeInColumn);  // repainted: the collection index follows the goals
    ASSERT_EQ(at(2, 1)->CollectIndex, 0);
    ASSERT_TRUE(board().EatLine(Position(2, 2)));
    EXPECT_EQ(board().State().m_scoreToShow[2][1], 300);
    EXPECT_EQ(board().State().m_scoreToShow[2][2], 300 + 50);
    EXPECT_EQ(board().State().m_scoreToShow[2][3], 300);
}

TEST_F(MatchTest, RunOfOnlySpecialsIsRemovedWithoutANewSpecial) {
    paint("1 2 2p 4 5 / 3 4 2v 1 2 / 5 1 2p 3 4 / 2 3 2B 5 1 / 4 5 1 2 3");
    ASSERT_TRUE(board().EatLine(Position(2, 2)));
    // The line clearer and the bomb fire as they go, so more than the run is being removed.
    for (int32_t y = 0; y < 4; ++y) {
        EXPECT_TRUE(at(2, y)->IsEating()) << "row " << y;
    }
    EXPECT_EQ(recorded().countCalls("particle AddSpecialEffect"), 0);
}

TEST_F(MatchTest, TwoLinesOfOneSwapAreTwoStepsOfTheChain) {
    // Swapping (2,2) down makes a 2-line in column 2 above and a 5-line across (2,3).
    paint("1 2 2 4 5 / 3 4 2 1 2 / 5 1 5 3 4 / 2 3 2 5 1 / 4 5 1 2 3");
    swipe(Position(2, 2), EDir_Down);
    runFor(0.2);
    ASSERT_EQ(recorded().numbers().size(), 2u) << render();
    EXPECT_EQ(recorded().numbers()[0].number, 50);
    EXPECT_EQ(recorded().numbers()[1].number, 100);
    EXPECT_EQ(recorded().count(Audio_Combo1), 1);
    EXPECT_EQ(recorded().count(Audio_Combo2), 0);
}

TEST_F(MatchTest, CascadeScoresEachLineAtItsChainStep) {
    // A six by eight board without refill, found by search: the swap starts a cascade of seven
    // lines of three, each made by the falls of the one before.
    layout(
        "o o o o o o / o o o o o o / o o o o o o / o o o o o o / o o o o o o / o o o o o o / "
        "o o o o o o / o o o o o o");
    stage.ColorCount = 4;
    build();
    startPlay();
    paint(
        "1 4 3 4 4 2 / 1 2 4 1 2 2 / 4 1 4 3 1 1 / 4 1 1 2 1 2 / 1 3 4 2 3 2 / 2 2 1 1 2 3 / "
        "1 4 2 4 4 1 / 3 1 4 1 1 2");
    ASSERT_FALSE(board().IsHaveLine()) << render();
    recorded().clear();

    swipe(Position(0, 6), EDir_UpRight);
    ASSERT_TRUE(runUntilStill()) << render();

    std::vector<int> scores;
    for (const auto& number : recorded().numbers()) {
        scores.push_back(number.number);
    }
    EXPECT_EQ(scores, (std::vector<int>{50, 100, 150, 200, 250, 300, 350})) << render();
    EXPECT_EQ(board().GetProgress(), 1400);
    EXPECT_EQ(board().State().m_comboCount, 0) << "the cascade has ended";
    EXPECT_GE(recorded().count(Audio_Combo1), 1);
}

}  // namespace
}  // namespace tovos::testing
