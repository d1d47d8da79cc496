// The player's swipes: touch handlers, the cell under a finger, the swipe direction, the swap of
// two tovos with its animation offsets, and the decision whether a swap stands.
//
//   touch       OnTouchBegin, OnTouchMove, OnTouchEnd, OnTap, GetBlockByTouch, CellTouchPoint,
//               SwipeDirection
//   swap        MoveSelected, MoveBlockPair, ExchangeBlock, ProcessMoveBlock
//   outcome     ProcessExchange, ChangeBackSelected

#include <cmath>
#include <utility>

#include "board/GameLogic.h"
#include "stage/GridFlag.h"

namespace tovos {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// A swipe starts a swap once it is this many cell widths long.
constexpr float kSwipeStartShare = 0.6f;
// Start value for the squared distance in GetBlockByTouch; a cell centre 1000 or more units from
// the touch cannot be chosen.
constexpr int32_t kNoBestDistance = 999999;

}  // namespace

// ---------------------------------------------------------------- touch

Position GameLogic::TouchToLogical(const TouchPoint& gesture) const {
    // Both axes are scaled by the ratio of the heights, and y is flipped so that it grows upwards.
    // With logical height 1000 and screen height 2000, a touch at (500, 1500) becomes (250, 250).
    // The products are taken in 64 bits, before the division, so they neither overflow nor lose
    // the fraction early.
    const auto height = static_cast<int64_t>(m_logicalHeight);
    const auto screenHeight = static_cast<int64_t>(m_screenPixelHeight);
    // A height below one pixel truncates to zero; returning here avoids a division by zero.
    if (screenHeight <= 0) {
        return Position::UnAvailablePos;
    }
    const auto px = static_cast<int64_t>(std::trunc(gesture.x));
    const auto flippedY = static_cast<int64_t>(std::trunc(m_screenPixelHeight - gesture.y));
    return Position(static_cast<int32_t>(height * px / screenHeight),
                    static_cast<int32_t>(height * flippedY / screenHeight));
}

// Finds the cell in two steps: a rough column and row from the block size, then the nearest cell
// centre among the candidates around them. The result is UnAvailablePos when the touch is outside
// the game area or no candidate is an available cell.
Position GameLogic::GetBlockByTouch(float xPos, float yPos) const {
    const Position touch = TouchToLogical(TouchPoint{0, xPos, yPos});
    if (!touch.IsAvailable()) {
        return Position::UnAvailablePos;
    }
    const int32_t ux = touch.x;
    const int32_t uy = touch.y;
    if (ux < m_layout.gameAreaX || uy < m_layout.gameAreaY ||
        static_cast<float>(ux) > m_layout.gameAreaX + m_tuning.gameAreaWidth ||
        static_cast<float>(uy) > m_layout.gameAreaY + m_tuning.gameAreaHeight) {
        return Position::UnAvailablePos;
    }
    const auto column =
        static_cast<int32_t>(static_cast<float>(ux - m_layout.gameAreaX) / m_tuning.BLOCKWIDTH);
    // Even columns are offset by half a block. With BLOCKHEIGHT 80, a touch 100 units above
    // gameAreaY leaves 60 in an even column, so row 0, and 100 in an odd one, so row 1. A small
    // negative value truncates to row 0 and stays in play.
    const float top = static_cast<float>(uy - m_layout.gameAreaY) -
                      (column % 2 == 0 ? m_tuning.BLOCKHEIGHT / 2 : 0);
    const auto row = static_cast<int32_t>(top / m_tuning.BLOCKHEIGHT);
    if (row < 0 || row >= BlockCountY) {
        return Position::UnAvailablePos;
    }

    // Six candidates are tried: three columns by two rows. The comparison is strict, so on equal
    // distances the earlier one wins, meaning the lower x and then the lower y.
    Position best = Position::UnAvailablePos;
    int32_t bestDistance = kNoBestDistance;
    for (int32_t x = column - 1; x <= column + 1; ++x) {
        for (int32_t y = row - 1; y <= row; ++y) {
            if (!CheckPosAvailable(Position(x, y))) {
                continue;
            }
            const int32_t dx = GetXPos(x) - ux;
            const int32_t dy = GetYPos(x, y) - uy;
            const int32_t distance = dx * dx + dy * dy;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = Position(x, y);
            }
        }
    }
    return best;
}

// The inverse of TouchToLogical for a cell's centre: with scale 2 and screen height 2000, a centre
// at (250, 250) gives the touch (500, 1500). Without a logical height there is no scale, and a
// default TouchPoint is returned.
GameLogic::TouchPoint GameLogic::CellTouchPoint(Position cell) const {
    if (m_logicalHeight <= 0.0f) {
        return {};
    }
    const float scale = m_screenPixelHeight / m_logicalHeight;
    return {0, static_cast<float>(GetXPos(cell.x)) * scale,
            m_screenPixelHeight - static_cast<float>(GetYPos(cell.x, cell.y)) * scale};
}

// Cuts the circle into six sectors of 60 degrees and numbers them as TDirection values, so the
// enum's order matters here. The angle is measured with y negated: a level drag to the right has
// angle 0 and gives (0 + 8) % 6 = 2, while a drag straight up has angle -90 and gives (1 + 8) % 6
// = 3. The added 7 and 8 keep the operand of % positive.
TDirection GameLogic::SwipeDirection(Position from, Position to) {
    const float angle =
        std::atan2(static_cast<float>(from.y - to.y), static_cast<float>(to.x - from.x)) *
        kDegreesPerRadian;
    const auto degrees = static_cast<int32_t>(angle);
    const int32_t direction = angle > 0 ? (7 - degrees / 60) % 6 : (-degrees / 60 + 8) % 6;
    return static_cast<TDirection>(direction);
}

// The hook is optional; while it is unset, no item counts as in use.
bool GameLogic::IsItemInUse() const {
    const BoosterHooks& booster = m_touchHooks.booster;
    return booster.usingItem && booster.usingItem() != PurchasedItem::None;
}

// The hook can refuse a cell during the tutorial state alone; in other states, or with no hook
// set, the move is allowed.
bool GameLogic::TutorialAllowsMoveFrom(Position cell) const {
    const TutorialHooks& tutorial = m_touchHooks.tutorial;
    return m_gameFlow != EGameState_FTUE || !tutorial.checkMoveFrom || tutorial.checkMoveFrom(cell);
}

bool GameLogic::IsSelectableCell(Position p) const {
    if (!CheckPosAvailable(p)) {
        return false;
    }
    const TovoBlock* block = GetBlock(p);
    return block != nullptr && block->SelectAble();
}

// Records where a possible swipe starts: the finger's point in touchBeginPos, its cell in
// touchBeginGrid and m_selectedPos[0]. OnTouchMove builds the swap from these.
void GameLogic::OnTouchBegin(const TouchPoint& gesture) {
    if (!IsMoveAble() || gesture.finger != 0 || IsItemInUse()) {
        return;
    }
    // Cleared before the checks below, so that a touch refused by them leaves no start point and
    // OnTouchMove cannot swap an older selection.
    touchBeginPos.MakeItUnAvailable();
    const Position cell = GetBlockByTouch(gesture.x, gesture.y);
    if (!cell.IsAvailable()) {
        // A touch off the board ends the old selection, so no later swipe can swap it.
        ClearSelected();
        return;
    }
    const bool tutorial = m_gameFlow == EGameState_FTUE;
    if (!TutorialAllowsMoveFrom(cell)) {
        return;
    }
    if (!IsSelectableCell(cell)) {
        ClearSelected();
        return;
    }
    // The finger's own point is kept, not the cell centre, because the swipe's length and
    // direction are measured from it.
    touchBeginPos = TouchToLogical(gesture);
    touchBeginGrid = cell;
    if (!tutorial) {
        SetHighLight(true, cell, false, true);
    }
    m_selectedPos[0] = cell;
    m_selectedPos[1].x = -1;
}

// Runs for each movement of the finger and does nothing until the drag is long enough; then it
// picks the neighbour in the drag's direction and swaps at once, without waiting for the finger to
// lift.
void GameLogic::OnTouchMove(const TouchPoint& gesture) {
    if (!IsMoveAble() || gesture.finger != 0 || IsItemInUse()) {
        return;
    }
    const Position cell = GetBlockByTouch(gesture.x, gesture.y);
    if (!cell.IsAvailable()) {
        // Leaving the board drops the first cell. Outside the tutorial, the next selectable cell
        // the finger enters becomes a new start with its own start point. touchBeginGrid is kept,
        // so the highlight can still be removed from the cell where it was set.
        m_selectedPos[0].MakeItUnAvailable();
        return;
    }
    const bool tutorial = m_gameFlow == EGameState_FTUE;
    const Position point = TouchToLogical(gesture);
    if (m_selectedPos[0].x == -1) {
        if (tutorial || !IsSelectableCell(cell)) {
            return;
        }
        m_selectedPos[0] = cell;
        touchBeginPos = point;
    }
    // Only a tovo that is still at rest in the first cell can be swapped; the cell may have
    // been left by the swipe or emptied since the touch started.
    if (!IsSelectableCell(m_selectedPos[0]) || !touchBeginPos.IsAvailable()) {
        return;
    }

    const float dx = static_cast<float>(point.x - touchBeginPos.x);
    const float dy = static_cast<float>(point.y - touchBeginPos.y);
    // With BLOCKWIDTH 100 the limit is 60 units: a drag of (30, 40) is 50 long and waits, one of
    // (48, 64) is 80 long and swaps.
    if (std::sqrt(dx * dx + dy * dy) < m_tuning.BLOCKWIDTH * kSwipeStartShare) {
        return;
    }
    // The target comes from the direction of the drag, not from the cell under the finger, so a
    // long swipe still swaps with the direct neighbour.
    const Position target = GoTo(m_selectedPos[0], SwipeDirection(touchBeginPos, point), 1);
    if (!IsSelectableCell(target)) {
        return;
    }
    if (tutorial) {
        const TutorialHooks& hooks = m_touchHooks.tutorial;
        // A refused target leaves the selection and start point as they are, so the player can go
        // on dragging towards another cell.
        if (hooks.checkMoveTo && !hooks.checkMoveTo(target)) {
            return;
        }
        if (hooks.hideHighlight) {
            hooks.hideHighlight();
        }
    }
    m_selectedPos[1] = target;
    // Once this cell is cleared, OnTouchEnd finds no highlight left to remove and returns early.
    if (touchBeginGrid.IsAvailable()) {
        SetHighLight(false, touchBeginGrid, false, true);
        touchBeginGrid.MakeItUnAvailable();
    }
    MoveSelected();
    // Called after MoveSelected, so the two tovos have already changed cells when the tutorial
    // step ends.
    if (tutorial && m_touchHooks.tutorial.endStep) {
        m_touchHooks.tutorial.endStep();
    }
}

void GameLogic::OnTouchEnd(const TouchPoint& gesture) {
    if (m_bReadyToStart) {
        // The start sweep is over and play waits: the player's touch starts it at once.
        m_bReadyToStart = false;
        StartGame();
        return;
    }
    // touchBeginGrid is unavailable when the touch already led to a swap, or when no cell was
    // taken at its start.
    if (gesture.finger != 0 || IsItemInUse() || !touchBeginGrid.IsAvailable()) {
        return;
    }
    if (m_gameFlow != EGameState_FTUE) {
        SetHighLight(false, touchBeginGrid, false, true);
    }
    touchBeginGrid.MakeItUnAvailable();
}

// Offers a tap to its possible uses in order: finishing the step rewards, choosing the hammer's
// target, then the editor hook. The first one that takes the tap ends the method.
void GameLogic::OnTap(const TouchPoint& gesture) {
    if (m_options.tapFinishesRewards && FinishStepRewards()) {
        return;
    }
    if (!IsMoveAble() || m_gameFlow == EGameState_FTUE || gesture.finger != 0) {
        return;
    }
    const Position cell = GetBlockByTouch(gesture.x, gesture.y);
    if (!cell.IsAvailable() || !CellExists(cell.x, cell.y)) {
        return;
    }
    const BoosterHooks& booster = m_touchHooks.booster;
    if (booster.usingItem && booster.usingItem() == PurchasedItem::ItemInGame_Hammer) {
        const TovoBlock* block = GetBlock(cell);
        // The colour test relies on the enum order from EColor_Purple to EColor_Cyan; a tovo
        // outside that range or not at rest is no target. The tap is used up either way and does
        // not reach the editor hook.
        if (block != nullptr && block->color >= EColor_Purple && block->color <= EColor_Cyan &&
            block->SelectAble()) {
            m_hammerTarget = cell;
            if (booster.setHammerTarget) {
                booster.setHammerTarget(cell);
            }
        }
        return;
    }
    if (m_touchHooks.editorTap) {
        m_touchHooks.editorTap(cell, gesture);
    }
}

// ---------------------------------------------------------------- swap

void GameLogic::MoveSelected() {
    m_chocolateNeedGrow = true;
    ClearHelpPoint();
    m_lastShowIceTipTime = Now();
    MoveBlockPair(m_selectedPos[0], m_selectedPos[1]);
}

// The records change cells immediately and the slide is drawn afterwards through their offsets,
// while timerMoveBlock runs. ProcessExchange later judges the board as it stands after this
// exchange.
void GameLogic::MoveBlockPair(Position position1, Position position2) {
    ExchangeBlock(position1, position2);
    timerMoveBlock.Play();
    const int32_t direction = DirectionBetween(position1, position2);
    // A negative result from DirectionBetween has no enum value, so EDir_Up takes its place.
    m_moveDirection = direction >= 0 ? static_cast<TDirection>(direction) : EDir_Up;
}

// Swaps the pointers in the grid, so state and drawing offsets travel with the tovos. Both cells
// have a new occupant afterwards, which is why the line colour is refreshed for both.
void GameLogic::ExchangeBlock(Position position1, Position position2) {
    std::swap(m_blocks[position1.x][position1.y], m_blocks[position2.x][position2.y]);
    RefreshLineColor(position1);
    RefreshLineColor(position2);
}

// Sets mirrored drawing offsets for the two tovos in proportion to moveTime: 0 leaves them on
// their cells, MOVE_TIME draws each on the other's cell. With MOVE_TIME 200, BLOCKWIDTH 100 and
// moveTime 50, a step one column to the right gives x_move 25 and, for the other tovo, -25.
void GameLogic::ProcessMoveBlock(Position from, Position to, int64_t moveTime) {
    if (from.x == -1 || to.x == -1 || !CheckPosAvailable(from) || !CheckPosAvailable(to)) {
        return;
    }
    TovoBlock* moving = GetBlock(from);
    TovoBlock* other = GetBlock(to);
    if (moving == nullptr || other == nullptr) {
        return;
    }
    const auto time = static_cast<float>(moveTime);
    const auto total = static_cast<float>(m_tuning.MOVE_TIME);
    const auto xMove = static_cast<int32_t>(static_cast<float>(to.x - from.x) * time *
                                            m_tuning.BLOCKWIDTH / total);
    int32_t yMove = 0;
    if (from.x == to.x) {
        yMove = static_cast<int32_t>(static_cast<float>(to.y - from.y) * time *
                                     m_tuning.BLOCKHEIGHT / total);
    } else if (from.y == to.y) {
        // Odd columns sit half a row higher than the even columns beside them.
        const float halfRow = m_tuning.BLOCKHEIGHT / 2 * time / total;
        // Neighbouring columns are half a row apart, so the sign depends on the column left: with
        // BLOCKHEIGHT 80, a full move from column 3 to 4 shifts y by 40 and one from 4 to 3 by
        // -40.
        yMove = static_cast<int32_t>(from.x % 2 == 1 ? halfRow : -halfRow);
    } else {
        // A neighbour with both another column and another row index is also just half a row away,
        // hence the division by 2.
        yMove = static_cast<int32_t>(static_cast<float>(to.y - from.y) * time *
                                     m_tuning.BLOCKHEIGHT / 2 / total);
    }
    moving->x_move = xMove;
    moving->y_move = yMove;
    other->x_move = -xMove;
    other->y_move = -yMove;
}

// ---------------------------------------------------------------- outcome

void GameLogic::ChangeBackSelected() {
    PlaySoundNextFrame(Audio_MoveFailed);
    ExchangeBlock(m_selectedPos[0], m_selectedPos[1]);
    timerMoveBlock.Play();
    // The full offset draws both tovos where they stood just before they were exchanged back, so
    // the return slide starts without a jump.
    ProcessMoveBlock(m_selectedPos[0], m_selectedPos[1], m_tuning.MOVE_TIME);
    m_changeBack = true;
}

// Judges the swap already made in the grid: a pair of specials fires, a line is eaten, and
// anything else is swapped back.
void GameLogic::ProcessExchange() {
    const Position p0 = m_selectedPos[0];
    const Position p1 = m_selectedPos[1];
    if (!CheckPosAvailable(p0) || !CheckPosAvailable(p1) || GetBlock(p0) == nullptr ||
        GetBlock(p1) == nullptr) {
        ClearSelected();
        return;
    }
    // T0 came from cell [1]; T1 is the tovo the player dragged.
    const TovoBlock& t0 = *GetBlock(p0);
    const TovoBlock& t1 = *GetBlock(p1);
    if (PairsSpecials(t0, t1)) {
        FireSpecialPair(p0, p1);
    } else {
        // Both results are stored before they are tested; joining the calls with || would skip the
        // second cell's line whenever the first had one.
        const bool line0 = EatLine(p0);
        const bool line1 = EatLine(p1);
        if (!line0 && !line1) {
            ChangeBackSelected();
            return;
        }
        // The swap itself may have put a fruit on an exit cell, so both swapped cells are checked
        // here.
        if (PlayingStageData.Target == GameTarget::BringFruitDown) {
            for (const Position cell : {p0, p1}) {
                const TovoBlock* block = GetBlock(cell);
                if (block != nullptr && isFruitColor(block->color) &&
                    PlayingStageData.CheckFlag(cell.x, cell.y, GridFlag::FruitExit)) {
                    EatFruit(cell.x, cell.y);
                }
            }
        }
        if (m_counts.EatingBlockCount == 0 && !m_cageCheckList.empty()) {
            CheckCageAgain();
        }
    }

    // A step is spent just for a swap that stands; the failed swap returned above. The notice
    // below is sent after the subtraction and so carries the new number.
    --PlayingStageData.StepLimit;
    if (m_nextPlus5Step > 0) {
        --m_nextPlus5Step;
    }
    Notify(BoardNotice::ShowMoves, PlayingStageData.StepLimit);
    ClearSelected();
    ProcessTempBlocks();
}

}  // namespace tovos
