// Clip files come from the asset folder: any text must load or fail cleanly, and a loaded clip
// must sample without faults.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/anim/ClipReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto clip = tovos::platform::readClipText(text, "fuzz.json");
    if (clip.ok()) {
        tovos::platform::ClipPose pose;
        const auto& c = clip.value();
        for (float t : {0.0f, c.length() * 0.37f, c.length(), c.length() * 2.5f}) {
            for (size_t i = 0; i < c.tracks().size(); ++i) {
                c.sampleTrack(i, c.localTime(t), pose);
            }
        }
    }
    return 0;
}
