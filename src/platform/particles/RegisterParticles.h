#pragma once
// UI assets carry particle systems as components:
//   {"type": "ParticleSystem", "effect": "EatSparks", "depth": 4, "autoPlay": false}
// "effect" names a particle file, found through the library; a missing or malformed one fails
// the asset's load.

#include <memory>

#include "platform/particles/ParticleLibrary.h"

namespace tovos::platform {

class ComponentRegistry;

// The registry keeps the library alive for as long as it reads assets.
void registerParticleComponents(ComponentRegistry& registry,
                                std::shared_ptr<ParticleLibrary> effects);

}  // namespace tovos::platform
