// Removals and obstacles: which layer of a cell takes a hit, what happens to the tovo, the hits
// on neighbouring stone and chocolate, fruit, opened cages, and removals that overlap.

#include "FiveByFive.h"
#include "config/TovosConfig.h"
#include "support/BoardTestAccess.h"

namespace tovos::testing {
namespace {

class EatTest : public BoardFixture {
  protected:
    // A 5 x 5 board without refill whose cell (2,2) carries `centre`.
    void buildWithCentre(std::string_view centre) {
        std::string text = "o o o o o / o o o o o / o o ";
        text += centre;
        text += " o o / o o o o o / o o o o o";
        layout(text);
        build();
        startPlay();
    }

    CellLook sprites(int32_t x, int32_t y) const { return cellLook(Position(x, y)); }
    bool has(int32_t x, int32_t y, GridFlags flag) {
        return board().State().PlayingStageData.CheckFlag(x, y, flag);
    }
};

TEST_F(EatTest, EachLayerTakesOneHitInItsOrder) {
    struct Case {
        const char* centre;  // layout token of (2,2)
        GridFlags goneFlag;  // the layer the hit takes
        GridFlags leftFlag;  // what the cell has afterwards (0: nothing to check)
        int points;          // pending at the cell
        bool tovoStays;      // the removal is cancelled
        const char* particle;
    };
    const Case cases[] = {
        {"oc", GridFlag::Cage, GridFlag::GenerateTovo, TovosConfig::EatCagePoint, true,
         "CageEffect"},
        {"ocj", GridFlag::Cage, GridFlag::Jelly, TovosConfig::EatCagePoint, true, "CageEffect"},
        {"x", GridFlag::Chocolate, GridFlag::GenerateTovo, TovosConfig::EatChocolate, true,
         "ChocolateEffect"},
        {"s", GridFlag::Stone, GridFlag::GenerateTovo, TovosConfig::EatStonePoint, true,
         "StoneEffect"},
        {"oJ", GridFlag::JellyDouble, GridFlag::Jelly, TovosConfig::EatJellyDouble, false,
         "JellyEffect"},
        {"oj", GridFlag::Jelly, 0, TovosConfig::EatJelly, false, "JellyEffect"},
        {"o", 0, 0, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centre);
        buildWithCentre(c.centre);
        paint(kNoLines);
        if (c.centre[0] != 'o') {
            paint(". . . . . / . . . . . / . . - . . / . . . . . / . . . . .");
        }
        const TovoBlock* tovo = at(2, 2);
        const int32_t chocolateBefore = board().State().PlayingStageData.ChocolateCount;
        const int32_t stoneBefore = board().State().PlayingStageData.StoneCount;
        recorded().clear();

        board().EatBlock(Position(2, 2), "EatEffect", 0.0f);

        if (c.goneFlag != 0) {
            EXPECT_FALSE(has(2, 2, c.goneFlag));
        }
        if (c.leftFlag != 0) {
            EXPECT_TRUE(has(2, 2, c.leftFlag));
        }
        EXPECT_EQ(board().State().m_scoreToShow[2][2], c.points);
        if (c.particle != nullptr) {
            EXPECT_EQ(recorded().countCalls(std::string("particle ") + c.particle), 1);
        }
        if (tovo != nullptr) {
            EXPECT_EQ(at(2, 2)->IsEating(), !c.tovoStays);
            EXPECT_EQ(board().State().m_counts.EatingBlockCount, c.tovoStays ? 0 : 1);
        }
        EXPECT_EQ(board().State().PlayingStageData.ChocolateCount,
                  chocolateBefore - (c.goneFlag == GridFlag::Chocolate ? 1 : 0));
        EXPECT_EQ(board().State().PlayingStageData.StoneCount,
                  stoneBefore - (c.goneFlag == GridFlag::Stone ? 1 : 0));
        board().ClearGame();
    }
}

TEST_F(EatTest, CageOpensAndItsTovoIsFreeAndCheckedAgain) {
    buildWithCentre("oc");
    paint(kThreeInColumn);
    ASSERT_EQ(at(2, 2)->CurState, BlockState::Locked);

    board().EatBlock(Position(2, 2), "EatEffect", 0.0f);
    EXPECT_EQ(at(2, 2)->CurState, BlockState::Normal);
    EXPECT_FALSE(sprites(2, 2).cover.shown);
    ASSERT_EQ(board().State().m_cageCheckList.size(), 1u);

    // The freed tovo stands in a line of three: the second look removes it.
    EXPECT_TRUE(board().CheckCageAgain());
    EXPECT_TRUE(board().State().m_cageCheckList.empty());
    EXPECT_EQ(board().State().m_counts.EatingBlockCount, 3);
}

TEST_F(EatTest, IronThreeStepsDownTheLadderOneHitAtATime) {
    buildWithCentre("i3");
    BoardTestAccess::state(board()).PlayingStageData.StoneCount =
        1;  // as the level reader counts an iron cell
    const std::pair<GridFlags, const char*> ladder[] = {
        {GridFlag::Iron2, "Iron2"},
        {GridFlag::Iron1, "Iron1"},
        {GridFlag::Iron, "Iron"},
        {GridFlag::Stone, "Stone"},
    };
    for (const auto& [flag, cover] : ladder) {
        board().EatBlock(Position(2, 2), "EatEffect", 0.0f);
        EXPECT_TRUE(has(2, 2, flag)) << cover;
        EXPECT_FALSE(has(2, 2, GridFlag::GenerateTovo));
        EXPECT_EQ(sprites(2, 2).cover.image, cover);
        EXPECT_TRUE(sprites(2, 2).cover.shown);
    }
    EXPECT_EQ(board().State().PlayingStageData.StoneCount, 1);
    board().EatBlock(Position(2, 2), "EatEffect", 0.0f);
    EXPECT_FALSE(has(2, 2, GridFlag::Stone | GridFlag::AnyIron | GridFlag::NotGenerateTovo));
    EXPECT_TRUE(has(2, 2, GridFlag::GenerateTovo));
    EXPECT_FALSE(sprites(2, 2).cover.shown);
    EXPECT_EQ(board().State().PlayingStageData.StoneCount, 0);
    EXPECT_EQ(board().State().m_scoreToShow[2][2], 5 * TovosConfig::EatStonePoint);
}

TEST_F(EatTest, OneMatchHitsANeighbouringStoneOnceAndTheNextMatchAgain) {
    // Iron at (3,2) borders two cells of the line in column 2.
    layout("o o o o o / o o o o o / o o o i3 o / o o o o o / o o o o o");
    stage.StoneCount = 1;  // as the level reader counts an iron cell
    build();
    startPlay();
    const std::string_view line = "1 2 3 4 5 / 3 4 2 1 2 / 5 1 2 . 4 / 2 3 2 5 1 / 4 5 1 2 3";
    paint(line);
    ASSERT_TRUE(board().EatLine(Position(2, 2)));
    EXPECT_TRUE(has(3, 2, GridFlag::Iron2)) << "one step, not two";
    EXPECT_EQ(recorded().countCalls("particle IronEffect"), 1);
    EXPECT_EQ(board().GetProgress(), TovosConfig::EatStonePoint);

    ASSERT_TRUE(runUntilStill()) << render();
    paint(line);
    ASSERT_TRUE(board().EatLine(Position(2, 2)));
    EXPECT_TRUE(has(3, 2, GridFlag::Iron1));
}

TEST_F(EatTest, RemovalOutsideAMatchDoesNotShieldAStoneFromTheNextMatch) {
    layout("o o o o o / o o o o o / o o o i3 o / o o o o o / o o o o o");
    stage.StoneCount = 1;  // as the level reader counts an iron cell
    build();
    startPlay();
    paint("1 2 3 4 5 / 3 4 2 1 2 / 5 1 2 . 4 / 2 3 2 5 1 / 4 5 1 2 3");
    // A single removal next to the iron, as the hammer makes: one hit.
    board().EatBlock(Position(4, 2), "EatEffect", 0.0f);
    EXPECT_TRUE(has(3, 2, GridFlag::Iron2));
    // The next match beside it hits it again.
    ASSERT_TRUE(board().EatLine(Position(2, 2)));
    EXPECT_TRUE(has(3, 2, GridFlag::Iron1));
}

TEST_F(EatTest, MatchClearsNeighbouringChocolateButADelayedRemovalOnlyItsOwnCell) {
    layout("o o o o o / o o o o o / o o o x o / o o o o o / o o o o x");
    build();
    startPlay();
    paint("1 2 3 4 5 / 3 4 2 1 2 / 5 1 2 . 4 / 2 3 2 5 1 / 4 5 1 2 .");
    ASSERT_TRUE(board().EatLine(Position(2, 2)));
    EXPECT_FALSE(has(3, 2, GridFlag::Chocolate));
    EXPECT_TRUE(has(3, 2, GridFlag::GenerateTovo));
    EXPECT_EQ(board().State().PlayingStageData.ChocolateCount, 1);
    EXPECT_FALSE(board().State().m_chocolateNeedGrow);

    // A delayed hit next to the chocolate at (4,4) leaves it; one on it takes it.
    board().EatBlock(Position(4, 3), "LineEatEffect", 0.1f);
    runFor(0.15);
    EXPECT_TRUE(has(4, 4, GridFlag::Chocolate));
    board().EatBlock(Position(4, 4), "LineEatEffect", 0.1f);
    runFor(0.15);
    EXPECT_FALSE(has(4, 4, GridFlag::Chocolate));
    EXPECT_EQ(board().State().PlayingStageData.ChocolateCount, 0);
}

TEST_F(EatTest, FruitIsNeverRemovedButItsJellyIs) {
    buildWithCentre("oj");
    paint(". . . . . / . . . . . / . . 8 . . / . . . . . / . . . . .");
    board().EatBlock(Position(2, 2), "LineEatEffect", 0.0f);
    EXPECT_FALSE(at(2, 2)->IsEating());
    EXPECT_EQ(board().State().m_counts.EatingBlockCount, 0);
    EXPECT_FALSE(has(2, 2, GridFlag::Jelly));
}

TEST_F(EatTest, FruitSwappedOntoAnExitLeavesTheBoard) {
    layout("ob o o o o / o o o o o / o o o o o / o o of o o / o o o o o");
    stage.Target = GameTarget::BringFruitDown;
    stage.Nut1Count = 1;
    stage.Nut2Count = 0;
    build();
    startPlay();
    // Swapping the fruit at (2,2) down brings the 2 up into a line and the fruit onto the exit.
    paint("1 2 2 4 5 / 3 4 2 1 2 / 5 1 8 3 4 / 2 3 2 5 1 / 4 5 1 2 3");
    board().RecountFruit();
    swipe(Position(2, 2), EDir_Down);
    runFor(0.2);
    EXPECT_TRUE(at(2, 3)->IsEating());
    EXPECT_EQ(board().State().PlayingStageData.Nut1Count, 1);
    EXPECT_EQ(board().State().m_nut1Count, 0);
    EXPECT_EQ(board().GetProgress(), 50 + TovosConfig::FruitDropDown);
}

TEST_F(EatTest, SecondHitWithALaterStartOnlyProcessesTheCellAgain) {
    buildWithCentre("oJ");
    paint(kNoLines);
    TovoBlock* tovo = at(2, 2);
    board().EatBlock(Position(2, 2), "EatEffect", 0.0f);
    const float start = tovo->m_eatStartTime;
    board().EatBlock(Position(2, 2), "EatEffect", 0.1f);
    EXPECT_EQ(tovo->m_eatStartTime, start);
    EXPECT_EQ(board().State().m_counts.EatingBlockCount, 1);
    EXPECT_TRUE(has(2, 2, GridFlag::Jelly));

    runFor(0.12);
    EXPECT_FALSE(has(2, 2, GridFlag::Jelly | GridFlag::JellyDouble)) << "the later hit took the "
                                                                        "second layer";
}

TEST_F(EatTest, EarlierHitBringsTheRemovalForwardWithoutASecondEffect) {
    buildWithCentre("o");
    paint(kNoLines);
    setSpecial(Position(2, 2), ESpecial_NormalPlus6);
    const int64_t clockStart = board().State().m_gameStartTime;
    ASSERT_NE(clockStart, 0);

    board().EatBlock(Position(2, 2), "EatEffect", 0.5f);
    board().EatBlock(Position(2, 2), "EatEffect", 0.1f);
    EXPECT_NEAR(at(2, 2)->m_eatStartTime, GameLogic::Now() + 0.1f, 1e-4);
    EXPECT_EQ(board().State().m_counts.EatingBlockCount, 1);
    EXPECT_EQ(board().State().m_gameStartTime, clockStart + 6000) << "six seconds, once";
}

TEST_F(EatTest, PlusTovoAddsNoTimeToAStoppedClock) {
    buildWithCentre("o");
    paint(kNoLines);
    setSpecial(Position(2, 2), ESpecial_NormalPlus6);
    BoardTestAccess::state(board()).m_gameStartTime = 0;
    board().EatBlock(Position(2, 2), "EatEffect", 0.0f);
    EXPECT_EQ(board().State().m_gameStartTime, 0);
}

TEST_F(EatTest, StaleDelayedHitScoresNothingForAFreedTovo) {
    // A caged tovo on jelly is hit at 0.5 s and, earlier, at 0.3 s: the first hit to arrive
    // opens the cage and frees the tovo; the later one takes the jelly but the tovo was never
    // removed and earns nothing.
    buildWithCentre("ocj");
    paint(kNoLines);
    board().EatBlock(Position(2, 2), "LineEatEffect", 0.5f);
    board().EatBlock(Position(2, 2), "LineEatEffect", 0.3f);
    ASSERT_TRUE(runUntilStill()) << render();

    EXPECT_FALSE(has(2, 2, GridFlag::Cage | GridFlag::Jelly));
    ASSERT_NE(at(2, 2), nullptr);
    EXPECT_EQ(at(2, 2)->CurState, BlockState::Normal);
    EXPECT_FALSE(at(2, 2)->EatProgressAdded);
    EXPECT_EQ(board().GetProgress(), TovosConfig::EatCagePoint + TovosConfig::EatJelly);
    EXPECT_EQ(board().State().m_counts.EatingBlockCount, 0);
}

TEST_F(EatTest, SoundQueuedTwiceInAFramePlaysOnce) {
    buildWithCentre("o");
    paint(kThreeInColumn);
    ASSERT_TRUE(board().EatLine(Position(2, 2)));
    runFrames(3);
    EXPECT_EQ(recorded().count(Audio_Eat), 1) << "three removals started in one frame";
}

}  // namespace
}  // namespace tovos::testing
