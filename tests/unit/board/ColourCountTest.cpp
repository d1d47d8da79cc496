// A stage record can reach the board without the level reader (the editor, a tool): a colour
// count below one still builds, with every tovo colour 1 and no division by zero.
#include <gtest/gtest.h>

#include <memory>

#include "board/BoardPresenter.h"
#include "board/GameLogic.h"
#include "platform/settings/MemorySettings.h"
#include "progress/GlobalVars.h"
#include "progress/WallClock.h"
#include "runtime/Timer.h"

namespace tovos {
namespace {

TEST(ColourCountTest, BelowOneEveryTovoIsColourOne) {
    for (const int32_t colours : {0, -1, -2}) {
        SCOPED_TRACE(colours);
        Timer::reset();
        platform::MemorySettings settings;
        ManualWallClock clock;
        GlobalVars vars(settings, clock);
        NullPresenter presenter;
        float gameSpeed = 1.0f;
        Result<std::unique_ptr<GameLogic>> created =
            GameLogic::Create(GameLogicServices{vars, presenter, gameSpeed});
        ASSERT_TRUE(created.ok());
        GameLogic& board = *created.value();

        // Two cells, one above the other: no line of three can form.
        vars.CurStageData = StageData::CreateStageData();
        vars.CurStageData.StepLimit = 5;
        vars.CurStageData.ColorCount = colours;
        vars.CurStageData.Seed = 3;
        vars.CurStageData.GridData[4][4] = GridFlag::GenerateTovo | GridFlag::Birth;
        vars.CurStageData.GridData[4][5] = GridFlag::GenerateTovo;
        ASSERT_TRUE(board.Init(-1).ok());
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
