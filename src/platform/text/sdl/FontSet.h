#pragma once
// The fonts labels are drawn with, found through fontconfig: DejaVu Sans for Latin text, then
// WenQuanYi Micro Hei or Noto Sans CJK for Chinese. Each character is drawn with the first face
// that has a glyph for it, so mixed text renders. SDL2_ttf must be initialised while a FontSet
// lives.

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Result.h"

namespace tovos::platform {

struct FontFace {
    std::string family;
    std::filesystem::path file;
    int index = 0;  // face within a collection (.ttc)
};

// The face fontconfig holds for exactly that family (no substitute); an error when it has none.
Result<FontFace> findFontFace(std::string_view family);

// The families tried, in fallback order.
inline constexpr std::string_view kFontFamilies[] = {"DejaVu Sans", "WenQuanYi Micro Hei",
                                                     "Noto Sans CJK SC"};

class FontSet {
  public:
    // Every family of kFontFamilies that is installed; an error naming them when none is.
    static Result<FontSet> create();
    explicit FontSet(std::vector<FontFace> faces) : m_faces(std::move(faces)) {}
    ~FontSet();
    FontSet(FontSet&& other) noexcept;
    FontSet& operator=(FontSet&&) = delete;
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    const std::vector<FontFace>& faces() const { return m_faces; }

    // The face's font at a pixel size (and outline width); null when the file does not open
    // (logged once). One font is kept open per face and outline and set to the size asked for,
    // so the pointer holds that size only until the next call: each open face costs a few
    // hundred kilobytes of FreeType and HarfBuzz tables, and labels come in many sizes.
    TTF_Font* font(std::size_t face, int pixelSize, int outline = 0);
    // The first face with a glyph for the character at that size; 0 when none has one (its
    // missing-glyph box shows).
    std::size_t faceFor(char32_t character, int pixelSize);

  private:
    struct OpenFont {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    std::vector<FontFace> m_faces;
    std::map<std::pair<std::size_t, int>, OpenFont> m_fonts;  // by face and outline
};

}  // namespace tovos::platform
