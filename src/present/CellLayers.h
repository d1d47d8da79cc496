#pragma once
// The images each cell of the board is drawn with: its ground tile, its cover (stone, iron,
// chocolate, cage) and the jelly tip, worked out from the board's state at each drawing pass.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "board/GameLogic.h"

namespace tovos {

// One image layer of a cell as it is to be drawn.
struct CellLayer {
    std::string image;
    bool shown = false;
    int depth = 0;
    float alpha = 1.0f;
};

struct CellLook {
    CellLayer ground;  // "Grid0".."Grid2", "Jelly", "JellyDouble"; "_f" added while lit
    CellLayer cover;   // the last cover the cell showed, hidden once it is gone
    CellLayer tip;     // "JellySpark" or "JellyDoubleSpark" on jelly; no image elsewhere
};

// What CellLayers keeps of one cell. (At namespace scope: a nested struct with member
// initializers cannot be made by std::optional::emplace inside its class with clang 14.)
struct CellLayersCell {
    CellLook look;
    bool grown = false;  // its cover grew in play
};

class CellLayers {
  public:
    // Forgets every cell: a new stage, or the board's teardown.
    void clear();
    // Chocolate spread onto the cell in play: drawn over the covers the stage was built with.
    void chocolateGrew(Position cell);
    // Brings every cell's look up to date with the board's state.
    void update(const GameLogic& board);
    // The cell's look after the last update; nullptr for a cell without marks on the board.
    const CellLook* at(Position cell) const;

  private:
    void updateCell(const GameLogic& board, int32_t x, int32_t y, float tipClock);

    std::array<std::array<std::optional<CellLayersCell>, GameLogic::BlockCountY>,
               GameLogic::BlockCountX>
        m_cells{};
    std::optional<uint32_t> m_build;  // the board build the cells were last updated for
};

}  // namespace tovos
