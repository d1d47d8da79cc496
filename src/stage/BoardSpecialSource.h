#pragma once
// What the live board tells the level writer: the special kind of the tovo in each cell.

#include <cstdint>

#include "stage/BlockTypes.h"

namespace tovos {

class BoardSpecialSource {
  public:
    virtual ~BoardSpecialSource() = default;
    // The special kind of the tovo at (x, y) of the 9 x 9 grid; ESpecial_Normal where the cell
    // holds no tovo.
    virtual TSpecialBlock specialAt(int32_t x, int32_t y) const = 0;
};

}  // namespace tovos
