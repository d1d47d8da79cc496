#pragma once
// BoardState: everything the board's rules read and write, as one plain value: the grid and the
// pool of tovo records it points into, the flow and its timers, the counters, the stage's working
// copy and the score. The board engine (GameLogic) owns the one live copy and is the only writer;
// everything else reads it through GameLogic::State().

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardRules.h"
#include "board/BoardTypes.h"
#include "board/TovoBlock.h"
#include "runtime/Timer.h"
#include "stage/BlockTypes.h"
#include "stage/MyRandom.h"
#include "stage/Position.h"
#include "stage/StageData.h"

namespace tovos {

// A cell whose processing (obstacle hit, end of a removal) waits for its start time.
struct DelayProceedGrid {
    int32_t x = 0;
    int32_t y = 0;
    float startTime = 0.0f;
    bool bProceeStoneAround = false;
    bool bProceeChocolateAround = false;
    TovoBlock* block = nullptr;
};

// The marks the board keeps on one existing cell.
struct CellMarks {
    bool hasProcessStoneAround = false;  // a cover here was hit by a neighbour's removal already
    bool portalMarker = false;           // the end of a visible portal
    bool fruitExitMarker = false;        // a fruit leaves the board here
    bool highlighted = false;            // the tutorial lights the cell's ground
};

struct BoardState {
    static constexpr int kPoolSize = 100;

    BoardState() = default;
    // The grid points into this state's own pool: a copy would point into the original.
    BoardState(const BoardState&) = delete;
    BoardState& operator=(const BoardState&) = delete;

    // -- model
    BlockGrid m_blocks{};  // [x][y]
    // A cell has marks from its stage's preparation to its teardown.
    std::array<std::array<std::optional<CellMarks>, kBlockCountY>, kBlockCountX> m_cellMarks{};
    // The line colour of every cell, LineColor(m_blocks[x][y]), kept as bytes so that the line
    // tests of a landing read no tovo records. It is kept, not taken: a line test may follow
    // any write within a pass (a blast eating a tovo at the end of its fall gives that tovo its
    // colour in the middle of the landings). It holds after every write because a cell's line
    // colour depends only on its tovo pointer and that tovo's colour, kind and state, and each
    // board code path that writes one of those sets the cell's byte right after: with
    // RefreshLineColor, with the colour it knows (none for an emptied cell or a falling tovo),
    // or with RefreshLineColors after rewriting the whole grid. GameLogic::StaleLineColorCell
    // checks it; debug builds, the scenario tests and `tovos-sim play --check` do so after
    // every pass.
    LineColors m_lineColors;
    StageData PlayingStageData;
    int32_t BlockXStart = 0;
    int32_t BlockXEnd = kBlockCountX - 1;
    int32_t BlockYStart = 0;
    int32_t BlockYEnd = kBlockCountY - 1;
    int32_t BlockAreaWidth = kBlockCountX;
    int32_t BlockAreaHeight = kBlockCountY;
    std::vector<TovoBlock*> m_tovoBlockFreeList;
    // Tovos being removed, and tovos whose fall has started and is not settled yet.
    BlockCounts m_counts;
    std::vector<Position> posContainer;

    // -- setup
    std::optional<MyRandom> m_random;
    int32_t m_nut1Count = 0;
    int32_t m_nut2Count = 0;
    int32_t m_nextPlus5Step = 0;
    int64_t m_gameStartTime = 0;
    float m_timeLeftAtEnd = 0.0f;  // seconds left on a timed stage when it was lost
    float m_lastShowIceTipTime = 0.0f;
    bool m_gettingExtraScore = false;
    std::array<Position, 3> m_saveHelpBlocks{};
    bool m_bAvailable = false;

    // -- swap
    // Empty slots have x = -1; nothing is touched or highlighted before the first touch.
    std::array<Position, 2> m_selectedPos{Position(-1, 0), Position(-1, 0)};
    Position touchBeginPos = Position::UnAvailablePos;
    Position touchBeginGrid = Position::UnAvailablePos;
    TDirection m_moveDirection = EDir_Up;
    Timer timerMoveBlock;
    bool m_changeBack = false;
    bool m_chocolateNeedGrow = false;

    // -- match
    std::array<std::array<int32_t, kBlockCountY>, kBlockCountX> m_scoreToShow{};
    int32_t m_comboCount = 0;
    int32_t m_refillRounds = 0;  // drop passes with new tovos in this cascade
    int32_t m_comboSoundCount = 0;
    float m_comboSoundPlayTime = 0.0f;

    // -- eat
    std::vector<DelayProceedGrid> m_delayProcessGrid;
    std::vector<Position> m_cageCheckList;

    // -- drop
    std::array<int32_t, kBlockCountX> m_slopeDropLock{};
    // Whether a tovo may be at the end of its fall (MovingEnd), so that the frame pass looks for
    // landings. True whenever one is: a fall reaches its end only in MoveDrawnFall, which sets
    // it, and it is cleared only by a scan that found no tovo at the end of its fall.
    bool m_fallMayHaveEnded = true;
    // The slope lock as it stood when this frame's drawn falls were moved, and whether they were.
    std::array<int32_t, kBlockCountX> m_slopeLockAfterFalls{};
    bool m_slopeLockAfterFallsNoted = false;
    float m_lastPlayDropSoundTime = 0.0f;
    float m_lastPlayDropNutSoundTime = 0.0f;

    // -- flow
    TGameFlow m_gameFlow = EGameState_UnStart;
    int64_t m_curStateStartTime = 0;
    TSpecialEffect m_curSpecialEffect = ENone;
    Position m_curSpecialEffectPos;
    int32_t m_effectStep = 0;
    int32_t m_effectStateDuration = 0;
    TBlockColor m_colorToBomb = EColor_None;
    float m_colorToBombLastTime = 0.0f;
    bool m_bReadyToStart = false;
    float m_readyToStartTime = 0.0f;
    float m_gameStartTimeReal = 0.0f;
    int64_t m_lastStepRewardTime = 0;
    int32_t m_stepRewardCount = 0;
    float m_lastHelpTime = 0.0f;
    bool m_bHurryAnimPlayed = false;

    // -- score
    int32_t m_progress = 0;
    int32_t m_stepCountWhenReachTarget = 0;
    std::array<Position, 3> CollectTargetUIPos{};

    // -- hint
    TDirection m_saveHelpBlockDir = EDir_Up;
    bool m_bHidingHelp = false;
    bool ResortFailed = false;
    float m_iceTipStartTime = 0.0f;
    int32_t m_curIceTipInterval = 0;
    uint32_t m_iceTipBuild = 0;  // the board build the running tip started in

    // -- items
    bool IsStopingChocoGrow = false;
    int32_t m_stoppingChocoGrowStepLeft = 0;
    bool IsStoppingTime = false;
    int32_t m_stoppingTimeStepLeft = 0;

    // -- tutorial
    bool m_bStopFTUE = false;  // no more tutorial for this stage

    // -- present
    // Counts board builds, so a delayed action of an earlier build can tell it is stale.
    uint32_t m_buildCount = 0;
    // The cell last tapped for the hammer, which UseItem takes when given none.
    Position m_hammerTarget = Position::UnAvailablePos;
    int64_t m_lastFrameMs = 0;  // game clock at the previous frame
    // Every tovo record, in use or free (free ones are parked off screen); m_blocks points here.
    std::array<TovoBlock, kPoolSize> m_tovoPool{};
};

}  // namespace tovos
