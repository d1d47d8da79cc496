#pragma once
// The one door through which tests write a board's state, for states no short play reaches (a
// removal still running, a combo already counted, a goal nearly met). The game never writes the
// state from outside the board.

#include "board/GameLogic.h"

namespace tovos {

struct BoardTestAccess {
    static BoardState& state(GameLogic& board) { return board; }
};

}  // namespace tovos
