/*
 * Finds the box round the visible pixels in one pass over the image, then copies that box out.
 */
#include "tools/atlas/Trim.h"

#include <algorithm>

namespace tovos::atlas {

Trim findTrim(const Image& image) {
    // Starts inside out, so the first visible pixel sets all four; right still at -1 afterwards
    // means nothing was visible.
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.alphaAt(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    Trim trim;
    trim.fullWidth = image.width;
    trim.fullHeight = image.height;
    if (right < 0) {
        // min keeps the size at 0 for an image that has no pixels.
        trim.width = std::min(1, image.width);
        trim.height = std::min(1, image.height);
        return trim;
    }
    left = std::max(0, left - kTrimMargin);
    top = std::max(0, top - kTrimMargin);
    right = std::min(image.width - 1, right + kTrimMargin);
    bottom = std::min(image.height - 1, bottom + kTrimMargin);
    trim.x = left;
    trim.y = top;
    // Both edges are inclusive, hence the + 1: visible columns 3 to 6 of 10 grow to 2 to 7, a
    // width of 6.
    trim.width = right - left + 1;
    trim.height = bottom - top + 1;
    return trim;
}

// Nothing is clipped here: the trim must lie inside this image, as findTrim's result for it does.
Image cropToTrim(const Image& image, const Trim& trim) {
    Image kept = blankImage(trim.width, trim.height);
    for (int row = 0; row < trim.height; ++row) {
        const auto from =
            image.pixels.begin() + static_cast<std::ptrdiff_t>(trim.y + row) * image.width + trim.x;
        std::copy(from, from + trim.width,
                  kept.pixels.begin() + static_cast<std::ptrdiff_t>(row) * trim.width);
    }
    return kept;
}

}  // namespace tovos::atlas
