#pragma once
// The one door through which tests write a board's state, for states no short play reaches (a
// removal still running, a combo already counted, a goal nearly met). The game never writes the
// state from outside the board.

#include "board/GameLogic.h"

namespace tovos {

struct BoardTestAccess {
    static BoardState& state(GameLogic& board) { return board; }
    // After a test wrote a cell's tovo, or that tovo's colour, kind or state, through the door:
    // the board keeps each cell's line colour and takes it again only here.
    static void refreshCell(GameLogic& board, Position p) { board.RefreshLineColor(p); }
};

}  // namespace tovos
