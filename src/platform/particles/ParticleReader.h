#pragma once
// Particle files (JSON). A particle file looks like
//   { "sprite": "Spark", "lifetime": [0.4, 0.8], "speed": [120, 240], "size": 24,
//     "bursts": [{"time": 0, "count": 16}], "rate": 0, "gravity": [0, -400],
//     "colorOverLife": [[0, [1, 1, 1, 1]], [1, [1, 0.8, 0.2, 0]]] }
// "sprite" and "lifetime" are required; every other key of ParticleSettings is optional with
// its default: "duration", "loop", "startDelay", "speed", "size", "angle", "radius", "rate",
// "bursts", "gravity" ([x, y]), "colorOverLife" ([life 0..1, [r, g, b, a]] keys, life rising
// strictly), "maxParticles", "seed". A range is a number or [min, max].

#include <filesystem>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/particles/ParticleSettings.h"

namespace tovos::platform {

// Reads particle settings from the text of a file; a fault names fileName and the JSON path.
Result<ParticleSettings> readParticleSettings(std::string_view text, std::string_view fileName);
// Reads the particle file at path; a fault names the file.
Result<ParticleSettings> loadParticleFile(const std::filesystem::path& path);

}  // namespace tovos::platform
