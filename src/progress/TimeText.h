#pragma once
// The stored text of a moment: ISO 8601 in UTC to the millisecond, "2026-12-23T06:23:27.123Z".
// It reads back exactly, whatever the locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovos {

// The text of a UTC moment in milliseconds since 1970; years 0 to 9999.
std::string formatUtcTime(int64_t utcMilliseconds);

// The moment a text of formatUtcTime names; nullopt for any other text (including impossible
// dates such as February 30).
std::optional<int64_t> parseUtcTime(std::string_view text);

}  // namespace tovos
