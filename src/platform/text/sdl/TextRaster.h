#pragma once
// Lays out a label's coloured text runs (line breaks, wrapping, alignment, per-character font
// fallback) and draws them, with an outline or a drop shadow, into a new surface.

#include <SDL_surface.h>

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/text/sdl/FontSet.h"

namespace tovos::platform {

struct TextColor {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

struct TextPiece {
    std::string_view text;  // UTF-8; bad bytes show as U+FFFD
    TextColor color;
};

enum class TextAlign { Left, Center, Right };
enum class TextOutlineKind { None, Shadow, Outline };

struct TextStyle {
    int pixelSize = 24;
    int wrapPixels = 0;  // lines break before this width; 0 never wraps
    TextAlign align = TextAlign::Center;
    TextOutlineKind effect = TextOutlineKind::None;
    TextColor effectColor{0, 0, 0, 255};
    int shadowX = 1;  // pixels right
    int shadowY = 1;  // pixels down
    int outline = 1;  // pixels
};

struct TextExtent {
    int width = 0;   // pixels, with the outline or shadow
    int height = 0;  // pixels
    int lines = 0;   // 0 when there is nothing to draw
};

// The size of the surface renderText would make, without drawing.
TextExtent measureText(FontSet& fonts, std::span<const TextPiece> pieces, const TextStyle& style);

// Whether text of that extent, drawn at pixelSize, stays inside a box: never wider than it; one
// line no taller than the box by its font size (line spacing may overhang), several lines with
// their whole height.
bool fitsBox(const TextExtent& extent, int pixelSize, int boxWidth, int boxHeight);

// The largest pixel size from style.pixelSize down to smallestPixelSize at which the text fits
// the box (fitsBox); smallestPixelSize when none does. Text that grew with the player's larger
// text setting shrinks back this way instead of spilling out of its label.
int fitPixelSize(FontSet& fonts, std::span<const TextPiece> pieces, TextStyle style,
                 int smallestPixelSize, int boxWidth, int boxHeight);

// A new ARGB8888 surface holding the text, owned by the caller (SDL_FreeSurface); null when
// the pieces hold no character or no font opens.
SDL_Surface* renderText(FontSet& fonts, std::span<const TextPiece> pieces, const TextStyle& style);

// Calls `visit(codePoint)` for each character of the UTF-8 text; a byte that starts no valid
// character gives U+FFFD.
template <class Visit>
void forEachCodePoint(std::string_view text, Visit&& visit);

}  // namespace tovos::platform

#include "platform/text/sdl/Utf8.inl"
