/*
 * Turns coloured text pieces into placed segments and blends them into an SDL surface. layOut does
 * the shared work: it decodes the pieces into characters with a face and an advance, lets
 * breakLines cut them into lines, then measures and aligns runs of one face and piece. measureText
 * and renderText both start from it, so the measured size is the size of the surface. fitPixelSize
 * repeats the measurement at falling sizes. Fonts are fetched from the FontSet again at each step,
 * because a pointer keeps its size only until the next call.
 */
#include "platform/text/sdl/TextRaster.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tovos::platform {

namespace {

struct Char {
    char32_t code = 0;
    std::uint32_t byte = 0;  // offset of its UTF-8 form in Layout::utf8
    std::uint8_t length = 0;
    std::uint16_t piece = 0;
    std::uint16_t face = 0;
    int advance = 0;
};

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;  // exclusive, trailing spaces excluded
    int width = 0;
};

// One run that SDL_ttf draws in a single call. x and y are the top left corner of its text in the
// surface, before any offset for the effect.
struct Segment {
    std::size_t face = 0;
    std::size_t piece = 0;
    std::size_t line = 0;
    std::string text;
    int x = 0;
    int y = 0;
};

// The lead byte carries the length and the top bits, each following byte six more bits: U+4E2D
// becomes E4 B8 AD.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Ideographs and their punctuation break anywhere; other scripts only at spaces.
bool breaksAnywhere(char32_t cp) {
    // Kana lie inside the first range and break anywhere too. Hangul syllables, from U+AC00 on,
    // lie in none, so Korean breaks at spaces.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Fills lines greedily by summed advances. With wrap 50 and every advance 10, "ab cdef" overflows
// at e. The cut falls at index 3, after the space, giving "ab" of width 20; c and d are carried
// over, and the next line ends as "cdef" of width 40.
std::vector<Line> breakLines(const std::vector<Char>& chars, int wrap) {
    std::vector<Line> lines;
    Line line;
    std::size_t lastBreak = 0;  // a line may end before this index (0: no break seen yet)
    auto trimmedWidth = [&](std::size_t begin, std::size_t end) {
        while (end > begin && chars[end - 1].code == U' ') {
            --end;
        }
        int width = 0;
        for (std::size_t k = begin; k < end; ++k) {
            width += chars[k].advance;
        }
        return Line{begin, end, width};
    };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Char& c = chars[i];
        // A newline belongs to no line, and a trailing one leaves an empty last line, so a letter
        // and a newline give two lines.
        if (c.code == U'\n') {
            lines.push_back(trimmedWidth(line.begin, i));
            line = Line{i + 1, i + 1, 0};
            lastBreak = 0;
            continue;
        }
        // A break is allowed before an ideograph as well as after it, even when the character
        // before it is Latin.
        if (breaksAnywhere(c.code) && i > line.begin) {
            lastBreak = i;
        }
        // Spaces never start a wrap; they hang past the edge and are trimmed. The check on
        // line.begin lets a character wider than wrap stand alone instead of leaving an empty line
        // before it.
        if (wrap > 0 && c.code != U' ' && i > line.begin && line.width + c.advance > wrap) {
            // With no break in the line, a long word is cut right before the character that
            // overflows.
            const std::size_t cut = lastBreak > line.begin ? lastBreak : i;
            lines.push_back(trimmedWidth(line.begin, cut));
            std::size_t next = cut;
            while (next < i && chars[next].code == U' ') {
                ++next;
            }
            line = Line{next, next, 0};
            for (std::size_t k = next; k < i; ++k) {
                line.width += chars[k].advance;
            }
            lastBreak = 0;
        }
        line.width += c.advance;
        if (c.code == U' ' || breaksAnywhere(c.code)) {
            lastBreak = i + 1;
        }
    }
    lines.push_back(trimmedWidth(line.begin, chars.size()));
    return lines;
}

// Draws `src` over `dst` at (x, y), both ARGB8888 with straight alpha.
void blendOver(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    for (int sy = 0; sy < src->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst->h) {
            continue;
        }
        const auto* s = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(src->pixels) + sy * src->pitch);
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) +
                                                   dy * dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst->w) {
                continue;
            }
            const std::uint32_t sp = s[sx];
            const std::uint32_t sa = sp >> 24;
            if (sa == 0) {
                continue;
            }
            const std::uint32_t dp = d[dx];
            const std::uint32_t da = dp >> 24;
            // Source alpha 128 over an opaque pixel gives keep 127 and outA 255, so white over
            // black becomes 128. Over a transparent pixel keep is 0 and the source colour comes
            // through unchanged. outA cannot be 0 here, because sa is not.
            const std::uint32_t keep = da * (255 - sa) / 255;  // dst alpha showing through
            const std::uint32_t outA = sa + keep;
            auto channel = [&](int shift) {
                const std::uint32_t sc = (sp >> shift) & 0xFF;
                const std::uint32_t dc = (dp >> shift) & 0xFF;
                return ((sc * sa + dc * keep) / outA) << shift;
            };
            d[dx] = (outA << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}

SDL_Color sdlColor(TextColor c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

// The text broken into lines and placed, measured as SDL_ttf draws it; no segments when the
// pieces hold no character or no font opens.
struct TextLayout {
    std::vector<Segment> segments;
    int width = 0;
    int height = 0;
    int lines = 0;
};

TextLayout layOut(FontSet& fonts, std::span<const TextPiece> pieces, const TextStyle& style) {
    const int size = std::max(1, style.pixelSize);
    std::string utf8;
    std::vector<Char> chars;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        forEachCodePoint(pieces[p].text, [&](char32_t cp) {
            // A carriage return is dropped, so CRLF counts as one line break; a tab becomes a
            // single space.
            if (cp == U'\r') {
                return;
            }
            Char c;
            c.code = cp == U'\t' ? U' ' : cp;
            c.byte = static_cast<std::uint32_t>(utf8.size());
            appendUtf8(utf8, c.code);
            c.length = static_cast<std::uint8_t>(utf8.size() - c.byte);
            c.piece = static_cast<std::uint16_t>(p);
            if (c.code != U'\n') {
                c.face = static_cast<std::uint16_t>(fonts.faceFor(c.code, size));
                int advance = 0;
                if (TTF_Font* font = fonts.font(c.face, size)) {
                    TTF_GlyphMetrics32(font, static_cast<Uint32>(c.code), nullptr, nullptr, nullptr,
                                       nullptr, &advance);
                }
                c.advance = advance;
            }
            chars.push_back(c);
        });
    }
    if (chars.empty()) {
        return {};
    }

    // Every face in the text shares one line height and baseline.
    int ascent = 0;
    int lineHeight = 0;
    std::vector<bool> used(fonts.faces().size(), false);
    for (const Char& c : chars) {
        if (c.code != U'\n' && !used[c.face]) {
            used[c.face] = true;
            if (TTF_Font* font = fonts.font(c.face, size)) {
                ascent = std::max(ascent, TTF_FontAscent(font));
                lineHeight = std::max(lineHeight, TTF_FontHeight(font));
            }
        }
    }
    // No height was found if the text holds only newlines or no face in use opens; the first face
    // then decides.
    if (lineHeight == 0) {
        if (TTF_Font* font = fonts.font(0, size)) {
            ascent = TTF_FontAscent(font);
            lineHeight = TTF_FontHeight(font);
        } else {
            return {};
        }
    }

    const std::vector<Line> lines = breakLines(chars, style.wrapPixels);
    int padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
    if (style.effect == TextOutlineKind::Outline) {
        padLeft = padRight = padTop = padBottom = std::max(0, style.outline);
    } else if (style.effect == TextOutlineKind::Shadow) {
        // Room is added only on the side the shadow falls: offsets -2 and 3 pad 2 on the left and
        // 3 at the bottom. A left-aligned line then starts at x 2 and its shadow at 0.
        padLeft = std::max(0, -style.shadowX);
        padRight = std::max(0, style.shadowX);
        padTop = std::max(0, -style.shadowY);
        padBottom = std::max(0, style.shadowY);
    }

    // Segments: runs of one face and one piece within a line, measured as SDL_ttf draws them.
    std::vector<Segment> segments;
    int widest = 1;
    // Marks below the face's descent (an underscore in small sizes) reach past the last line.
    int inkBottom = static_cast<int>(lines.size()) * lineHeight;
    std::vector<int> lineWidths;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        int x = 0;
        for (std::size_t i = line.begin; i < line.end;) {
            std::size_t j = i;
            Segment seg{chars[i].face, chars[i].piece, l, {}, x, static_cast<int>(l) * lineHeight};
            // The first pass matches chars[i] itself, so j always moves on and the outer loop
            // ends.
            while (j < line.end && chars[j].face == seg.face && chars[j].piece == seg.piece) {
                seg.text.append(utf8, chars[j].byte, chars[j].length);
                ++j;
            }
            int w = 0;
            if (TTF_Font* font = fonts.font(seg.face, size)) {
                int h = 0;
                // The run is measured whole, because kerning can make it differ from the summed
                // advances breakLines used.
                TTF_SizeUTF8(font, seg.text.c_str(), &w, &h);
                // Moves a face with a smaller ascent down to the shared baseline: with ascents 24
                // and 20, its runs start 4 pixels lower.
                seg.y += ascent - TTF_FontAscent(font);
                inkBottom = std::max(inkBottom, seg.y + h);
            }
            x += w;
            segments.push_back(std::move(seg));
            i = j;
        }
        lineWidths.push_back(x);
        widest = std::max(widest, x);
    }
    const int textWidth = widest;
    // Alignment within the block.
    for (Segment& seg : segments) {
        // With a block 100 wide and a line of 61, slack is 39: a right-aligned line moves 39
        // pixels, a centred one 19.
        const int slack = textWidth - lineWidths[seg.line];
        const int shift = style.align == TextAlign::Left    ? 0
                          : style.align == TextAlign::Right ? slack
                                                            : slack / 2;
        seg.x += shift + padLeft;
        seg.y += padTop;
    }

    TextLayout layout;
    layout.segments = std::move(segments);
    layout.width = textWidth + padLeft + padRight;
    layout.height = inkBottom + padTop + padBottom;
    layout.lines = static_cast<int>(lines.size());
    return layout;
}

}  // namespace

TextExtent measureText(FontSet& fonts, std::span<const TextPiece> pieces, const TextStyle& style) {
    const TextLayout layout = layOut(fonts, pieces, style);
    // Text of only spaces or newlines has characters but no segments, so it counts as nothing to
    // draw.
    if (layout.segments.empty()) {
        return {};
    }
    return {layout.width, layout.height, layout.lines};
}

bool fitsBox(const TextExtent& extent, int pixelSize, int boxWidth, int boxHeight) {
    if (extent.width > boxWidth) {
        return false;
    }
    return extent.lines <= 1 ? pixelSize <= boxHeight : extent.height <= boxHeight;
}

int fitPixelSize(FontSet& fonts, std::span<const TextPiece> pieces, TextStyle style,
                 int smallestPixelSize, int boxWidth, int boxHeight) {
    // A style that already starts below smallestPixelSize is returned at its own size.
    const int smallest = std::max(1, std::min(smallestPixelSize, style.pixelSize));
    // Only pixelSize shrinks; wrap width, outline and shadow keep their pixels. The smallest size
    // is returned without being measured.
    for (; style.pixelSize > smallest; --style.pixelSize) {
        if (fitsBox(measureText(fonts, pieces, style), style.pixelSize, boxWidth, boxHeight)) {
            break;
        }
    }
    return style.pixelSize;
}

SDL_Surface* renderText(FontSet& fonts, std::span<const TextPiece> pieces, const TextStyle& style) {
    const TextLayout layout = layOut(fonts, pieces, style);
    if (layout.segments.empty()) {
        return nullptr;
    }
    const int size = std::max(1, style.pixelSize);
    const std::vector<Segment>& segments = layout.segments;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (target == nullptr) {
        return nullptr;
    }
    SDL_FillRect(target, nullptr, 0);

    // A segment whose font or glyphs cannot be had is skipped, and the others are still drawn.
    auto draw = [&](const Segment& seg, TTF_Font* font, TextColor color, int dx, int dy) {
        if (font == nullptr || seg.text.empty()) {
            return;
        }
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, seg.text.c_str(), sdlColor(color));
        if (glyphs == nullptr) {
            return;
        }
        SDL_Surface* argb = glyphs;
        if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
            argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(glyphs);
            if (argb == nullptr) {
                return;
            }
        }
        blendOver(argb, target, seg.x + dx, seg.y + dy);
        SDL_FreeSurface(argb);
    };
    // The effect goes under the whole text, so it never covers a neighbouring segment.
    if (style.effect == TextOutlineKind::Outline && style.outline > 0) {
        for (const Segment& seg : segments) {
            // An outlined rendering is larger by the outline on each side, so it is drawn that
            // much up and left to stay centred on the text. The padding from layOut makes room for
            // this.
            draw(seg, fonts.font(seg.face, size, style.outline), style.effectColor, -style.outline,
                 -style.outline);
        }
    } else if (style.effect == TextOutlineKind::Shadow) {
        for (const Segment& seg : segments) {
            draw(seg, fonts.font(seg.face, size), style.effectColor, style.shadowX, style.shadowY);
        }
    }
    for (const Segment& seg : segments) {
        draw(seg, fonts.font(seg.face, size), pieces[seg.piece].color, 0, 0);
    }
    return target;
}

}  // namespace tovos::platform
