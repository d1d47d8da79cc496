#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/render/sdl/SdlLibraries.h"
#include "platform/text/sdl/TextRaster.h"

namespace tovos::platform {
namespace {

TEST(Utf8Test, BadBytesBecomeReplacementCharacters) {
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"a\xC3\xA9", {U'a', U'é'}},
        {"\xE4\xB8\xAD", {U'中'}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},                          // overlong '/'
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},              // a surrogate half
        {"\xE4\xB8", {0xFFFD, 0xFFFD}},                          // cut short
        {"\x80z", {0xFFFD, U'z'}},                               // a stray continuation byte
        {"\xF5\x80\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // beyond Unicode
    };
    for (const Case& c : cases) {
        std::vector<char32_t> decoded;
        forEachCodePoint(c.text, [&](char32_t cp) { decoded.push_back(cp); });
        EXPECT_EQ(decoded, c.expected) << c.text;
    }
}

class TextRasterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(libraries.ok()) << libraries.error();
        Result<FontSet> found = FontSet::create();
        ASSERT_TRUE(found.ok()) << found.error().message;
        fonts.emplace(std::move(found).value());
    }
    void TearDown() override { fonts.reset(); }

    // Width and height of the text as drawn; {0, 0} when nothing was drawn.
    std::pair<int, int> measure(std::string_view text, TextStyle style = {}) {
        const TextPiece piece{text, {}};
        SDL_Surface* surface = renderText(*fonts, std::span(&piece, 1), style);
        if (surface == nullptr) {
            return {0, 0};
        }
        const std::pair<int, int> size{surface->w, surface->h};
        SDL_FreeSurface(surface);
        return size;
    }

    SdlLibraries libraries{SDL_INIT_EVENTS};
    std::optional<FontSet> fonts;
};

TEST_F(TextRasterTest, EachCharacterIsDrawnWithTheFirstFaceThatHasIt) {
    ASSERT_EQ(fonts->faces().front().family, "DejaVu Sans");
    if (fonts->faces().size() < 2) {
        GTEST_SKIP() << "no Chinese font installed";
    }
    EXPECT_EQ(fonts->faceFor(U'A', 24), 0u);
    const std::size_t chinese = fonts->faceFor(U'中', 24);
    EXPECT_GT(chinese, 0u);
    EXPECT_NE(fonts->faces()[chinese].family, "DejaVu Sans");
    // A character no face has falls back to the first face's missing-glyph box.
    EXPECT_EQ(fonts->faceFor(0x10FFFD, 24), 0u);
}

TEST_F(TextRasterTest, LinesBreakAtNewlinesAndBeforeTheWrapWidth) {
    const auto [oneWidth, oneLine] = measure("tovo tovo tovo");
    ASSERT_GT(oneLine, 0);
    EXPECT_EQ(measure("tovo\ntovo").second, 2 * oneLine);

    TextStyle narrow;
    narrow.wrapPixels = oneWidth * 2 / 3;  // room for two words, not three
    const auto [wrappedWidth, wrappedHeight] = measure("tovo tovo tovo", narrow);
    EXPECT_EQ(wrappedHeight, 2 * oneLine);
    EXPECT_LE(wrappedWidth, narrow.wrapPixels);

    // Chinese has no spaces: it breaks between characters.
    const auto [cjkWidth, cjkHeight] = measure("交换两个相邻托沃");
    TextStyle half;
    half.wrapPixels = cjkWidth / 2 + 1;
    EXPECT_EQ(measure("交换两个相邻托沃", half).second, 2 * cjkHeight);

    // A word longer than the width still shows, cut where it must be.
    TextStyle tiny;
    tiny.wrapPixels = 10;
    EXPECT_GT(measure("unbreakable", tiny).second, 2 * oneLine);
}

TEST_F(TextRasterTest, EffectsWidenTheTextAndEmptyTextDrawsNothing) {
    const auto plain = measure("Tovos");
    TextStyle outlined;
    outlined.effect = TextOutlineKind::Outline;
    outlined.outline = 2;
    EXPECT_EQ(measure("Tovos", outlined).first, plain.first + 4);
    TextStyle shadowed;
    shadowed.effect = TextOutlineKind::Shadow;
    shadowed.shadowX = 3;
    shadowed.shadowY = 2;
    EXPECT_EQ(measure("Tovos", shadowed), std::make_pair(plain.first + 3, plain.second + 2));

    EXPECT_EQ(measure(""), std::make_pair(0, 0));
    EXPECT_GT(measure("bad \xFF bytes").first, 0);
}

TEST_F(TextRasterTest, MarksBelowTheBaselineAreKept) {
    // An underscore sits below the face's descent in some fonts: "Angle2_0" must not read
    // "Angle2 0".
    for (int pixelSize : {12, 18, 24, 36}) {
        TextStyle style;
        style.pixelSize = pixelSize;
        const TextPiece piece{"_", {}};
        SDL_Surface* surface = renderText(*fonts, std::span(&piece, 1), style);
        ASSERT_NE(surface, nullptr);
        int inked = 0;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                inked += (row[x] >> 24) > 128 ? 1 : 0;
            }
        }
        SDL_FreeSurface(surface);
        EXPECT_GE(inked, pixelSize / 3) << "at " << pixelSize << " px";
    }
}

// The pixels of the text as drawn, row by row; empty when nothing was drawn.
std::vector<std::uint32_t> drawnPixels(FontSet& fonts, std::string_view text,
                                       const TextStyle& style) {
    const TextPiece piece{text, {}};
    SDL_Surface* surface = renderText(fonts, std::span(&piece, 1), style);
    if (surface == nullptr) {
        return {};
    }
    std::vector<std::uint32_t> pixels;
    pixels.push_back(static_cast<std::uint32_t>(surface->w));
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        pixels.insert(pixels.end(), row, row + surface->w);
    }
    SDL_FreeSurface(surface);
    return pixels;
}

TEST_F(TextRasterTest, AFontUsedAtOtherSizesDrawsAsIfFreshlyOpened) {
    // Fonts are shared between sizes: whatever size and effect the set served last, a label
    // comes out as a set that never drew anything else would draw it.
    TextStyle plain;
    plain.pixelSize = 30;
    TextStyle outlined = plain;
    outlined.effect = TextOutlineKind::Outline;
    outlined.outline = 2;
    const std::string text = "Play 42 \xe4\xb8\xad";
    std::vector<std::vector<std::uint32_t>> fresh;
    for (const TextStyle& style : {plain, outlined}) {
        Result<FontSet> unused = FontSet::create();
        ASSERT_TRUE(unused.ok());
        fresh.push_back(drawnPixels(unused.value(), text, style));
        ASSERT_FALSE(fresh.back().empty());
    }
    for (int other : {12, 64, 29}) {
        TextStyle between = outlined;
        between.pixelSize = other;
        ASSERT_FALSE(drawnPixels(*fonts, text, between).empty());
        EXPECT_EQ(drawnPixels(*fonts, text, plain), fresh[0]) << "after " << other << " px";
        EXPECT_EQ(drawnPixels(*fonts, text, outlined), fresh[1]) << "after " << other << " px";
    }
    EXPECT_NE(drawnPixels(*fonts, text, TextStyle{.pixelSize = 31}), fresh[0]);
}

}  // namespace
}  // namespace tovos::platform
