#pragma once
// The simulator's dump: the board's state as one line of JSON.
//
//   {"flow", "effect", "score", "stepLimit", "timeRemain", "combo", "nut", "nutOnBoard",
//    "collect", "stones", "chocolates", "jelly", "doubleJelly", "hint", "hintDir", "stars",
//    "resortFailed", "cells": [{"x", "y", "flags", "color", "special", "state"}, ...]}
//
// "nut" and "collect" are what has been brought down and collected so far; they are 0 on stages
// whose target is something else. "cells" lists every cell whose grid value is not 0, columns
// ascending and rows ascending within a column; an empty cell has color, special and state -1.

#include <cstdint>
#include <string>
#include <string_view>

#include "board/BoardTypes.h"

namespace tovos {
class GameLogic;
}

namespace tovos::sim {

// The enumerator names ("EGameState_Playing", "EStartEffect"); "?" outside the enumeration.
std::string_view flowName(TGameFlow flow);
std::string_view effectName(TSpecialEffect effect);

// The dump of the board as one JSON line, without a newline. `stars` is reported as given.
std::string dumpBoard(const GameLogic& board, int32_t stars);

}  // namespace tovos::sim
