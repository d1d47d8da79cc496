#pragma once
// The board's touch input. While a stage is prepared (from the board's preparing to its release,
// as its events tell) it hands the touch gestures to the board: touch start, swipe, touch end
// and tap. The board itself knows no gesture service. Its host hands it the board's events
// before the presenters that show them.
//
// With click to swap on (for mouse players) a tap the board has no use for picks tovos: a tap on
// a tovo selects it (the presenter rings it); a tap on a neighbour of the selected tovo swaps the
// two as a swipe toward it would; a tap on the selected tovo again, or on no tovo, clears the
// selection; a tap on any other tovo selects that one instead, as desktop match-three games do.
// While a booster or the stage editor takes taps, taps select nothing.

#include <string_view>
#include <vector>

#include "app/BoardPresenter.h"
#include "platform/input/TouchGestures.h"

namespace tovos {

class GameLogic;

class BoardTouchInput final : public BoardPresenter {
  public:
    // Both must outlive this input; `rings` is told which tovo a click selected.
    BoardTouchInput(platform::TouchGestures& gestures, BoardPresenter& rings);
    ~BoardTouchInput() override;
    BoardTouchInput(const BoardTouchInput&) = delete;
    BoardTouchInput& operator=(const BoardTouchInput&) = delete;

    // The board the touches go to, once it is made (null: none, and the gestures are let go).
    // Detach before the board goes.
    void attach(GameLogic* board);
    bool connected() const { return !m_handlers.empty(); }

    // Off clears the selection.
    void setClickToSwap(bool on);
    bool clickToSwap() const { return m_clickToSwap; }
    // The tovo a click selected, or UnAvailablePos.
    Position clickSelection() const { return m_clickSelection; }

    // The board's stage preparing connects the gestures, its release lets them go; each drawing
    // pass ends a selection the board no longer allows.
    void prepareStage(const GameLogic& board) override;
    void drawBoard(const GameLogic& board) override;
    void releaseBoard() override;

  private:
    void connect();
    void disconnect();
    void onTap(const platform::Gesture& gesture);
    void onSwipe(const platform::Gesture& gesture);
    bool selectable(Position cell) const;
    void select(Position cell);
    // The selected tovo and its neighbour swap through the board's own touch handlers, so every
    // rule of a swipe holds (the tutorial's move among them).
    void swapSelectedWith(Position neighbour);

    platform::TouchGestures& m_gestures;
    BoardPresenter& m_rings;
    GameLogic* m_board = nullptr;
    std::vector<platform::GestureHandlerId> m_handlers;
    bool m_clickToSwap = false;
    Position m_clickSelection = Position::UnAvailablePos;
};

}  // namespace tovos
