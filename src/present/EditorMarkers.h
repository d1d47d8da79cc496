#pragma once
// The stage editor's marks on the board, drawn each frame through the immediate-mode drawer
// while the editor is open or a cell info switch is on: "Birth" on birth cells, the portals'
// ends ("InviPortalStart", "InviPortalEnd"), and each cell's coordinates or obstacles as text.
// The marks live under the board's game area, so they draw above the tovos and move with the
// board.

#include "platform/scene/ObjectHandle.h"

namespace tovos {

namespace platform {
class Scene;
}

class GameLogic;
class GlobalVars;
class UIDrawer;

// Draws nothing unless the editor is open or ShowXYInfo / ShowFlagInfo is set.
void drawEditorMarkers(const GameLogic& board, const GlobalVars& vars, UIDrawer& drawer,
                       platform::Scene& scene, platform::ObjectHandle gameArea);

}  // namespace tovos
