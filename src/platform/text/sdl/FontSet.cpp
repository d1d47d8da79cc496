/*
 * Asks fontconfig for a fixed list of font families, keeps the faces whose family name matches
 * exactly, and opens them through SDL_ttf when they are first asked for. A face's place in m_faces
 * is both its number for callers and its rank in the glyph search. Open fonts are cached and
 * resized in place, so one call can change the size of a font that an earlier call returned.
 */
#include "platform/text/sdl/FontSet.h"

#include <fontconfig/fontconfig.h>

#include "platform/core/Log.h"

namespace tovos::platform {

Result<FontFace> findFontFace(std::string_view family) {
    if (FcInit() == FcFalse) {
        return Error{"fontconfig does not start"};
    }
    const std::string name(family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        return Error{"no font for \"" + name + "\""};
    }
    // fontconfig always answers with something; only the family asked for will do.
    bool familyMatches = false;
    FcChar8* matchFamily = nullptr;
    // A font can list several family names, for instance one per language, so they are compared in
    // turn. The comparison is exact and case-sensitive.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchFamily) == FcResultMatch; ++i) {
        if (name == reinterpret_cast<const char*>(matchFamily)) {
            familyMatches = true;
            break;
        }
    }
    FcChar8* file = nullptr;
    int index = 0;
    const bool hasFile = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // file points into match, so the path is copied into face before the pattern is destroyed.
    FontFace face{name, hasFile ? reinterpret_cast<const char*>(file) : "", index};
    FcPatternDestroy(match);
    if (!familyMatches || !hasFile) {
        return Error{"font \"" + name + "\" is not installed"};
    }
    return face;
}

Result<FontSet> FontSet::create() {
    std::vector<FontFace> faces;
    std::string missing;
    for (std::string_view family : kFontFamilies) {
        Result<FontFace> face = findFontFace(family);
        if (face.ok()) {
            faces.push_back(std::move(face).value());
        } else {
            // A missing family leaves no gap: if only the second and third are installed, they
            // become faces 0 and 1.
            missing += (missing.empty() ? "" : ", ") + std::string(family);
        }
    }
    if (faces.empty()) {
        return Error{"no font for labels: none of " + missing + " is installed"};
    }
    return FontSet(std::move(faces));
}

FontSet::FontSet(FontSet&& other) noexcept
    : m_faces(std::move(other.m_faces)), m_fonts(std::move(other.m_fonts)) {
    // The destructor closes whatever is in m_fonts. Clearing the source makes sure that only the
    // new owner closes the fonts.
    other.m_fonts.clear();
}

FontSet::~FontSet() {
    for (auto& [key, open] : m_fonts) {
        if (open.font != nullptr) {
            TTF_CloseFont(open.font);
        }
    }
}

TTF_Font* FontSet::font(std::size_t face, int pixelSize, int outline) {
    if (face >= m_faces.size()) {
        return nullptr;
    }
    const auto key = std::make_pair(face, outline);
    if (const auto it = m_fonts.find(key); it != m_fonts.end()) {
        OpenFont& open = it->second;
        if (open.font != nullptr && open.pixelSize != pixelSize) {
            // If resizing fails, the stored size stays as it was, so the next call tries again.
            if (TTF_SetFontSize(open.font, pixelSize) != 0) {
                return nullptr;
            }
            open.pixelSize = pixelSize;
        }
        return open.font;
    }
    const FontFace& f = m_faces[face];
    TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), pixelSize, f.index);
    if (font == nullptr) {
        logError("Font " + f.file.string() + " does not open: " + TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        TTF_SetFontOutline(font, outline);
    }
    // A failed open is stored as null too; later calls find it above and return null without
    // trying the file again.
    m_fonts.emplace(key, OpenFont{font, pixelSize});
    return font;
}

std::size_t FontSet::faceFor(char32_t character, int pixelSize) {
    for (std::size_t face = 0; face < m_faces.size(); ++face) {
        TTF_Font* f = font(face, pixelSize);
        if (f != nullptr && TTF_GlyphIsProvided32(f, static_cast<Uint32>(character)) != 0) {
            return face;
        }
    }
    return 0;
}

}  // namespace tovos::platform
