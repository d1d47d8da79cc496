#pragma once
// A raster image in memory: premultiplied ARGB, one 32-bit pixel each, rows top to bottom.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/Result.h"

namespace tovos::atlas {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height, 0xAARRGGBB premultiplied

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint8_t alphaAt(int x, int y) const { return static_cast<std::uint8_t>(at(x, y) >> 24); }
};

// An image of the size, fully transparent.
Image blankImage(int width, int height);

// Copies every pixel of `source` into `target` with its top-left corner at (x, y); the source
// must lie inside the target.
void blit(const Image& source, Image& target, int x, int y);

Result<void> writePng(const Image& image, const std::filesystem::path& file);
Result<Image> readPng(const std::filesystem::path& file);

}  // namespace tovos::atlas
