#pragma once
// The particle files ("particles/") of a JSON asset source, read on first use.

#include "platform/assets/AssetLibrary.h"
#include "platform/particles/ParticleSettings.h"

namespace tovos::platform {

using ParticleLibrary = AssetLibrary<ParticleSettings>;

ParticleLibrary makeParticleLibrary(const JsonAssetSource& source);

}  // namespace tovos::platform
