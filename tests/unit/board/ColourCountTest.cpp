// A stage record can reach the board without the level reader (the editor, a tool): a colour
// count below one still builds, with every tovo colour 1 and no division by zero.
#include <gtest/gtest.h>

#include <memory>

#include "board/GameLogic.h"
#include "runtime/Timer.h"
#include "stage/GridFlag.h"
#include "stage/StageData.h"

namespace tovos {
namespace {

TEST(ColourCountTest, BelowOneEveryTovoIsColourOne) {
    for (const int32_t colours : {0, -1, -2}) {
        SCOPED_TRACE(colours);
        Timer::reset();
        // Two cells, one above the other: no line of three can form.
        StageData stage = StageData::CreateStageData();
        stage.StepLimit = 5;
        stage.ColorCount = colours;
        stage.Seed = 3;
        stage.GridData[4][4] = GridFlag::GenerateTovo | GridFlag::Birth;
        stage.GridData[4][5] = GridFlag::GenerateTovo;
        float gameSpeed = 1.0f;
        GameLogicServices services{stage, gameSpeed};
        services.drawn = false;
        Result<std::unique_ptr<GameLogic>> created = GameLogic::Create(services);
        ASSERT_TRUE(created.ok());
        GameLogic& board = *created.value();
        ASSERT_TRUE(board.Init(BoardOptions{}, -1).ok());
        ASSERT_NE(board.GetBlock(Position(4, 4)), nullptr);
        EXPECT_EQ(board.GetBlock(Position(4, 4))->color, EColor_Purple);
        EXPECT_EQ(board.GetBlock(Position(4, 5))->color, EColor_Purple);
        EXPECT_EQ(board.GetNextColor(EColor_Purple), EColor_Purple);
        board.ClearGame();
    }
    Timer::reset();
}

}  // namespace
}  // namespace tovos
