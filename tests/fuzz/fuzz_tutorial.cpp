// The tutorial reader on arbitrary text. Every page it accepts must point only at grid cells.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "stage/TutorialFile.h"

namespace {

// A position that is not available passes, so a page may leave from or to unset; one that is
// available has to lie inside the grid.
bool onGridOrNone(const tovos::Position& p) {
    return !p.IsAvailable() || tovos::isInsideGrid(p.x, p.y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The initializer of a local static runs on the first call only, so the log sink is set once
    // for the whole run and not for each input.
    static const bool quiet = (tovos::setLogSink(nullptr), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tovos::Result<tovos::FTUEMapType> pages = tovos::readTutorialText("FTUE1", text);
    if (!pages.ok()) {
        return 0;
    }
    for (const auto& [trigger, group] : pages.value()) {
        for (const tovos::FTUEData& page : group) {
            bool sound = !group.empty() && onGridOrNone(page.from) && onGridOrNone(page.to) &&
                         page.picturePos >= 1 && page.picturePos <= 9;
            // Highlighted cells get no exemption for an unavailable position: one cell outside the
            // grid makes the page unsound.
            for (const tovos::Position& p : page.highLightPosList) {
                sound = sound && tovos::isInsideGrid(p.x, p.y);
            }
            if (!sound) {
                // Trapping ends the process, which the fuzzer records as a failure for this input.
                // Returning would count it as passed.
                __builtin_trap();
            }
        }
    }
    return 0;
}
