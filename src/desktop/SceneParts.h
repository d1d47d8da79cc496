#pragma once
// Small helpers the desktop's showcase scenes (the gallery, the ui art sheet) build with.

#include <string>
#include <string_view>

#include "platform/host/HostServices.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

namespace tovos::desktop {

// The UI's logical size for a screen: 960 units high on screens wider than 2:3, 640 units wide
// on narrower ones.
platform::Vec2 uiSize(platform::ScreenSize screen);

// A new object under the parent at a local position.
platform::ObjectHandle place(platform::Scene& scene, const char* name,
                             platform::ObjectHandle parent, platform::Vec2 at);

platform::Sprite& addSprite(platform::Scene& scene, platform::ObjectHandle object,
                            std::string_view sprite, platform::Vec2 size, platform::Color color,
                            int depth);

platform::Label& addLabel(platform::Scene& scene, platform::ObjectHandle object, std::string text,
                          int fontSize, platform::Vec2 size,
                          platform::TextAlignment alignment = platform::TextAlignment::Center);

}  // namespace tovos::desktop
