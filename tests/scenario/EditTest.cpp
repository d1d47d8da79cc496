// The stage editor's tools on a live board: cell paint, portals, colours and specials, removal
// and the revert of the working copy.

#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace tovos::testing {
namespace {

using PortalTap = GameLogic::PortalTap;

// Applies the stage editor's tools to a running 3 x 3 board and checks their effect on two
// records: stage, the design held by the fixture, and PlayingStageData, the board's working copy.
// The grids are checked in both, while the portal maps are shared between the two until a revert
// brings in a record with its own. Edits go through ApplyEditTool or straight to the board's edit
// methods. Placing a portal takes two taps, so its unfinished state has to outlive a single call.
class EditTest : public BoardFixture {
  protected:
    // Nine cells, each with a tovo after the build; the pool counts below rely on that. The birth
    // cells in the top row supply the refill after a removal.
    static constexpr const char* kLayout = "ob ob ob / o o o / o o o";

    void SetUp() override {
        layout(kLayout);
        build();
        startPlay();
    }

    const StageData& playing() { return board().State().PlayingStageData; }

    std::optional<PortalTap> portalTap(Position cell) {
        return board().ApplyEditTool(cell, {.state = TEditState::EditPortal}, placing);
    }

    // The portal being placed, carried from tap to tap: the first tap fills in from, the second
    // supplies the exit, and a successful Added clears from again but keeps the visible flag.
    Portal placing{.flag = Portal::kVisible};
};

TEST_F(EditTest, PaintSetsBothRecordsTakesTheTovoWhereNoneCanStandAndRecountsObstacles) {
    struct Case {
        const char* name;
        GridFlags value;
        bool tovoStays;
        int32_t stones;
        int32_t chocolate;
    };
    // Iron of either level counts as a stone, while chocolate has its own counter. The jelly value
    // keeps GenerateTovo, so its tovo may stay.
    const Case cases[] = {
        {"stone", GridFlag::NotGenerateTovo | GridFlag::Stone, false, 1, 0},
        {"iron", GridFlag::NotGenerateTovo | GridFlag::Iron, false, 1, 0},
        {"higher iron", GridFlag::NotGenerateTovo | GridFlag::Iron4, false, 1, 0},
        {"chocolate", GridFlag::NotGenerateTovo | GridFlag::Chocolate, false, 0, 1},
        {"jelly", GridFlag::GenerateTovo | GridFlag::Jelly, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout(kLayout);
        build();
        startPlay();
        board().ApplyEditTool({1, 1}, {.state = TEditState::EditStageGrid, .grid = c.value},
                              placing);
        EXPECT_EQ(playing().GridData[1][1], c.value);
        EXPECT_EQ(stage.GridData[1][1], c.value) << "the design changes too";
        EXPECT_EQ(at(1, 1) != nullptr, c.tovoStays);
        EXPECT_EQ(playing().StoneCount, c.stones);
        EXPECT_EQ(stage.StoneCount, c.stones);
        EXPECT_EQ(playing().ChocolateCount, c.chocolate);
        // Tovos on the board and free ones add up to the pool size: after painting stone 8 are
        // left on the board, so kPoolSize - 8 must be free.
        EXPECT_EQ(board().FreeTovoCount() + (c.tovoStays ? 9 : 8), GameLogic::kPoolSize)
            << "a removed tovo goes back to the pool";
    }
}

TEST_F(EditTest, PaintedCageLocksTheTovoAndACellPaintedOffLosesItsRecords) {
    board().EditPaintCell({0, 1}, GridFlag::GenerateTovo | GridFlag::Cage);
    ASSERT_NE(at(0, 1), nullptr);
    EXPECT_EQ(at(0, 1)->CurState, BlockState::Locked);

    // A value of 0 means there is no cell at all. GetCellMarks then returns null, so callers have
    // to check its result.
    board().EditPaintCell({2, 2}, 0);
    EXPECT_EQ(at(2, 2), nullptr);
    EXPECT_FALSE(board().CellExists(2, 2));
    EXPECT_EQ(board().GetCellMarks(2, 2), nullptr);
    EXPECT_EQ(stage.GridData[2][2], 0);
}

TEST_F(EditTest, PaintKeepsTheCellsPortalBits) {
    ASSERT_EQ(portalTap({0, 1}), PortalTap::FromChosen);
    ASSERT_EQ(portalTap({2, 2}), PortalTap::Added);
    // The painted value carries no portal bits, so the paint has to merge in the old ones;
    // otherwise the grid would no longer agree with the portal maps, which still hold this entry.
    board().EditPaintCell({0, 1}, GridFlag::GenerateTovo | GridFlag::Jelly);
    EXPECT_EQ(playing().GridData[0][1],
              GridFlag::GenerateTovo | GridFlag::Jelly | GridFlag::Portal | GridFlag::PortalStart);
}

TEST_F(EditTest, PortalTakesTwoTapsAndRefusesTheSameCellOrATakenEnd) {
    EXPECT_EQ(portalTap({0, 1}), PortalTap::FromChosen);
    EXPECT_EQ(portalTap({0, 1}), PortalTap::SameCell);
    EXPECT_EQ(placing.from, Position(0, 1)) << "the entry is kept; the exit is asked again";
    EXPECT_EQ(portalTap({2, 2}), PortalTap::Added);
    EXPECT_FALSE(placing.from.IsAvailable()) << "a new portal is started";
    EXPECT_EQ(placing.flag, Portal::kVisible);

    const Portal added{Position(0, 1), Position(2, 2), Portal::kVisible};
    // The same portal is filed twice: under its exit cell in PortalToMap and under its entry cell
    // in PortalFromMap.
    EXPECT_EQ(playing().PortalToMap->at(Position(2, 2).ToInt()), added);
    EXPECT_EQ(stage.PortalFromMap->at(Position(0, 1).ToInt()), added) << "the maps are shared";
    for (const StageData* record : {&playing(), static_cast<const StageData*>(&stage)}) {
        EXPECT_TRUE(record->CheckFlag(0, 1, GridFlag::Portal));
        EXPECT_TRUE(record->CheckFlag(0, 1, GridFlag::PortalStart));
        EXPECT_TRUE(record->CheckFlag(2, 2, GridFlag::Portal));
        EXPECT_TRUE(record->CheckFlag(2, 2, GridFlag::PortalEnd));
    }
    EXPECT_TRUE(board().GetCellMarks(0, 1)->portalMarker);

    // A second portal: an existing entry is refused at once, an existing exit at the second tap.
    EXPECT_EQ(portalTap({0, 1}), PortalTap::FromTaken);
    EXPECT_FALSE(placing.from.IsAvailable());
    EXPECT_EQ(portalTap({1, 1}), PortalTap::FromChosen);
    // Unlike a taken entry, which leaves nothing chosen, a taken exit keeps the chosen entry, so
    // only another exit has to be tapped.
    EXPECT_EQ(portalTap({2, 2}), PortalTap::ToTaken);
    EXPECT_EQ(placing.from, Position(1, 1));
    EXPECT_EQ(playing().PortalToMap->size(), 1u);
}

TEST_F(EditTest, ClearAllPortalsEmptiesBothMapsAndBothGrids) {
    portalTap({0, 1});
    portalTap({2, 2});
    board().ClearAllPortals();
    EXPECT_TRUE(stage.PortalToMap->empty());
    EXPECT_TRUE(stage.PortalFromMap->empty());
    constexpr GridFlags kPortalBits =
        GridFlag::Portal | GridFlag::PortalStart | GridFlag::PortalEnd;
    // The loop runs over 9 x 9 cells, well past the 3 x 3 layout, so portal bits left outside it
    // would be found too.
    for (int32_t x = 0; x < 9; ++x) {
        for (int32_t y = 0; y < 9; ++y) {
            EXPECT_FALSE(stage.CheckFlag(x, y, kPortalBits));
            EXPECT_FALSE(playing().CheckFlag(x, y, kPortalBits));
        }
    }
    EXPECT_FALSE(board().GetCellMarks(0, 1)->portalMarker);
}

TEST_F(EditTest, ColourAndSpecialNeedATovoAndAreKeptForTheSave) {
    paint(". . . / . - . / . . .");
    ASSERT_EQ(at(1, 1), nullptr);
    board().EditChangeColor({1, 1}, EColor_Nut1);
    board().EditChangeSpecial({1, 1}, ESpecial_Bomb);
    EXPECT_EQ(at(1, 1), nullptr);
    // A special refused for lack of a tovo must not be recorded either, or the saved stage would
    // name one for an empty cell.
    EXPECT_TRUE(stage.SpecialBlock->empty());

    board().EditChangeColor({0, 2}, EColor_Nut1);
    board().EditChangeColor({2, 2}, EColor_Nut2);
    EXPECT_EQ(board().State().m_nut1Count, 1);
    EXPECT_EQ(board().State().m_nut2Count, 1);
    board().EditChangeColor({0, 2}, EColor_Red);
    EXPECT_EQ(board().State().m_nut1Count, 0) << "recounted from the board";

    board().EditChangeSpecial({2, 1}, ESpecial_Bomb);
    EXPECT_EQ(at(2, 1)->special, ESpecial_Bomb);
    EXPECT_EQ(stage.SpecialBlock->at(Position(2, 1).ToInt()), ESpecial_Bomb);
    // SpecialBlock lists only cells that differ from normal: going back to ESpecial_Normal erases
    // the entry instead of storing it.
    board().EditChangeSpecial({2, 1}, ESpecial_Normal);
    EXPECT_TRUE(stage.SpecialBlock->empty());
}

TEST_F(EditTest, EatRemovesTheTovoAndTheBoardRefills) {
    board().ApplyEditTool({1, 2}, {.state = TEditState::Eat}, placing);
    // Right after the tool the tovo may already be gone or still be in its removal; both are
    // accepted.
    ASSERT_TRUE(at(1, 2) == nullptr || at(1, 2)->IsEating());
    ASSERT_TRUE(runUntilStill());
    EXPECT_NE(at(1, 2), nullptr);
    // One tovo went back to the pool and one came out for the refill, so nine are in use again.
    EXPECT_EQ(board().FreeTovoCount(), GameLogic::kPoolSize - 9);
}

TEST_F(EditTest, RevertGivesTheWorkingCopyItsOwnMapsAndRestartsItsCounters) {
    StageData fresh = StageData::CreateStageData();
    fresh.CopyStageData(stage);
    fresh.PortalToMap = std::make_shared<PortalMap>();
    fresh.Target = GameTarget::Collect;
    // Set to non-zero values on purpose: the zeros expected below can then only come from the
    // revert restarting the counters.
    fresh.CollectCount = {5, 6, 7};
    fresh.GridData[2][2] = GridFlag::NotGenerateTovo | GridFlag::Stone;
    board().RevertStage(std::move(fresh));
    EXPECT_EQ(playing().CollectCount, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_NE(playing().PortalToMap, stage.PortalToMap);
    EXPECT_EQ(cellLook({2, 2}).cover.image, "Stone");
    // Painting stone with the cell tool takes the tovo away, but a revert that turns the same cell
    // to stone leaves it standing.
    EXPECT_NE(at(2, 2), nullptr) << "the tovos on the board stay";
}

TEST_F(EditTest, NoToolLeavesTheCellAlone) {
    // The hash is taken before the call, so a change to the board that the empty result does not
    // reveal would still show.
    const uint64_t before = boardHash();
    EXPECT_EQ(board().ApplyEditTool({1, 1}, {}, placing), std::nullopt);
    EXPECT_EQ(boardHash(), before);
}

}  // namespace
}  // namespace tovos::testing
