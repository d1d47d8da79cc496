#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "support/BoardTestAccess.h"

namespace tovos::testing {
namespace {

class DropTest : public BoardFixture {
  protected:
    void SetUp() override { stage.ColorCount = 7; }
};

TEST_F(DropTest, BirthCellAtTheTopRefillsItsColumnAsOneFall) {
    // Column 0: an empty birth cell and three empty cells below it.
    layout("be o / e o / e o / e o");
    build();
    startPlay();

    ASSERT_EQ(board().State().m_counts.DropingBlockCount, 4) << render();
    for (int32_t y = 0; y < 4; ++y) {
        ASSERT_NE(at(0, y), nullptr) << render();
        EXPECT_EQ(at(0, y)->CurState, BlockState::Moving);
        EXPECT_EQ(at(0, y)->droppingFrom, Position(0, y - 4)) << "row " << y;
    }
    // Four rows take t with 5t^2 + 3t = 4, about 0.643 s; all four arrive together.
    runFor(0.6);
    for (int32_t y = 0; y < 4; ++y) {
        EXPECT_EQ(at(0, y)->CurState, BlockState::Moving) << "row " << y;
        EXPECT_LT(at(0, y)->y_move, 0);
    }
    runFor(0.1);
    EXPECT_EQ(board().State().m_counts.DropingBlockCount, 0) << render();
    for (int32_t y = 0; y < 4; ++y) {
        EXPECT_NE(at(0, y)->CurState, BlockState::Moving) << "row " << y;
    }
}

TEST_F(DropTest, FallDrawsFromItsStartAndLandsAtTheCell) {
    layout("o / e / e");
    build();
    paint("1");
    TovoBlock* falling = at(0, 0);
    startPlay();
    ASSERT_EQ(at(0, 2), falling) << render();
    EXPECT_EQ(at(0, 0), nullptr);
    // One row takes 0.2385 s, two rows 0.4 s: halfway the tovo is drawn above its cell.
    runFor(0.2);
    EXPECT_EQ(falling->CurState, BlockState::Moving);
    EXPECT_LT(falling->y_move, 0);
    EXPECT_GT(falling->y_move, -2 * static_cast<int>(board().Tuning().BLOCKHEIGHT));
    runFor(0.25);
    EXPECT_EQ(falling->CurState, BlockState::Normal);
    EXPECT_EQ(falling->y_move, 0);
    EXPECT_EQ(view(falling).animation, "DropDown");
    EXPECT_EQ(recorded().count(Audio_Drop), 1);
    runFor(1.0);
    EXPECT_TRUE(view(falling).animation.empty()) << "a landing's clip goes a second after it";
}

TEST_F(DropTest, SideFillPrefersTheUpperLeftNeighbour) {
    // The gap (1,1) sits under a caged tovo; (0,0) is its upper left, (2,0) its upper right.
    layout("o oc o / o e o / o o o");
    build();
    paint("1 2 3 / 4 . 5 / 6 7 1");
    TovoBlock* upperLeft = at(0, 0);
    TovoBlock* upperRight = at(2, 0);
    startPlay();
    EXPECT_EQ(at(1, 1), upperLeft) << render();
    EXPECT_EQ(at(0, 0), nullptr);
    EXPECT_EQ(at(2, 0), upperRight);
    EXPECT_EQ(at(1, 0)->CurState, BlockState::Locked) << "a caged tovo never falls";
    ASSERT_TRUE(runUntilStill());
    EXPECT_EQ(at(1, 1), upperLeft);
}

TEST_F(DropTest, SlopeLockKeepsSideFillsOutUntilTheRefillLands) {
    // Column 1: an empty birth cell, a caged tovo, a gap. The refill at (1,0) falls one row onto
    // the cage; until it lands the gap below the cage is locked against side fills.
    layout("o ob o / o oc o / o e o / o o o");
    build();
    paint("1 - 3 / 4 2 5 / 6 . 7 / 2 3 4");
    TovoBlock* upperLeft = at(0, 1);
    startPlay();
    ASSERT_NE(at(1, 0), nullptr) << render();
    EXPECT_EQ(at(1, 0)->CurState, BlockState::Moving);
    EXPECT_EQ(at(1, 2), nullptr) << "locked while the refill falls\n" << render();
    runFor(0.15);
    EXPECT_EQ(at(1, 2), nullptr) << render();
    EXPECT_LE(board().State().m_slopeDropLock[1], 2);
    ASSERT_TRUE(runUntilStill());
    EXPECT_EQ(at(1, 2), upperLeft) << "after the landing the upper left slides in\n" << render();
}

TEST_F(DropTest, PortalFeedsItsExitAndAnUnfedExitTakesTheSideFill) {
    // (0,1) feeds (2,2) through a portal; (2,2) is otherwise unreachable straight down.
    layout("o o o / o o es / o o e / o o o");
    addPortal(Position(0, 1), Position(2, 2));
    build();
    paint("1 2 3 / 4 5 . / 6 7 . / 1 2 3");
    TovoBlock* entering = at(0, 1);
    startPlay();
    EXPECT_EQ(at(2, 2), entering) << render();
    EXPECT_EQ(entering->droppingFrom, Position(2, 1));
    EXPECT_EQ(recorded().countCalls("portal " + std::to_string(board().TovoHandle(*entering))), 1)
        << "the fall through the portal is told, for its shadow at the entry";
    ASSERT_TRUE(runUntilStill());

    // With the entry cell caged the exit is fed from the side instead.
    board().ClearGame();
    layout("o o o / oc o es / o o e / o o o");
    addPortal(Position(0, 1), Position(2, 2));
    build();
    paint("1 2 3 / 4 5 . / 6 7 . / 1 2 3");
    TovoBlock* beside = at(1, 2);
    TovoBlock* caged = at(0, 1);
    startPlay();
    EXPECT_EQ(at(0, 1), caged);
    EXPECT_EQ(at(2, 2), beside) << render();
}

TEST_F(DropTest, TovoLandingWhileTheCellBelowEmptiesFallsOnWithoutRestarting) {
    layout("o / e / o / o");
    build();
    paint("1 / . / 2 / 3");
    TovoBlock* falling = at(0, 0);
    startPlay();
    const float started = falling->DropingStartTime;
    ASSERT_EQ(at(0, 1), falling);
    runFor(0.3);  // arrived (one row, 0.2385 s), settled on (0,2)
    ASSERT_EQ(falling->CurState, BlockState::Normal) << render();
    // Arrival with the cell below just emptied: it falls on, keeping its fall.
    falling->CurState = BlockState::MovingEnd;
    BoardTestAccess::refreshCell(board(), Position(0, 1));
    ++BoardTestAccess::state(board()).m_counts.DropingBlockCount;
    board().FreeCell(0, 2);
    EXPECT_TRUE(board().KeepDroping(0, 1));
    EXPECT_EQ(at(0, 2), falling);
    EXPECT_EQ(falling->DropingStartTime, started);
    EXPECT_EQ(falling->droppingFrom, Position(0, 0));
    EXPECT_EQ(board().State().m_counts.DropingBlockCount, 1);
}

TEST_F(DropTest, LandingSoundPlaysOnceForManyLandingsInAFrame) {
    layout("o o o o o / e e e e e / o o o o o");
    build();
    paint("1 2 3 4 5 / . . . . . / 2 3 4 5 1");
    startPlay();
    ASSERT_TRUE(runUntilStill());
    EXPECT_EQ(recorded().count(Audio_Drop), 1);
}

TEST_F(DropTest, LandingSoundWaitsAFifthOfASecond) {
    // Column 0 falls one row (0.2385 s); column 4 falls two rows (0.4 s, 0.16 s later: silent)
    // or three rows (0.5307 s, 0.29 s later: heard again).
    struct Case {
        const char* layout;
        int sounds;
    };
    const Case cases[] = {
        {"o . . . o / e . . . e / o . . . e / . . . . o", 1},
        {"o . . . o / e . . . e / o . . . e / . . . . e / . . . . o", 2},
    };
    for (const Case& c : cases) {
        layout(c.layout);
        build();
        recorded().clear();
        startPlay();
        ASSERT_TRUE(runUntilStill()) << render();
        EXPECT_EQ(recorded().count(Audio_Drop), c.sounds) << c.layout;
        board().ClearGame();
    }
}

}  // namespace
}  // namespace tovos::testing
