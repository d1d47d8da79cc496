#include "present/EditorMarkers.h"

#include <string>
#include <string_view>

#include "board/GameLogic.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Widget.h"
#include "progress/GlobalVars.h"
#include "stage/GridFlag.h"
#include "ui/UIDrawer.h"

namespace tovos {

namespace {

// Above the tovos, below the windows.
constexpr int kMarkerDepth = 5;
// Cell texts sit up and to the left of the cell's centre.
constexpr int32_t kTextOffset = 30;

// The obstacles of a cell as short names, in a fixed order.
std::string obstacleText(const StageData& stage, int32_t x, int32_t y) {
    struct Mark {
        GridFlags flag;
        std::string_view name;
    };
    static constexpr Mark kMarks[] = {
        {GridFlag::Cage, "Cage,"}, {GridFlag::Stone, "St,"},        {GridFlag::AnyIron, "Ir,"},
        {GridFlag::Jelly, "JL,"},  {GridFlag::JellyDouble, "JL2,"}, {GridFlag::Chocolate, "Cho,"},
    };
    std::string text;
    for (const Mark& mark : kMarks) {
        if (stage.CheckFlag(x, y, mark.flag)) {
            text += mark.name;
        }
    }
    return text;
}

}  // namespace

void drawEditorMarkers(const GameLogic& board, const GlobalVars& vars, UIDrawer& drawer,
                       platform::Scene& scene, platform::ObjectHandle gameArea) {
    if (!vars.ShowXYInfo && !vars.ShowFlagInfo && !vars.EditStageMode) {
        return;
    }
    // The drawer makes its widgets under the screen's top-left corner, below the board's panel;
    // under the game area their positions are the cells' own.
    const auto onBoard = [&](std::string_view key) {
        const UIDrawerData* drawn = drawer.find(key);
        if (drawn == nullptr) {
            return;
        }
        drawn->uiWidget->setDepth(kMarkerDepth);
        const platform::SceneObject* object = scene.get(drawn->transform);
        if (object != nullptr && object->parent() != gameArea) {
            scene.setParent(drawn->transform, gameArea);
        }
    };
    const auto sprite = [&](const std::string& key, int32_t x, int32_t y, std::string_view image) {
        drawer.DrawSprite(key, x, y, image);
        onBoard(key);
    };
    const auto text = [&](const std::string& key, int32_t x, int32_t y, std::string_view shown) {
        drawer.DrawText(key, x, y, shown);
        onBoard(key);
    };
    // Built as texts each frame, which only the editor pays for.
    const BoardState& state = board.State();
    const StageData& stage = state.PlayingStageData;
    for (int32_t x = state.BlockXStart; x <= state.BlockXEnd; ++x) {
        for (int32_t y = state.BlockYStart; y <= state.BlockYEnd; ++y) {
            const int32_t sx = board.GetXPos(x);
            const int32_t sy = board.GetYPos(x, y);
            const std::string key = std::to_string(Position(x, y).ToInt());
            if (vars.ShowXYInfo && board.GetBlock(x, y) != nullptr) {
                text("XYInfo" + key, sx - kTextOffset, sy - kTextOffset,
                     std::to_string(x) + ", " + std::to_string(y));
            }
            if (vars.ShowFlagInfo) {
                text("FlagInfo" + key, sx - kTextOffset, sy - kTextOffset,
                     obstacleText(stage, x, y));
            }
            if (vars.EditStageMode && state.m_cellMarks[x][y] &&
                stage.CheckFlag(x, y, GridFlag::Birth)) {
                sprite("Birth" + key, sx, sy, "Birth");
            }
        }
    }
    if (!vars.EditStageMode) {
        return;
    }
    for (const auto& [portalKey, portal] : *stage.PortalToMap) {
        // A map entry whose ends are off the grid has nothing to mark.
        if (!isInsideGrid(portal.from.x, portal.from.y) ||
            !isInsideGrid(portal.to.x, portal.to.y)) {
            continue;
        }
        const std::string id = std::to_string(portalKey);
        sprite("InviPortalStart" + id, board.GetXPos(portal.from.x),
               board.GetYPos(portal.from.x, portal.from.y), "InviPortalStart");
        sprite("InviPortalEnd" + id, board.GetXPos(portal.to.x),
               board.GetYPos(portal.to.x, portal.to.y), "InviPortalEnd");
    }
}

}  // namespace tovos
