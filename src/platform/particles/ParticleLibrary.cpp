/*
 * Builds the library of particle effects, with readParticleSettings as the function that turns
 * JSON into settings.
 */
#include "platform/particles/ParticleLibrary.h"

#include "platform/particles/ParticleReader.h"

namespace tovos::platform {

ParticleLibrary makeParticleLibrary(const JsonAssetSource& source) {
    return ParticleLibrary(source, JsonAssetKind::Particles, &readParticleSettings,
                           "particle effect");
}

}  // namespace tovos::platform
