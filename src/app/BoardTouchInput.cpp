#include "app/BoardTouchInput.h"

#include "board/GameLogic.h"

namespace tovos {

BoardTouchInput::BoardTouchInput(platform::TouchGestures& gestures, BoardPresenter& inner)
    : m_gestures(gestures), m_inner(inner) {}

BoardTouchInput::~BoardTouchInput() {
    disconnect();
}

void BoardTouchInput::attach(GameLogic* board) {
    if (board != m_board) {
        disconnect();
        m_board = board;
    }
}

void BoardTouchInput::prepareStage(const GameLogic& board) {
    // Connected before the presenter prepares, as the board used to connect itself.
    if (&board == m_board) {
        connect();
    }
    m_inner.prepareStage(board);
}

void BoardTouchInput::releaseBoard() {
    disconnect();
    m_inner.releaseBoard();
}

void BoardTouchInput::connect() {
    if (m_board == nullptr || connected()) {
        return;
    }
    using platform::Gesture;
    using platform::GestureKind;
    GameLogic& board = *m_board;
    const auto point = [](const Gesture& g) {
        return GameLogic::TouchPoint{g.finger, g.position.x, g.position.y};
    };
    m_handlers.push_back(m_gestures.addHandler(
        GestureKind::Tap, [&board, point](const Gesture& g) { board.OnTap(point(g)); }));
    m_handlers.push_back(m_gestures.addHandler(
        GestureKind::Swipe, [&board, point](const Gesture& g) { board.OnTouchMove(point(g)); }));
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

}  // namespace tovos
