/*
 * Carries pixels between the in-memory Image and cairo image surfaces, which do the PNG encoding
 * and decoding. Both sides hold premultiplied 32-bit pixels, so rows are copied as they are. What
 * differs is the row pitch: an Image is packed tight, while cairo picks its own stride, so every
 * copy goes row by row. Surfaces are destroyed by hand on the error returns as well as on the
 * normal one.
 */
#include "tools/atlas/Image.h"

#include <cairo.h>

#include <algorithm>
#include <cassert>
#include <cstring>

namespace tovos::atlas {

Image blankImage(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    // The cast comes first so the product is computed in std::size_t rather than int. Zero is
    // transparent in premultiplied form.
    image.pixels.assign(static_cast<std::size_t>(width) * height, 0u);
    return image;
}

void blit(const Image& source, Image& target, int x, int y) {
    assert(x >= 0 && y >= 0 && x + source.width <= target.width &&
           y + source.height <= target.height);
    for (int row = 0; row < source.height; ++row) {
        const auto from = source.pixels.begin() + static_cast<std::ptrdiff_t>(row) * source.width;
        // A source 3 wide placed at (2, 1) in a target 10 wide writes its first row to indices 12
        // to 14.
        const auto to =
            target.pixels.begin() + (static_cast<std::ptrdiff_t>(y) + row) * target.width + x;
        std::copy(from, from + source.width, to);
    }
}

Result<void> writePng(const Image& image, const std::filesystem::path& file) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // On failure cairo hands back an error surface, not null, and that is released like any
        // other.
        cairo_surface_destroy(surface);
        return Error{file.string() + ": cannot make a " + std::to_string(image.width) + " x " +
                     std::to_string(image.height) + " image"};
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < image.height; ++row) {
        // The stride counts bytes while image.width counts pixels, hence the factor of sizeof only
        // on the length.
        std::memcpy(data + static_cast<std::ptrdiff_t>(row) * stride,
                    image.pixels.data() + static_cast<std::size_t>(row) * image.width,
                    static_cast<std::size_t>(image.width) * sizeof(std::uint32_t));
    }
    // Tells cairo that its pixels were changed directly; it must come after the copy and before
    // the surface is used again.
    cairo_surface_mark_dirty(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        return Error{file.string() + ": cannot write PNG: " + cairo_status_to_string(status)};
    }
    return {};
}

Result<Image> readPng(const std::filesystem::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    const cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return Error{file.string() + ": cannot read PNG: " + cairo_status_to_string(status)};
    }
    Image image;
    // These two formats keep one 32-bit value per pixel, as Image does; another layout is refused
    // because the loop below would misread it.
    if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32 ||
        cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24) {
        // RGB24 leaves the top byte undefined, so alpha is forced to full: 0x00123456 becomes
        // 0xff123456.
        const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
        image = blankImage(cairo_image_surface_get_width(surface),
                           cairo_image_surface_get_height(surface));
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int row = 0; row < image.height; ++row) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(
                data + static_cast<std::ptrdiff_t>(row) * stride);
            for (int x = 0; x < image.width; ++x) {
                image.pixels[static_cast<std::size_t>(row) * image.width + x] =
                    opaque ? (line[x] | 0xff000000u) : line[x];
            }
        }
    } else {
        cairo_surface_destroy(surface);
        return Error{file.string() + ": unsupported PNG pixel format"};
    }
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace tovos::atlas
