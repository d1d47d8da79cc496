/*
 * Checks a single tovo record: being eaten, being reset, choosing its sprite and refreshing itself
 * from the grid flags and stage goals. Eating reads the shared Timer and updates the BlockCounts
 * passed in, so the tests set the clock first and look at the counters as well as the record.
 */
#include <gtest/gtest.h>

#include "board/TovoBlock.h"
#include "runtime/Timer.h"
#include "stage/StageData.h"

namespace tovos {
namespace {

class TovoBlockTest : public ::testing::Test {
  protected:
    // Timer is shared between tests, so it is reset before being moved to 10 seconds. A start time
    // away from zero shows that Eat adds its delay to the current time: 0.2 becomes 10.2.
    void SetUp() override {
        Timer::reset();
        Timer::advance(10.0);
    }
    BlockCounts counts;
};

TEST_F(TovoBlockTest, EatenTwiceKeepsTheEarlierStartAndCountsOnce) {
    TovoBlock block;
    block.Eat(0.5f, counts);
    // An earlier start replaces the pending one, 10.5 becoming 10.2, but the later 10.9 below does
    // not. The counter rises only on the first call.
    block.Eat(0.2f, counts);
    block.Eat(0.9f, counts);
    EXPECT_TRUE(block.IsEating());
    EXPECT_FLOAT_EQ(block.m_eatStartTime, 10.2f);
    EXPECT_EQ(counts.EatingBlockCount, 1);
}

TEST_F(TovoBlockTest, EatingALandedTovoSettlesItsFall) {
    TovoBlock block;
    block.CurState = BlockState::MovingEnd;
    // The state was set by hand, so the matching count must be too; Eat takes the tovo off the
    // falling count as it adds it to the eating one.
    counts.DropingBlockCount = 1;
    block.EatEffectPlayed = true;
    block.Eat(0.0f, counts);
    EXPECT_EQ(counts.DropingBlockCount, 0);
    EXPECT_EQ(counts.EatingBlockCount, 1);
    EXPECT_FALSE(block.EatEffectPlayed);
}

TEST_F(TovoBlockTest, ResetKeepsColourAndCollectIndex) {
    TovoBlock block;
    block.color = EColor_Red;
    block.CollectIndex = 2;
    block.special = ESpecial_Bomb;
    block.CurState = BlockState::Eating;
    block.x_move = 7;
    block.y_move = -30;
    block.Hidden = true;
    block.Reset();
    EXPECT_EQ(block.color, EColor_Red);
    EXPECT_EQ(block.CollectIndex, 2);
    EXPECT_EQ(block.special, ESpecial_Normal);
    EXPECT_EQ(block.CurState, BlockState::Normal);
    EXPECT_EQ(block.x_move, 0);
    EXPECT_EQ(block.y_move, 0);
    EXPECT_FALSE(block.Hidden);
}

TEST_F(TovoBlockTest, SpriteNamesByKindAndColour) {
    struct Case {
        TSpecialBlock special;
        TBlockColor color;
        const char* sprite;
    };
    // The digit after the kind is the colour, red being 5. The line suffix is not the direction
    // number: directions 0, 1 and 2 give 3, 1 and 2. If either the kind or the colour is out of
    // range, the whole name falls back to "Item0".
    const Case cases[] = {{ESpecial_Normal, EColor_Blue, "Item3"},
                          {ESpecial_NormalPlus6, EColor_Red, "TimeAdded5"},
                          {ESpecial_EatLineDir0, EColor_Red, "Line5_3"},
                          {ESpecial_EatLineDir1, EColor_Red, "Line5_1"},
                          {ESpecial_EatLineDir2, EColor_Purple, "Line1_2"},
                          {ESpecial_Bomb, EColor_Cyan, "Bomb7"},
                          {ESpecial_EatAColor, EColor_Green, "Rainbow"},
                          {ESpecial_Normal, EColor_Nut2, "Item9"},
                          // out of range: the plain look
                          {static_cast<TSpecialBlock>(40), EColor_Red, "Item0"},
                          {ESpecial_Bomb, static_cast<TBlockColor>(-3), "Item0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(TovoBlock::BodySprite(c.special, c.color), c.sprite);
        EXPECT_EQ(TovoBlock::GlowSprite(c.special, c.color), std::string(c.sprite) + "Additive");
    }
}

TEST_F(TovoBlockTest, CageLocksOnRefresh) {
    StageData stage;
    TovoBlock block;
    block.color = EColor_Blue;
    block.RefreshBlockSprite(GridFlag::GenerateTovo | GridFlag::Cage, stage);
    EXPECT_EQ(block.CurState, BlockState::Locked);
}

TEST_F(TovoBlockTest, CollectIndexIsTheFirstMatchingGoal) {
    StageData stage;
    // A goal with a count of 0 is passed over even when its colour fits, and goal 1 wants red, so
    // a blue tovo reaches goal 2.
    stage.CollectCount = {0, 4, 2};
    stage.CollectColors = {EColor_Blue, EColor_Red, EColor_Blue};
    stage.CollectSpecial = {ESpecial_Normal, ESpecial_Normal, ESpecial_Normal};

    TovoBlock block;
    block.color = EColor_Blue;
    block.RefreshBlockSprite(GridFlag::GenerateTovo, stage);
    EXPECT_EQ(block.CollectIndex, 2) << "goal 0 wants none, so the blue tovo counts for goal 2";

    block.special = ESpecial_Bomb;
    block.RefreshBlockSprite(GridFlag::GenerateTovo, stage);
    // Each refresh works the index out again, so the earlier 2 does not linger once nothing
    // matches.
    EXPECT_EQ(block.CollectIndex, -1);

    stage.CollectSpecial[0] = ESpecial_EatAColor;
    stage.CollectCount[0] = 1;
    block.special = ESpecial_EatAColor;
    block.color = EColor_Green;
    block.RefreshBlockSprite(GridFlag::GenerateTovo, stage);
    EXPECT_EQ(block.CollectIndex, 0) << "a colour clearer goal ignores the colour";
}

}  // namespace
}  // namespace tovos
