#pragma once
// Windows by name, as the application frame uses them: every call is safe on a window that does
// not exist (yet), and "open" means shown or showing, not already on its way out.

#include <optional>
#include <string_view>

#include "platform/input/PointerEvent.h"

#include "ui/UIWindow.h"

namespace tovos::frame {

// The registered window of that name, or null.
UIWindow* findWindow(std::string_view name);
// Shown or showing: a window playing its hide effect is not open any more.
bool isOpen(std::string_view name);
bool exists(std::string_view name);
void showWindow(std::string_view name, WindowEffectFinished finished = nullptr);
void hideWindow(std::string_view name, WindowEffectFinished finished = nullptr);

// The centre of the active control of that name in a shown window, as the window system finds
// controls, in host pixels (origin bottom-left): where a tap on it lands. None when no shown
// window has an active control of that name.
std::optional<platform::PixelPoint> controlTapPoint(std::string_view name);

}  // namespace tovos::frame
