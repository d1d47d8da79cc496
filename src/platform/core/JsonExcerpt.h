#pragma once
// A short rendering of a JSON value for error messages.

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace tovos::platform {

// The value as compact JSON, cut after `maxChars` characters with "..." added. Only as much of
// the value is walked as the excerpt shows, so a huge or deeply nested value costs no more than a
// small one (a full dump would recurse once per level of nesting).
std::string jsonExcerpt(const nlohmann::json& value, std::size_t maxChars = 60);

}  // namespace tovos::platform
