#pragma once
// Comma lists inside level and tutorial values ("100,200,300,"). The writer ends every list with
// a comma, so one empty piece at the end is dropped; an empty piece anywhere else is kept, and
// fails to parse as a number.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tovos {

// The pieces of the list, viewing into `text`. An empty text has no pieces.
std::vector<std::string_view> splitCommaList(std::string_view text);

// "x,y" (or "x,y,") as exactly two integers, else nullopt.
std::optional<std::pair<int32_t, int32_t>> parseIntPair(std::string_view text);

}  // namespace tovos
