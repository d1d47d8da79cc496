#pragma once
// The index the game reads beside the atlas pages (format in README.md of this folder).

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/atlas/AtlasPacker.h"
#include "tools/atlas/SliceBorder.h"
#include "tools/atlas/Trim.h"

namespace tovos::atlas {

// "<name>_<page>.png"
std::string pageFileName(std::string_view atlasName, int page);

// {"pages": [...], "scale": s, "sprites": {"<name>": {"page", "x", "y", "w", "h"}, ...}}; a
// sprite in `trims` that lost margins also gets "trim": {"x", "y", "w", "h"}: where its packed
// pixels sit inside it and its whole size; a sprite in `borders` gets "border": [left, bottom,
// right, top] in pixels of its whole size.
nlohmann::json atlasIndexJson(const AtlasLayout& layout, std::string_view atlasName, double scale,
                              const std::map<std::string, Trim>& trims = {},
                              const std::map<std::string, SliceBorder>& borders = {});

}  // namespace tovos::atlas
