// Geometry of the hex board: neighbours, adjacency, cell centres, the used area and placement.

#include <cmath>
#include <cstdlib>

#include "board/GameLogic.h"

namespace tovos {

// Directions run 0 to 5 around a cell, so the opposite one is three further on, wrapped: 4 gives 7
// % 6 = 1. A -1 from DirectionBetween would turn into 2, which looks valid, so it has to be tested
// for first.
TDirection GameLogic::GetOtherDirection(TDirection dir) {
    return static_cast<TDirection>((dir + 3) % 6);
}

// Columns are staggered, so beside the cells at distance one there is one diagonal on each side
// whose row depends on the parity of position1.x. From (1,4) the cells (0,3) and (2,3) are linked;
// from (2,3) the test finds (1,4) again through the even case. A cell is not linked to itself.
bool GameLogic::CheckTwoPosLinked(Position position1, Position position2) {
    const int32_t dx = std::abs(position2.x - position1.x);
    const int32_t dy = position2.y - position1.y;
    if (dx + std::abs(dy) == 1) {
        return true;
    }
    if (position1.x % 2 == 1 && dy == -1 && dx == 1) {
        return true;
    }
    return position1.x % 2 == 0 && dy == 1 && dx == 1;
}

// Tries a single GoTo step in each direction and gives -1 when none of them lands on the target.
int32_t GameLogic::DirectionBetween(Position from, Position to) {
    for (int32_t dir = 0; dir < 6; ++dir) {
        if (GoTo(from, dir, 1) == to) {
            return dir;
        }
    }
    return -1;
}

bool GameLogic::CellExists(int32_t x, int32_t y) const {
    return PlayingStageData.isCellOnBoard(x, y);
}

void GameLogic::SetScreen(float logicalWidth, float logicalHeight, float screenPixelHeight) {
    m_logicalWidth = logicalWidth;
    m_logicalHeight = logicalHeight;
    m_screenPixelHeight = screenPixelHeight;
    // Cell marks exist from a stage's preparation to its teardown.
    for (const auto& column : m_cellMarks) {
        for (const auto& cell : column) {
            if (cell) {
                // One marked cell proves a stage is prepared, so the layout is worked out once and
                // the scan ends. Without marks only the sizes are stored, and InitRes uses them
                // later.
                ComputeUsedArea(m_loadedStage, ScansWholeGrid());
                return;
            }
        }
    }
}

void GameLogic::ComputeUsedArea(const StageData& stage, bool wholeGrid) {
    // Starts beyond the grid and ends before it let the first used cell set all four bounds; an
    // end still at -1 means no cell was found.
    BlockXStart = 999;
    BlockYStart = 999;
    BlockXEnd = -1;
    BlockYEnd = -1;
    for (int32_t x = 0; x < BlockCountX; ++x) {
        for (int32_t y = 0; y < BlockCountY; ++y) {
            if (stage.GridData[x][y] == 0) {
                continue;
            }
            BlockXStart = std::min(BlockXStart, x);
            BlockXEnd = std::max(BlockXEnd, x);
            BlockYStart = std::min(BlockYStart, y);
            BlockYEnd = std::max(BlockYEnd, y);
        }
    }
    if (BlockXEnd < 0) {
        // A stage without cells: keep scans empty-safe over the whole grid.
        BlockXStart = 0;
        BlockYStart = 0;
        BlockXEnd = BlockCountX - 1;
        BlockYEnd = BlockCountY - 1;
    }
    BlockAreaWidth = BlockXEnd - BlockXStart + 1;
    BlockAreaHeight = BlockYEnd - BlockYStart + 1;

    // Centres the used columns, then shifts left by the unused ones before them. With a width of
    // 480, BLOCKWIDTH 50 and columns 2 to 7, this is 90 - 100 = -10, which puts column 2 at 90.
    m_layout.gameAreaX = static_cast<int32_t>(
        (m_logicalWidth - static_cast<float>(BlockAreaWidth) * m_tuning.BLOCKWIDTH) * 0.5f -
        m_tuning.BLOCKWIDTH * static_cast<float>(BlockXStart));
    m_layout.gameAreaY =
        static_cast<int32_t>(
            (m_logicalHeight - static_cast<float>(BlockAreaHeight) * m_tuning.BLOCKHEIGHT) * 0.5f -
            m_tuning.BLOCKHEIGHT * static_cast<float>(BlockYStart) - m_tuning.BLOCKHEIGHT * 0.5f) -
        2;

    // Widening waits until the layout is done: the picture stays centred on the used cells while
    // scans cover the whole grid.
    if (wholeGrid) {
        BlockXStart = 0;
        BlockYStart = 0;
        BlockXEnd = BlockCountX - 1;
        BlockYEnd = BlockCountY - 1;
        BlockAreaWidth = BlockCountX;
        BlockAreaHeight = BlockCountY;
    }
}

void GameLogic::ChangeColor(Position pos, TBlockColor color) {
    TovoBlock* block = GetBlock(pos);
    if (block == nullptr) {
        return;
    }
    block->color = color;
    block->RefreshBlockSprite(PlayingStageData.GridData[pos.x][pos.y], CurStageData());
    // Line tests read m_lineColors, not the tovo, so a colour change without this would leave them
    // matching the old colour.
    RefreshLineColor(pos);
}

void GameLogic::PaintCell(Position pos, TBlockColor color, TSpecialBlock special) {
    if (!CheckPosAvailable(pos)) {
        return;
    }
    // Bound by reference so that a tovo taken from the pool lands in the grid itself, where
    // ChangeColor looks it up.
    TovoBlock*& block = m_blocks[pos.x][pos.y];
    if (block == nullptr) {
        block = GetFreeTovoBlock(EColor_None);
        if (block == nullptr) {
            return;  // the pool is empty (logged)
        }
    }
    // Set before ChangeColor, whose refresh of the line colour depends on the special: a colour
    // clearer takes part in no line.
    block->special = special;
    ChangeColor(pos, color);
}

void GameLogic::RecountFruit() {
    m_nut1Count = 0;
    m_nut2Count = 0;
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            if (const TovoBlock* b = m_blocks[x][y]) {
                m_nut1Count += b->color == EColor_Nut1 ? 1 : 0;
                m_nut2Count += b->color == EColor_Nut2 ? 1 : 0;
            }
        }
    }
}

}  // namespace tovos
