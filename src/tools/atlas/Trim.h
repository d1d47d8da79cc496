#pragma once
// Cutting a sprite's fully transparent margins away before it is packed, so the game neither
// stores nor draws pixels that show nothing.

#include "tools/atlas/Image.h"

namespace tovos::atlas {

// The part of a sprite that is kept: x, y, width, height inside its whole fullWidth x fullHeight.
struct Trim {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int fullWidth = 0;
    int fullHeight = 0;

    bool cutsAnything() const { return width != fullWidth || height != fullHeight; }
};

// One transparent pixel is kept round the visible pixels where the sprite has it: a filtered
// sample just outside the visible edge still blends that edge in, and the stored part then
// draws those same pixels. A wholly transparent sprite keeps its top-left pixel only.
constexpr int kTrimMargin = 1;

// The smallest rectangle holding every pixel with alpha above 0, grown by kTrimMargin and
// clipped to the image.
Trim findTrim(const Image& image);

// The kept part of the image.
Image cropToTrim(const Image& image, const Trim& trim);

}  // namespace tovos::atlas
