/*
 * Builds one clip library and one particle library from the assets, registers the platform, UI and
 * application component readers, and returns the libraries.
 */
#include "app/GameComponents.h"

#include <utility>

#include "app/AudioListComponent.h"
#include "platform/components/PlatformComponents.h"
#include "ui/UiComponents.h"

namespace tovos {

GameComponentLibraries registerGameComponents(platform::ComponentRegistry& registry,
                                              const platform::JsonAssetSource& assets,
                                              RealTimeSource realTime) {
    GameComponentLibraries libraries{
        std::make_shared<platform::ClipLibrary>(platform::makeClipLibrary(assets)),
        std::make_shared<platform::ParticleLibrary>(platform::makeParticleLibrary(assets))};
    platform::registerPlatformComponents(registry, libraries.clips, libraries.particles);
    // The UI readers share the clip library given to the platform's, so both work on the same
    // instance.
    registerUiComponents(registry, std::move(realTime), libraries.clips);
    registerAppComponents(registry);
    return libraries;
}

}  // namespace tovos
