#pragma once
// Clip files (JSON, "clips/<name>.json" among the assets). A clip file looks like
//   { "length": 0.4, "wrap": "once",
//     "tracks": [ { "path": "Body",
//                   "scale.x": [[0, 1], [0.2, 1.2, 0, 0], [0.4, 1]],
//                   "sprite": [[0, "Item1"], [0.2, "Item1Bright"]] } ] }
// "length" (seconds; default: the last key) and "wrap" ("once", "loop", "pingpong"; default
// "once") are optional, as is a track's "path" (below the player's object; default the object
// itself). Channels: "position.x/y/z", "scale.x/y/z", "rotation" (degrees), "alpha", "sprite".
// A key is [time, value] or [time, value, inSlope, outSlope]; without slopes the curve runs
// straight to its neighbours. Key times rise strictly.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "platform/anim/Clip.h"
#include "platform/core/Result.h"

namespace tovos::platform {

// Reads a parsed clip file; a fault names fileName and the JSON path.
Result<Clip> readClip(const nlohmann::json& document, std::string_view fileName);
// Parses and reads the text of a clip file.
Result<Clip> readClipText(std::string_view text, std::string_view fileName);

}  // namespace tovos::platform
