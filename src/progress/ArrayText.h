#pragma once
// The text forms of stored arrays: elements joined by a separator, nothing before the first or
// after the last, no length prefix. Integers are decimal, floats use '.' whatever the locale,
// bools are "True" / "False"; numbers and bools are joined by '|'.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace tovos {

inline constexpr char kArraySeparator = '|';

std::string formatIntArray(std::span<const int32_t> values);
std::string formatFloatArray(std::span<const float> values);
std::string formatBoolArray(const std::vector<bool>& values);
std::string joinStrings(std::span<const std::string> values, char separator);

// Each piece between separators must be a whole element: a 32-bit decimal integer (optional '-'),
// a float in its ordinary or exponent form, or "True" / "False" (any letter case). The error names
// the piece's position (1-based) and its text.
Result<std::vector<int32_t>> parseIntArray(std::string_view text);
Result<std::vector<float>> parseFloatArray(std::string_view text);
Result<std::vector<bool>> parseBoolArray(std::string_view text);

// The text split at every separator, empty pieces kept: "" gives one empty piece.
std::vector<std::string> splitStrings(std::string_view text, char separator);

}  // namespace tovos
