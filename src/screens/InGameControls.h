#pragma once
// What the in-game windows share: the board, placing a control along x, label colours, the
// icon of a collection target and the jelly counts a stage started with.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/Math.h"
#include "stage/BlockTypes.h"
#include "ui/UIWindow.h"

namespace tovos {

class GameLogic;
class StageData;

namespace screen {

// The board engine; null before the first stage.
GameLogic* board();

// Moves the named control (or "Parent/Child") to local x, keeping y and z; a missing control
// is skipped.
void setLocalX(const UIWindow& window, std::string_view name, float x);
// The named control's x (0 when missing).
float localX(const UIWindow& window, std::string_view name);
// The named control's horizontal scale (1 when missing).
float localScaleX(const UIWindow& window, std::string_view name);
void setLabelColor(const UIWindow& window, std::string_view name, platform::Color color);
// Sets the named filled sprite's fill; a missing sprite is skipped.
void setFill(const UIWindow& window, std::string_view name, float fill);

// The board sprite of a collection target: "Item" + colour for a plain tovo, "TimeAdded" +
// colour for a plus tovo, "Line" + colour + "_3"/"_1"/"_2" for the line clearers of axes 0, 1
// and 2, "Bomb" + colour, "Rainbow" for a colour clearer.
std::string collectIconName(TBlockColor color, TSpecialBlock special);

// Jelly still to clear counted in layers: single-jelly cells plus twice the double-jelly cells.
int32_t jellyLayers(const StageData& stage);

inline constexpr platform::Color kTextBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr platform::Color kTextGreen{0.0f, 1.0f, 0.0f, 1.0f};

}  // namespace screen
}  // namespace tovos
