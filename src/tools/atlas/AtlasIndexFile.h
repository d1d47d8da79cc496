#pragma once
// The index the game reads beside the atlas pages (format in README.md of this folder).

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/atlas/AtlasPacker.h"

namespace tovos::atlas {

// "<name>_<page>.png"
std::string pageFileName(std::string_view atlasName, int page);

// {"pages": [...], "scale": s, "sprites": {"<name>": {"page", "x", "y", "w", "h"}, ...}}
nlohmann::json atlasIndexJson(const AtlasLayout& layout, std::string_view atlasName, double scale);

}  // namespace tovos::atlas
