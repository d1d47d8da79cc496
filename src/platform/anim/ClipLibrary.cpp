/*
 * Builds the clip library by joining a JSON asset source with readClip().
 */
#include "platform/anim/ClipLibrary.h"

#include "platform/anim/ClipReader.h"

namespace tovos::platform {

ClipLibrary makeClipLibrary(const JsonAssetSource& source) {
    return ClipLibrary(source, JsonAssetKind::Clips, &readClip, "clip");
}

}  // namespace tovos::platform
