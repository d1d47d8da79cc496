/*
 * Exercises StageData in memory, without level files: bit tests on cells, jelly counts,
 * construction values and copying. A record has its own plain values and its own grid, but reaches
 * its four maps through pointers, and CopyStageData passes those pointers on. After a copy, a
 * change to a map made through either record is therefore seen by both, as the last case shows in
 * both directions.
 */
#include <gtest/gtest.h>

#include "stage/StageData.h"

namespace tovos {
namespace {

TEST(StageDataTest, FlagOperationsTestAnyOfTheGivenBits) {
    StageData data = StageData::CreateStageData();
    EXPECT_FALSE(data.isCellOnBoard(2, 3));
    data.AddFlag(2, 3, GridFlag::GenerateTovo | GridFlag::Cage);
    EXPECT_TRUE(data.isCellOnBoard(2, 3));
    EXPECT_TRUE(data.CheckFlag(2, 3, GridFlag::Cage));
    // One matching bit is enough; Stone is not set here. Code that needs two bits together has to
    // ask twice.
    EXPECT_TRUE(data.CheckFlag(2, 3, GridFlag::Stone | GridFlag::Cage));
    EXPECT_FALSE(data.CheckFlag(2, 3, GridFlag::Stone));
    EXPECT_FALSE(data.CheckFlag(3, 2, GridFlag::Cage));  // [x][y], not [y][x]
    // Clearing a bit that is not set does nothing, and the bits not named stay.
    data.ClearFlag(2, 3, GridFlag::Cage | GridFlag::Jelly);
    EXPECT_EQ(data.GridData[2][3], GridFlag::GenerateTovo);
    // Indices run from 0 to 8. Coordinates outside them are answered with false, so callers may
    // probe a neighbour beyond the edge.
    EXPECT_FALSE(data.isCellOnBoard(9, 0));
    EXPECT_FALSE(data.isCellOnBoard(0, -1));
}

TEST(StageDataTest, JellyCountsSeparateSingleAndDouble) {
    StageData data = StageData::CreateStageData();
    data.AddFlag(0, 0, GridFlag::Jelly);
    data.AddFlag(8, 8, GridFlag::Jelly);
    // A double jelly counts as one cell in the total, not as two layers: 2 + 1 = 3. The plain cell
    // below adds nothing.
    data.AddFlag(4, 2, GridFlag::JellyDouble);
    data.AddFlag(5, 5, GridFlag::GenerateTovo);
    EXPECT_EQ(data.GetSingleJellyCount(), 2);
    EXPECT_EQ(data.GetDoubleJellyCount(), 1);
    EXPECT_EQ(data.GetJellyCount(), 3);
}

TEST(StageDataTest, ConstructionValues) {
    const StageData data;
    EXPECT_EQ(data.ColorCount, 7);
    EXPECT_EQ(data.Nut1Count, 3);
    EXPECT_EQ(data.NutStep, 10);
    EXPECT_EQ(data.PlusStepMin, 5);
    EXPECT_EQ(data.PlusStepMax, 10);
    // The maps exist from construction, empty but not null, so they can be dereferenced before a
    // stage is loaded.
    ASSERT_TRUE(data.PortalToMap && data.PortalFromMap && data.SpecialBlock && data.FTUEMap);
    EXPECT_TRUE(data.PortalToMap->empty());
}

TEST(StageDataTest, WorkingCopyCopiesValuesAndSharesMaps) {
    StageData loaded = StageData::CreateStageData();
    loaded.Target = GameTarget::Collect;
    loaded.StepLimit = 20;
    loaded.Seed = 31;
    loaded.StarScore = {100, 200, 300};
    loaded.CollectCount = {5, 0, 0};
    loaded.CollectColors = {EColor_Red, EColor_None, EColor_None};
    loaded.StoneCount = 2;
    loaded.AddFlag(1, 1, GridFlag::Jelly);

    StageData playing;
    // From here on playing points at the maps of loaded and no longer at those it was built with.
    playing.CopyStageData(loaded);
    EXPECT_EQ(playing.Target, GameTarget::Collect);
    EXPECT_EQ(playing.Seed, 31);
    EXPECT_EQ(playing.StarScore, loaded.StarScore);
    EXPECT_EQ(playing.CollectColors[0], EColor_Red);
    EXPECT_EQ(playing.StoneCount, 2);
    EXPECT_EQ(playing.GridData, loaded.GridData);

    // Play changes the copy's values and grid, not the loaded record's.
    playing.StepLimit = 19;
    playing.ClearFlag(1, 1, GridFlag::Jelly);
    EXPECT_EQ(loaded.StepLimit, 20);
    EXPECT_TRUE(loaded.CheckFlag(1, 1, GridFlag::Jelly));

    // A portal placed on the working copy shows in the loaded record.
    Portal portal{{0, 0}, {8, 8}, Portal::kVisible};
    (*playing.PortalToMap)[portal.to.ToInt()] = portal;
    (*playing.PortalFromMap)[portal.from.ToInt()] = portal;
    // PortalToMap is keyed by the exit, (8, 8) as 88, and PortalFromMap by the entry, (0, 0) as 0,
    // so both must be filled for each portal.
    EXPECT_EQ(loaded.PortalToMap->at(88), portal);
    EXPECT_EQ(loaded.PortalFromMap->at(0), portal);

    // Refilling the loaded record's maps in place changes what the copy sees.
    loaded.SpecialBlock->clear();
    (*loaded.SpecialBlock)[10] = ESpecial_Bomb;
    (*loaded.FTUEMap)[0].push_back(FTUEData{});
    EXPECT_EQ(playing.SpecialBlock->at(10), ESpecial_Bomb);
    EXPECT_EQ(playing.FTUEMap->size(), 1u);
}

}  // namespace
}  // namespace tovos
