// A save file may come from anywhere: whatever it holds, importing must not crash, a refused file
// must leave the store as it was, and an accepted one must export to a file that imports the same.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/settings/MemorySettings.h"
#include "progress/SaveTransfer.h"

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tovos;
    static const bool kQuiet = (setLogSink(nullptr), true);
    (void)kQuiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    platform::MemorySettings store;
    (void)store.setInt("coin", 345);
    (void)store.setString("StageStars", "3|2|1");
    const std::string before = exportSave(store);
    if (!importSave(store, text, "fuzz.json")) {
        check(exportSave(store) == before);
        return 0;
    }
    const std::string exported = exportSave(store);
    platform::MemorySettings other;
    check(importSave(other, exported, "again.json").ok());
    check(exportSave(other) == exported);
    return 0;
}
