#pragma once
// Registers the readers of the toolkit's components for UI assets and scene files:
// "Sprite", "Label", "Button", "Toggle", "Panel", "TextInput", "UIRoot", "UICamera",
// "BoxCollider", "SpringMover", "ScreenAnchor".

#include "platform/scene/ComponentRegistry.h"

namespace tovos::platform {

void registerWidgetComponents(ComponentRegistry& registry);

}  // namespace tovos::platform
