// The sprite atlas index is build output read at start-up: any text must load or fail cleanly.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/widgets/AtlasIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto atlas = tovos::platform::AtlasIndex::parse("fuzz.json", text)) {
        for (const auto& page : atlas.value().pages()) {
            (void)atlas.value().find(page);
        }
    }
    return 0;
}
