// The story table readers on arbitrary text. Every table they accept must hold only the two
// trigger positions, and no group without lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "stage/DialogFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma expression drops the log sink once, on the first input, and yields true just to
    // initialise the static.
    static const bool quiet = (tovos::setLogSink(nullptr), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto events = tovos::readDialogEventText("DialogEvent", text); events.ok()) {
        for (const auto& [key, event] : events.value()) {
            // The position is held twice, in the map key and in the event, and the two must agree.
            const bool known = key.second == tovos::DialogTriggerPos::StageStart ||
                               key.second == tovos::DialogTriggerPos::StageEnd;
            if (!known || event.triggerPos != key.second) {
                __builtin_trap();
            }
        }
    }
    // Runs on the same text whether or not the event reader accepted it.
    if (auto groups = tovos::readDialogText("Dialog", text); groups.ok()) {
        for (const auto& [group, lines] : groups.value()) {
            for (const tovos::DialogData& line : lines) {
                // No underscore may be left in the content of an accepted line.
                if (line.content.find('_') != std::string::npos) {
                    __builtin_trap();
                }
            }
            // An empty group skips the loop above, so it needs a check of its own.
            if (lines.empty()) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
