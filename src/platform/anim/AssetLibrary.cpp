/*
 * Builds the clip and particle libraries by joining a JSON asset source with the asset kind, the
 * matching reader function and a descriptive label.
 */
#include "platform/anim/AssetLibrary.h"

#include "platform/anim/ClipReader.h"
#include "platform/particles/ParticleReader.h"

namespace tovos::platform {

ClipLibrary makeClipLibrary(const JsonAssetSource& source) {
    return ClipLibrary(source, JsonAssetKind::Clips, &readClip, "clip");
}

ParticleLibrary makeParticleLibrary(const JsonAssetSource& source) {
    return ParticleLibrary(source, JsonAssetKind::Particles, &readParticleSettings,
                           "particle effect");
}

}  // namespace tovos::platform
