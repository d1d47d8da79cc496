#pragma once
// Every component reader the game's scene and UI assets use — the platform's, the window
// system's and the application's own — registered in one call, for the launcher and for tests
// and tools that build the game's scene.

#include <memory>

#include "platform/anim/ClipLibrary.h"
#include "platform/particles/ParticleLibrary.h"
#include "ui/RealTime.h"

namespace tovos {

namespace platform {
class ComponentRegistry;
class JsonAssetSource;
}  // namespace platform

// The clip and particle libraries the readers find their files in.
struct GameComponentLibraries {
    std::shared_ptr<platform::ClipLibrary> clips;
    std::shared_ptr<platform::ParticleLibrary> particles;
};

// `assets` must outlive the registry; the registry keeps the libraries alive.
GameComponentLibraries registerGameComponents(platform::ComponentRegistry& registry,
                                              const platform::JsonAssetSource& assets,
                                              RealTimeSource realTime);

}  // namespace tovos
