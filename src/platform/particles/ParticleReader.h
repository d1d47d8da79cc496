#pragma once
// Particle files (JSON, "particles/<name>.json" among the assets). A particle file looks like
//   { "sprite": "Spark", "lifetime": [0.4, 0.8], "speed": [120, 240], "size": 24,
//     "bursts": [{"time": 0, "count": 16}], "rate": 0, "gravity": [0, -400],
//     "colorOverLife": [{"life": 0, "color": "ffffffff"}, {"life": 1, "color": [1, 0.8, 0.2, 0]}] }
// "sprite" and "lifetime" are required; every other key of ParticleSettings is optional with
// its default: "duration", "loop", "startDelay", "speed", "size", "angle", "radius", "rate",
// "bursts", "gravity" ([x, y]), "colorOverLife" (life 0..1 rising strictly; colours as
// "rrggbb", "rrggbbaa" or [r, g, b, a] in 0..1), "maxParticles", "seed". A range is a number or
// [min, max].

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/particles/ParticleSettings.h"

namespace tovos::platform {

// Reads a parsed particle file; a fault names fileName and the JSON path.
Result<ParticleSettings> readParticleSettings(const nlohmann::json& document,
                                              std::string_view fileName);
// Parses and reads the text of a particle file.
Result<ParticleSettings> readParticleSettingsText(std::string_view text, std::string_view fileName);

}  // namespace tovos::platform
