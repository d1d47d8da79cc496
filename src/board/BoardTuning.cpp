/*
 * Turns block sizes and motion settings, given directly or read from the config, into one tuning
 * value, with the play area's size worked out from the block size.
 */
#include "board/BoardTuning.h"

#include "config/TovosConfig.h"

namespace tovos {

namespace {
constexpr int32_t kColumns = 9;
constexpr int32_t kRows = 9;
}  // namespace

BoardTuning BoardTuning::Make(float blockWidth, float blockHeight, float dropAcc, float dropSpeed,
                              float slideSpeed, float eatTime, int32_t moveTime) {
    BoardTuning tuning;
    tuning.BLOCKWIDTH = blockWidth;
    tuning.BLOCKHEIGHT = blockHeight;
    tuning.gameAreaWidth = blockWidth * kColumns;
    // Neighbouring columns are staggered by half a row, so the area needs that extra half: a block
    // height of 80 gives 40 + 720 = 760.
    tuning.gameAreaHeight = blockHeight * 0.5f + blockHeight * kRows;
    // Zero or a negative value here and below keeps what the tuning started with; the block sizes
    // above are taken unchecked.
    if (dropAcc > 0) {
        tuning.DROP_ACC = dropAcc;
    }
    if (dropSpeed > 0) {
        tuning.DROP_SPEED = dropSpeed;
    }
    if (slideSpeed > 0) {
        tuning.SLIDE_SPEED = slideSpeed;
    }
    if (eatTime > 0) {
        tuning.EATBLOCK_TIME = eatTime;
    }
    if (moveTime > 0) {
        tuning.MOVE_TIME = moveTime;
    }
    return tuning;
}

BoardTuning BoardTuning::FromConfig(const TovosConfig& config) {
    return Make(config.BLOCKWIDTH, config.BLOCKHEIGHT, config.DropAcc, config.DropSpeed,
                config.SlideSpeed, config.EatTime, config.MoveTime);
}

}  // namespace tovos
