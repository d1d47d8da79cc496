#pragma once
// The clip files ("clips/") of a JSON asset source, read on first use.

#include "platform/anim/Clip.h"
#include "platform/assets/AssetLibrary.h"

namespace tovos::platform {

using ClipLibrary = AssetLibrary<Clip>;

ClipLibrary makeClipLibrary(const JsonAssetSource& source);

}  // namespace tovos::platform
