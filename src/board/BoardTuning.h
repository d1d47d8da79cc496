#pragma once
// The board's tuning: the cell size, the fall, slide and swap speeds and the flow's waits. One
// value per board, filled from the configuration when the board is made; nothing here changes
// while a board plays.

#include <cstdint>

namespace tovos {

class TovosConfig;

struct BoardTuning {
    float BLOCKWIDTH = 65.0f;
    float BLOCKHEIGHT = 75.05553f;
    float gameAreaWidth = 65.0f * 9;                       // BLOCKWIDTH x columns
    float gameAreaHeight = 75.05553f * 9 + 75.05553f / 2;  // BLOCKHEIGHT x rows + half a row
    float DROP_ACC = 5.0f;
    float DROP_SPEED = 3.0f;
    float SLIDE_SPEED = 3.0f;
    int64_t MOVE_TIME = 250;     // milliseconds of the swap animation
    float EATBLOCK_TIME = 0.2f;  // seconds of a plain removal
    float CheckAvailableTimeInterval = 1.0f;
    float ShowHelpTimeInterval = 5.0f;
    float ShowNoPossibleExhangeTextTime = 1.0f;
    int64_t StepRewardInterval = 210;
    int64_t ZivuvArezaAnimTime = 1200;

    // The cell size from the configuration; the speeds and times only where the configuration
    // gives a value above 0, so a missing key keeps the board's own.
    static BoardTuning FromConfig(const TovosConfig& config);
    // The same for loose values (tools and tests without a configuration file).
    static BoardTuning Make(float blockWidth, float blockHeight, float dropAcc, float dropSpeed,
                            float slideSpeed, float eatTime, int32_t moveTime);
};

// Where the cells of a board are drawn: the cell size and the game area's origin, which each
// stage build places around the used cells. Logical units, y down.
struct BoardLayout {
    float BLOCKWIDTH = 65.0f;
    float BLOCKHEIGHT = 75.05553f;
    int32_t gameAreaX = 16;
    int32_t gameAreaY = 90;

    float GetXPosF(int32_t x) const {
        return static_cast<float>(gameAreaX) + static_cast<float>(x) * BLOCKWIDTH + BLOCKWIDTH / 2;
    }
    int32_t GetXPos(int32_t x) const { return static_cast<int32_t>(GetXPosF(x)); }
    float GetYPosF(int32_t x, int32_t y) const {
        return static_cast<float>(gameAreaY) + static_cast<float>(y) * BLOCKHEIGHT +
               static_cast<float>((x + 1) % 2) * BLOCKHEIGHT / 2 + BLOCKHEIGHT / 2;
    }
    int32_t GetYPos(int32_t x, int32_t y) const { return static_cast<int32_t>(GetYPosF(x, y)); }
};

}  // namespace tovos
