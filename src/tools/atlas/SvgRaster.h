#pragma once
// Turns an SVG file into pixels with librsvg and cairo.

#include <filesystem>

#include "platform/core/Result.h"
#include "tools/atlas/Image.h"

namespace tovos::atlas {

// Renders the whole document at `scale` pixels per SVG unit into an image of its width and
// height times the scale, rounded up. The SVG must give its width and height in absolute units;
// an unreadable or malformed file is an error naming the file and the fault.
Result<Image> rasterizeSvg(const std::filesystem::path& file, double scale);

}  // namespace tovos::atlas
