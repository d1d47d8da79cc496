/*
 * Feeds touch gestures to the attached board and, with click to swap on, keeps a click selection
 * beside them. Attaching a board only stores it: prepareStage for that same board registers the
 * gesture handlers, and releaseBoard, attaching another board or destruction removes them. Tap and
 * swipe reach the board first and the selection logic second. Selection changes go through select,
 * which passes them on to the presenter, and a swap by clicks is replayed to the board as touch
 * begin, move and end.
 */
#include "app/BoardTouchInput.h"

#include "board/GameLogic.h"

namespace tovos {

BoardTouchInput::BoardTouchInput(platform::TouchGestures& gestures, BoardPresenter& rings)
    : m_gestures(gestures), m_rings(rings) {}

BoardTouchInput::~BoardTouchInput() {
    disconnect();
}

void BoardTouchInput::attach(GameLogic* board) {
    if (board != m_board) {
        // The handlers hold a reference to the board they were made for, so they go before the
        // pointer changes. Clearing the selection as well keeps the rule that a selected cell
        // implies a non-null m_board, on which drawBoard and swapSelectedWith rely.
        disconnect();
        select(Position::UnAvailablePos);
        m_board = board;
    }
}

void BoardTouchInput::setClickToSwap(bool on) {
    m_clickToSwap = on;
    if (!on) {
        select(Position::UnAvailablePos);
    }
}

void BoardTouchInput::prepareStage(const GameLogic& board) {
    if (&board == m_board) {
        connect();
    }
}

void BoardTouchInput::drawBoard(const GameLogic& /*board*/) {
    // The selected tovo may have been hammered, or a booster taken up, since the click.
    if (m_clickSelection.IsAvailable() &&
        (m_board->TapsTakenElsewhere() || !selectable(m_clickSelection))) {
        select(Position::UnAvailablePos);
    }
}

void BoardTouchInput::releaseBoard() {
    disconnect();
    select(Position::UnAvailablePos);
}

void BoardTouchInput::connect() {
    // A second prepareStage with no release in between must not register again, or the board would
    // get each gesture twice.
    if (m_board == nullptr || connected()) {
        return;
    }
    using platform::Gesture;
    using platform::GestureKind;
    GameLogic& board = *m_board;
    const auto point = [](const Gesture& g) {
        return GameLogic::TouchPoint{g.finger, g.position.x, g.position.y};
    };
    m_handlers.push_back(
        m_gestures.addHandler(GestureKind::Tap, [this, &board, point](const Gesture& g) {
            board.OnTap(point(g));
            onTap(g);
        }));
    m_handlers.push_back(
        m_gestures.addHandler(GestureKind::Swipe, [this, &board, point](const Gesture& g) {
            // The board goes first, so that onSwipe can tell from the swap timer whether this very
            // move started a swap.
            board.OnTouchMove(point(g));
            onSwipe(g);
        }));
    m_handlers.push_back(
        m_gestures.addHandler(GestureKind::TouchStart,
                              [&board, point](const Gesture& g) { board.OnTouchBegin(point(g)); }));
    m_handlers.push_back(m_gestures.addHandler(
        GestureKind::TouchEnd, [&board, point](const Gesture& g) { board.OnTouchEnd(point(g)); }));
}

void BoardTouchInput::disconnect() {
    for (const platform::GestureHandlerId& id : m_handlers) {
        m_gestures.removeHandler(id);
    }
    m_handlers.clear();
}

bool BoardTouchInput::selectable(Position cell) const {
    // The checks run from cheap to specific: the block is fetched only for a position that passed
    // all three.
    if (!cell.IsAvailable() || !GameLogic::CheckPosAvailable(cell) ||
        !m_board->CellExists(cell.x, cell.y)) {
        return false;
    }
    const TovoBlock* block = m_board->GetBlock(cell);
    return block != nullptr && block->SelectAble();
}

void BoardTouchInput::select(Position cell) {
    if (cell == m_clickSelection) {
        return;
    }
    m_clickSelection = cell;
    m_rings.markSelection(cell);
}

void BoardTouchInput::onTap(const platform::Gesture& gesture) {
    if (!m_clickToSwap || m_board == nullptr || gesture.finger != 0) {
        return;
    }
    GameLogic& board = *m_board;
    if (m_board->TapsTakenElsewhere()) {
        select(Position::UnAvailablePos);
        return;
    }
    if (!board.IsMoveAble()) {
        return;  // a click while tovos fall is lost, as a swipe would be
    }
    const Position cell = board.GetBlockByTouch(gesture.position.x, gesture.position.y);
    if (!selectable(cell) || cell == m_clickSelection) {
        select(Position::UnAvailablePos);
        return;
    }
    // A negative direction means the cells are not neighbours; the tap then falls through and may
    // select the new cell instead.
    if (m_clickSelection.IsAvailable() &&
        GameLogic::DirectionBetween(m_clickSelection, cell) >= 0) {
        swapSelectedWith(cell);
        return;
    }
    // In a tutorial only the tovo its move starts from can be picked.
    if (!board.TutorialAllowsMoveFrom(cell)) {
        select(Position::UnAvailablePos);
        return;
    }
    select(cell);
}

void BoardTouchInput::onSwipe(const platform::Gesture& gesture) {
    // A swipe that started a swap ends the click's selection; the small moves a mouse makes
    // during a click start none.
    if (gesture.finger == 0 && m_board != nullptr && m_clickSelection.IsAvailable() &&
        m_board->State().timerMoveBlock.GetState() == ERunning) {
        select(Position::UnAvailablePos);
    }
}

void BoardTouchInput::swapSelectedWith(Position neighbour) {
    GameLogic& board = *m_board;
    // Taken before select overwrites m_clickSelection with UnAvailablePos.
    const GameLogic::TouchPoint from = board.CellTouchPoint(m_clickSelection);
    select(Position::UnAvailablePos);
    board.OnTouchBegin(from);
    board.OnTouchMove(board.CellTouchPoint(neighbour));
    board.OnTouchEnd(from);
}

}  // namespace tovos
