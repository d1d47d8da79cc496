#pragma once
// Reads of stored values that may have been changed outside the game (a hand-edited or damaged
// file). A value of the wrong type or outside its range is brought into the range with a log line
// naming the key; an absent key gives its default without a line.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/settings/Settings.h"

namespace tovos {

struct StoredIntRange {
    int32_t low;
    int32_t high;
    int32_t whenAbsent;  // also what a value of the wrong type becomes
};

struct StoredFloatRange {
    float low;
    float high;
    float whenAbsent;
};

int32_t readStoredInt(const platform::Settings& settings, std::string_view key,
                      StoredIntRange range);
// An integer stored where a float belongs is read as that number.
float readStoredFloat(const platform::Settings& settings, std::string_view key,
                      StoredFloatRange range);
// The text under the key; nullopt when absent or not a text (a wrong type is logged).
std::optional<std::string> readStoredText(const platform::Settings& settings, std::string_view key);

// The ranges of the integer keys the game keeps; nullopt for keys without one.
std::optional<StoredIntRange> storedIntRangeOf(std::string_view key);

}  // namespace tovos
