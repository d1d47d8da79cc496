/*
 * Loads the SVG with librsvg, works out the pixel size from its intrinsic size, draws it on a
 * cairo surface and copies the rows into an Image. The handle, context and surface are released by
 * hand, so each early return first frees what is held at that point.
 */
#include "tools/atlas/SvgRaster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstring>
#include <string>

namespace tovos::atlas {

namespace {

// The largest side we rasterize; a bigger one means a broken size, not real art.
constexpr double kMaxSide = 8192.0;

// Takes ownership of the error; the text is copied first because g_error_free frees the message
// too.
std::string takeMessage(GError* error) {
    std::string text = error != nullptr && error->message != nullptr ? error->message : "unknown";
    if (error != nullptr) {
        g_error_free(error);
    }
    return text;
}

}  // namespace

Result<Image> rasterizeSvg(const std::filesystem::path& file, double scale) {
    const std::string name = file.string();
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
    if (handle == nullptr) {
        return Error{name + ": not a readable SVG: " + takeMessage(error)};
    }
    // Settles how physical units become pixels: at 96 dpi a width of 1in is 96 pixels.
    rsvg_handle_set_dpi(handle, 96.0);

    double width = 0.0;
    double height = 0.0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
        g_object_unref(handle);
        return Error{name + ": the <svg> element needs a width and height in absolute units"};
    }
    // The 1e-6 keeps floating-point noise from adding a pixel: 33.0000000001 gives 33, while 33.2
    // gives 34.
    const double pixelWidth = std::ceil(width * scale - 1e-6);
    const double pixelHeight = std::ceil(height * scale - 1e-6);
    // Written as a negated test so that NaN, which fails every comparison here, is refused too. It
    // must stay ahead of the casts to int.
    if (!(pixelWidth >= 1.0 && pixelHeight >= 1.0 && pixelWidth <= kMaxSide &&
          pixelHeight <= kMaxSide)) {
        g_object_unref(handle);
        return Error{name + ": unusable size " + std::to_string(width) + " x " +
                     std::to_string(height) + " at scale " + std::to_string(scale)};
    }

    Image image = blankImage(static_cast<int>(pixelWidth), static_cast<int>(pixelHeight));
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_t* cr = cairo_create(surface);
    // The viewport keeps the unrounded size, so a drawing 33.2 pixels wide is not stretched to
    // fill its 34 pixel image.
    const RsvgRectangle viewport{0.0, 0.0, width * scale, height * scale};
    const bool rendered = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!rendered) {
        cairo_surface_destroy(surface);
        return Error{name + ": cannot render: " + takeMessage(error)};
    }

    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < image.height; ++row) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(row) * image.width,
                    data + static_cast<std::ptrdiff_t>(row) * stride,
                    static_cast<std::size_t>(image.width) * sizeof(std::uint32_t));
    }
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace tovos::atlas
