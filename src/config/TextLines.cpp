/*
 * Drops one leading UTF-8 byte-order mark and returns other text unchanged.
 */
#include "config/TextLines.h"

#include "platform/assets/TextAssets.h"

namespace tovos {

std::string_view WithoutBom(std::string_view text) {
    if (text.starts_with(platform::kUtf8Bom)) {
        text.remove_prefix(platform::kUtf8Bom.size());
    }
    return text;
}

}  // namespace tovos
