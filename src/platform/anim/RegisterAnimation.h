#pragma once
// UI assets carry animation players as components:
//   {"type": "AnimationPlayer", "clips": ["DropDown", "Help"], "autoPlay": "Help"}
// or, to play clip files under other names, "clips": {"ShowAnim": "WindowPopIn"}. Each clip
// file is found through the library; a missing or malformed one fails the asset's load.

#include <memory>

#include "platform/anim/ClipLibrary.h"

namespace tovos::platform {

class ComponentRegistry;

// The registry keeps the library alive for as long as it reads assets.
void registerAnimationComponents(ComponentRegistry& registry, std::shared_ptr<ClipLibrary> clips);

}  // namespace tovos::platform
