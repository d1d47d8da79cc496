/*
 * Turns a stage's grid into the list of outline corners to draw. shapeOf reduces the grid to
 * present and absent cells; outlineCorners then visits the six corners of each present cell and
 * picks a template by which of the two neighbours there is missing.
 */
#include "present/OutlineCorners.h"

namespace tovos {

BoardShape shapeOf(const StageData& stage) {
    BoardShape shape{};
    for (int32_t x = 0; x < GameLogic::BlockCountX; ++x) {
        for (int32_t y = 0; y < GameLogic::BlockCountY; ++y) {
            shape[x][y] = stage.GridData[x][y] != 0;
        }
    }
    return shape;
}

std::vector<GridAngle> outlineCorners(const BoardShape& shape) {
    // A neighbour may lie off the grid, so the range test must come first to guard the index.
    const auto exists = [&](Position p) {
        return GameLogic::CheckPosAvailable(p) && shape[p.x][p.y];
    };
    // A cell already gone through made the corners it shares with the later ones.
    const auto before = [](Position p, Position here) {
        return p.x < here.x || (p.x == here.x && p.y < here.y);
    };
    std::vector<GridAngle> corners;
    for (int32_t x = 0; x < GameLogic::BlockCountX; ++x) {
        for (int32_t y = 0; y < GameLogic::BlockCountY; ++y) {
            if (!shape[x][y]) {
                continue;
            }
            const Position here(x, y);
            for (int32_t d = 0; d < 6; ++d) {
                const Position c = GameLogic::GoTo(here, d, 1);
                const Position b = GameLogic::GoTo(here, (d + 1) % 6, 1);
                const bool hasC = exists(c);
                const bool hasB = exists(b);
                // With (3,4) and (3,5) both present, their shared corners are made at (3,4) and
                // skipped at (3,5). This relies on the loops running by x, then y.
                if ((hasC && before(c, here)) || (hasB && before(b, here))) {
                    continue;
                }
                if (!hasC && !hasB) {
                    corners.push_back({"Angle", here, d});
                } else if (!hasC) {
                    corners.push_back({"Angle2", here, d});
                } else if (!hasB) {
                    corners.push_back({"Angle3", here, d});
                }
            }
        }
    }
    return corners;
}

}  // namespace tovos
