// Stored array and time texts come from the player's settings file: whatever they hold, reading
// them must not crash, and whatever reads must write back to a text that reads the same.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/settings/MemorySettings.h"
#include "progress/ArrayText.h"
#include "progress/StoredSettingsExtend.h"
#include "progress/TimeText.h"

namespace {

// Aborts by itself instead of using assert, so the checks also hold in builds that define NDEBUG.
void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// NaN never equals itself, so without the second test an array holding one would fail even after a
// perfect round trip.
bool sameFloat(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tovos;
    static const bool kQuiet = (setLogSink(nullptr), true);
    (void)kQuiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The values are compared, not the texts, because the formatted text may be spelled
    // differently from the input.
    if (auto ints = parseIntArray(text)) {
        auto again = parseIntArray(formatIntArray(ints.value()));
        check(again && again.value() == ints.value());
    }
    if (auto floats = parseFloatArray(text)) {
        auto again = parseFloatArray(formatFloatArray(floats.value()));
        // The sizes must match before the loop, which indexes the second array by the length of
        // the first.
        check(again && again.value().size() == floats.value().size());
        for (std::size_t i = 0; i < floats.value().size(); ++i) {
            check(sameFloat(again.value()[i], floats.value()[i]));
        }
    }
    if (auto bools = parseBoolArray(text)) {
        auto again = parseBoolArray(formatBoolArray(bools.value()));
        check(again && again.value() == bools.value());
    }
    // The first byte of the input doubles as the separator, so the input picks it. For "|a|b" the
    // split must keep the empty piece before the first bar, or the join gives "a|b" and the check
    // fails.
    const char separator = size > 0 ? static_cast<char>(data[0]) : '\n';
    check(joinStrings(splitStrings(text, separator), separator) == text);

    if (auto time = parseUtcTime(text)) {
        // The whole result is compared, so a second parse that fails also counts as a mismatch.
        check(parseUtcTime(formatUtcTime(*time)) == time);
    }

    platform::MemorySettings store;
    // Storing must succeed for any bytes, even when they form no array.
    check(store.setString("StageStars", text).ok());
    const auto stars = StoredSettingsExtend::GetIntArray(store, "StageStars", 0, 4);
    // Even an empty or unreadable text must give at least one entry.
    check(!stars.empty());
    (void)StoredSettingsExtend::GetVector3(store, "StageStars");
    return 0;
}
