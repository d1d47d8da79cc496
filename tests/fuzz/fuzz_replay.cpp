// Replay files come from outside the game (a player's folder, a bug report): whatever they hold,
// reading must not crash, and what reads must write back to a text that reads the same.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "stage/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tovos;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Result<Replay> read = readReplay(text, "fuzz.replay");
    if (read) {
        const Result<Replay> again = readReplay(writeReplay(read.value()), "again.replay");
        if (!again || !(again.value() == read.value())) {
            std::abort();
        }
    }
    return 0;
}
