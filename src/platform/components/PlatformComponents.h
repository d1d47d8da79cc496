#pragma once
// Every component reader of the platform layer in one call: widgets, tweens, animation clips and
// particle systems, as the game's scene and UI assets use them.

#include <memory>

#include "platform/anim/ClipLibrary.h"
#include "platform/particles/ParticleLibrary.h"

namespace tovos::platform {

class ComponentRegistry;

// The registry keeps both libraries alive for as long as it reads assets.
void registerPlatformComponents(ComponentRegistry& registry, std::shared_ptr<ClipLibrary> clips,
                                std::shared_ptr<ParticleLibrary> effects);

}  // namespace tovos::platform
