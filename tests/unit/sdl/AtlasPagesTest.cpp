/*
 * Exercises the store that turns atlas page files into textures when a sprite is first asked for,
 * then drops, packs or recuts them. The tests register one page with addPage, call find with a
 * sprite and a time in milliseconds, and judge the work done by decodes(), pixels(), packedBytes()
 * and the textures reported to onDrop. Time is an argument, so a minute passes without waiting.
 * Small and large sprites follow different rules: the small ones of a page are cut together, while
 * a large one is cut when it is drawn. The sum 8 * 6 + 2 * 8 * 8 = 176 that recurs is the three
 * small sprites at full size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/core/Log.h"
#include "platform/render/sdl/AtlasPages.h"

namespace tovos::platform {
namespace {

// A software renderer on a small surface, and a 600 x 560 blue page holding a red small sprite,
// a neighbour and a large one (a screen's background).
class AtlasPagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_Surface* page =
            SDL_CreateRGBSurfaceWithFormat(0, 600, 560, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 0, 0, 255, 255));
        const SDL_Rect red{4, 2, 8, 6};
        SDL_FillRect(page, &red, SDL_MapRGBA(page->format, 255, 0, 0, 255));
        // In the sprite's own texels the hole starts at (4, 4), since the sprite begins at (40,
        // 0). Its corner texel stays blue.
        const SDL_Rect hole{44, 4, 2, 2};  // inside the see-through sprite
        SDL_FillRect(page, &hole, SDL_MapRGBA(page->format, 0, 0, 0, 0));
        file = dir.path() / "page.png";
        ASSERT_EQ(IMG_SavePNG(page, file.c_str()), 0);
        SDL_FreeSurface(page);
    }
    void TearDown() override {
        // The software renderer draws into the surface, so it has to go before the surface does.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    static AtlasSprite at(int x, int y, int w, int h) {
        AtlasSprite s;
        s.x = x;
        s.y = y;
        s.width = w;
        s.height = h;
        return s;
    }
    void addPage(AtlasPages& pages) {
        // The size is given along with the file, so registering a page needs no decode. The
        // sprites added next belong to this page.
        pages.addFile(file, 600, 560);
        for (const AtlasSprite& s : {small, neighbour, large, seeThrough}) {
            pages.addSprite(s);
        }
    }
    // The texel's colour as 0xRRGGBB, read through a copy onto the renderer's surface.
    std::uint32_t texel(const AtlasPages::Texels& t, int x, int y) {
        // x and y of the result are where the sprite starts within its texture. Adding them lets
        // this helper read a cut sprite and a whole page alike.
        const SDL_Rect from{t.x + x, t.y + y, 1, 1};
        const SDL_Rect to{0, 0, 1, 1};
        // Without blending the texel replaces what an earlier call left on the surface, so a clear
        // texel cannot show an old colour.
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, t.texture, &from, &to);
        // Render calls are queued, and the surface holds the copied texel only after the flush.
        // The mask then strips the alpha byte.
        SDL_RenderFlush(renderer);
        return *static_cast<const std::uint32_t*>(surface->pixels) & 0xFFFFFFu;
    }

    testing::TempDir dir;
    std::filesystem::path file;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    const AtlasSprite small = at(4, 2, 8, 6);
    const AtlasSprite neighbour = at(20, 0, 8, 8);
    const AtlasSprite large = at(0, 40, 600, 500);
    const AtlasSprite seeThrough = at(40, 0, 8, 8);
};

TEST_F(AtlasPagesTest, APageIsCutIntoItsSpritesAndOnlyTheirPixelsAreKept) {
    ScopedLogCapture quiet;
    // The second argument turns cutting on. The pages live in the test body, so their textures are
    // destroyed before TearDown destroys the renderer.
    AtlasPages pages(renderer, true);
    addPage(pages);
    EXPECT_EQ(pages.decodes(), 0) << "nothing is decoded before a sprite is asked for";

    const AtlasPages::Texels cut = pages.find(small, 1'000);
    ASSERT_NE(cut.texture, nullptr);
    EXPECT_EQ(pages.decodes(), 1);
    EXPECT_EQ(cut.width, 8);
    EXPECT_EQ(cut.height, 6);
    EXPECT_EQ(texel(cut, 0, 0), 0xFF0000u);
    EXPECT_EQ(texel(cut, 7, 5), 0xFF0000u);
    // The small sprites of the page are cut with it; the large one waits until it is drawn.
    EXPECT_EQ(pages.pixels(), 8u * 6u + 2u * 8u * 8u);
    EXPECT_TRUE(cut.opaque);
    EXPECT_FALSE(pages.find(seeThrough, 1'000).opaque) << "two of its texels are clear";
    EXPECT_EQ(texel(pages.find(neighbour, 2'000), 0, 0), 0x0000FFu);
    EXPECT_EQ(pages.decodes(), 1);

    // The page's pixels were not kept after the first cut, so the large sprite costs a second
    // decode. (599, 499) is its far corner, which shows that it was cut in full.
    EXPECT_EQ(texel(pages.find(large, 3'000), 599, 499), 0x0000FFu);
    EXPECT_EQ(pages.decodes(), 2);
    EXPECT_EQ(pages.find(small, 4'000).texture, cut.texture) << "cut once";
}

TEST_F(AtlasPagesTest, LargeSpritesGoWhenUnusedForAMinuteAndSmallOnesStay) {
    ScopedLogCapture quiet;
    AtlasPages pages(renderer, true);
    addPage(pages);
    // This one decode cuts the small sprites too, so the find for the small one adds none. The
    // count of 2 at the end is therefore the large sprite coming back.
    SDL_Texture* background = pages.find(large, 0).texture;
    ASSERT_NE(background, nullptr);
    ASSERT_NE(pages.find(small, 0).texture, nullptr);

    // The pointers are noted for comparison and never followed, because the textures behind them
    // are gone after the callback.
    std::vector<SDL_Texture*> dropped;
    const auto note = [&](SDL_Texture* texture) { dropped.push_back(texture); };
    pages.onDrop(note);
    // The large sprite was last used at 0, so it has been idle for 50 seconds here and 61 at the
    // next trim, either side of the minute.
    pages.trim(50'000);
    EXPECT_TRUE(dropped.empty());
    pages.trim(61'000);
    EXPECT_EQ(dropped, std::vector<SDL_Texture*>{background}) << "told before it goes";
    EXPECT_EQ(pages.pixels(), 8u * 6u + 2u * 8u * 8u);
    ASSERT_NE(pages.find(large, 62'000).texture, nullptr) << "and comes back when shown again";
    EXPECT_EQ(pages.decodes(), 2);
}

TEST_F(AtlasPagesTest, ALargeSpriteIsKeptAtTheSizeItIsShownAtUntilThatChanges) {
    ScopedLogCapture quiet;
    AtlasPages pages(renderer, true);
    addPage(pages);
    std::vector<SDL_Texture*> dropped;
    pages.onDrop([&](SDL_Texture* texture) { dropped.push_back(texture); });

    // The point is the size on screen. At 300 x 250 the sprite takes 75,000 pixels instead of the
    // 300,000 of its own size.
    const AtlasPages::Texels shown = pages.find(large, 0, SDL_Point{300, 250});
    ASSERT_NE(shown.texture, nullptr);
    EXPECT_EQ(shown.width, 300);
    EXPECT_EQ(shown.height, 250);
    EXPECT_TRUE(shown.opaque);
    EXPECT_EQ(texel(shown, 299, 249), 0x0000FFu);
    EXPECT_EQ(pages.pixels(), 300u * 250u + 8u * 6u + 2u * 8u * 8u) << "not its own 600 x 500";
    EXPECT_EQ(pages.find(large, 10, SDL_Point{300, 250}).texture, shown.texture);
    EXPECT_EQ(pages.decodes(), 1);

    // Shown at another size (a resized window): cut again at its own size, and kept so.
    const AtlasPages::Texels resized = pages.find(large, 20, SDL_Point{310, 258});
    // One change of size is enough to give up the shown size for good. Going back to 300 x 250
    // below still finds the 600 wide cut, so repeated resizing costs no more decodes.
    EXPECT_EQ(resized.width, 600);
    EXPECT_EQ(pages.decodes(), 2);
    EXPECT_EQ(dropped, std::vector<SDL_Texture*>{shown.texture});
    EXPECT_EQ(pages.find(large, 30, SDL_Point{300, 250}).width, 600);
    EXPECT_EQ(pages.decodes(), 2);
    // Small sprites are never kept stretched.
    EXPECT_EQ(pages.find(small, 40, SDL_Point{16, 12}).width, 8);
}

TEST_F(AtlasPagesTest, UnderAShownScaleSmallSpritesAreKeptShrunkAndLargeOnesAtTheirShownSize) {
    ScopedLogCapture quiet;
    AtlasPages pages(renderer, true);
    addPage(pages);
    pages.setShownScale(0.5f);

    const AtlasPages::Texels cut = pages.find(small, 0);
    ASSERT_NE(cut.texture, nullptr);
    EXPECT_EQ(cut.width, 4);
    EXPECT_EQ(cut.height, 3);
    EXPECT_EQ(texel(cut, 3, 2), 0xFF0000u);
    EXPECT_TRUE(cut.opaque);
    // At half scale 8 x 6 becomes 4 x 3 and each 8 x 8 becomes 4 x 4, which makes 12 + 32 = 44
    // pixels.
    EXPECT_EQ(pages.pixels(), 4u * 3u + 2u * 4u * 4u);
    EXPECT_FALSE(pages.find(seeThrough, 0).opaque) << "its clear texels are shrunk, not lost";

    // The size asked for wins over the scale: half of 600 would be 300, not 310.
    EXPECT_EQ(pages.find(large, 0, SDL_Point{310, 258}).width, 310) << "the size it is shown at";
    EXPECT_EQ(pages.find(large, 0).width, 600) << "drawn turned: at its own size, not the scale";
}

TEST_F(AtlasPagesTest, AfterTheScaleChangesEachCutPageIsCutAgainOnceAndOnlyWhenAsked) {
    ScopedLogCapture quiet;
    AtlasPages pages(renderer, true);
    addPage(pages);
    // The result tells whether a page was cut again, so false means there was nothing to do.
    EXPECT_FALSE(pages.recutOnePage()) << "nothing is cut yet";
    pages.setShownScale(0.75f);
    EXPECT_FALSE(pages.recutOnePage()) << "a page never drawn waits for its first draw";
    EXPECT_EQ(pages.decodes(), 0);

    const AtlasPages::Texels before = pages.find(small, 0);
    // 8 texels at 0.75 make 6.
    ASSERT_EQ(before.width, 6);
    std::vector<SDL_Texture*> dropped;
    pages.onDrop([&](SDL_Texture* texture) { dropped.push_back(texture); });
    pages.setShownScale(0.75f);
    EXPECT_FALSE(pages.recutOnePage()) << "the same scale again changes nothing";

    pages.setShownScale(0.5f);
    // A new scale leaves the textures in use alone. They change in recutOnePage, which spends one
    // decode on a whole page, so the caller chooses when to pay for it.
    EXPECT_EQ(pages.find(small, 10).width, 6) << "drawn as it is until the page is cut again";
    EXPECT_EQ(pages.decodes(), 1);
    EXPECT_TRUE(pages.recutOnePage());
    EXPECT_EQ(pages.decodes(), 2);
    // The large sprite was never drawn in this test, so it has no texture to drop.
    EXPECT_EQ(dropped.size(), 3u) << "the three small sprites, each told before it goes";
    const AtlasPages::Texels after = pages.find(small, 20);
    EXPECT_EQ(after.width, 4);
    EXPECT_EQ(texel(after, 0, 0), 0xFF0000u);
    EXPECT_EQ(pages.pixels(), 4u * 3u + 2u * 4u * 4u);
    EXPECT_FALSE(pages.recutOnePage());
    EXPECT_EQ(pages.decodes(), 2);
}

TEST_F(AtlasPagesTest, APageThatCannotBeDecodedAgainKeepsItsOldCutsAndIsNotTriedForever) {
    ScopedLogCapture quiet;
    AtlasPages pages(renderer, true);
    addPage(pages);
    ASSERT_EQ(pages.find(small, 0).width, 8);
    // With the file gone the next decode must fail, while the textures already cut do not depend
    // on it.
    std::filesystem::remove(file);
    pages.setShownScale(0.5f);
    EXPECT_FALSE(pages.recutOnePage());
    // The failed attempt counts as a decode too, which is how the next call can be seen not to try
    // again.
    EXPECT_EQ(pages.decodes(), 2);
    EXPECT_FALSE(pages.recutOnePage());
    EXPECT_EQ(pages.decodes(), 2) << "tried once";
    const AtlasPages::Texels kept = pages.find(small, 10);
    ASSERT_NE(kept.texture, nullptr);
    // Texel (7, 5) exists only in the 8 x 6 cut, as a half scale one would end at (3, 2).
    EXPECT_EQ(texel(kept, 7, 5), 0xFF0000u);
}

TEST_F(AtlasPagesTest, SpritesUnusedForAWhileArePackedAndUnpackedWithoutADecode) {
    ScopedLogCapture quiet;
    AtlasPages pages(renderer, true);
    addPage(pages);
    SDL_Texture* background = pages.find(large, 0).texture;
    const AtlasPages::Texels first = pages.find(small, 0);
    ASSERT_NE(first.texture, nullptr);
    std::vector<SDL_Texture*> dropped;
    pages.onDrop([&](SDL_Texture* texture) { dropped.push_back(texture); });

    // The neighbour and the see-through sprite were cut along with the page at 0 but never asked
    // for, so their wait is one second, reached at exactly 1,000.
    EXPECT_FALSE(pages.packIdle(999));
    EXPECT_TRUE(pages.packIdle(1'000)) << "never drawn since the page was cut: after a second";
    EXPECT_EQ(dropped.size(), 2u) << "the neighbour and the see-through one, each told";
    EXPECT_EQ(pages.pixels(), 600u * 500u + 8u * 6u);
    // Each find starts the five seconds anew: 2,500 + 5,000 = 7,500, and one millisecond less is
    // too early.
    pages.find(small, 2'500);
    EXPECT_FALSE(pages.packIdle(7'499)) << "a drawn sprite waits five seconds";
    EXPECT_TRUE(pages.packIdle(7'500));
    EXPECT_EQ(pages.pixels(), 600u * 500u) << "large sprites are never packed";
    EXPECT_FALSE(pages.packIdle(20'000));
    EXPECT_EQ(pages.find(large, 20'000).texture, background);
    const std::size_t packed = pages.packedBytes();
    EXPECT_GT(packed, 0u);
    // Unpacked, the three sprites would take 176 texels of 4 bytes, or 704 bytes.
    EXPECT_LT(packed, (8u * 6u + 2u * 8u * 8u) * 4u);

    // Drawn again: the same texels, from memory.
    const AtlasPages::Texels back = pages.find(small, 30'000);
    ASSERT_NE(back.texture, nullptr);
    EXPECT_EQ(back.width, 8);
    EXPECT_EQ(texel(back, 0, 0), 0xFF0000u);
    EXPECT_EQ(texel(back, 7, 5), 0xFF0000u);
    EXPECT_TRUE(back.opaque);
    const AtlasPages::Texels clear = pages.find(seeThrough, 30'000);
    EXPECT_FALSE(clear.opaque);
    EXPECT_EQ(texel(clear, 0, 0), 0x0000FFu);
    EXPECT_EQ(pages.decodes(), 1) << "the page once, nothing since";
    // A sprite drawn again gives up its packed copy, so the total shrinks by the two that came
    // back. The neighbour stays packed.
    EXPECT_LT(pages.packedBytes(), packed);
    EXPECT_FALSE(pages.packIdle(34'000)) << "drawn again, idle for only four seconds";
}

TEST_F(AtlasPagesTest, PackedSpritesAreCutAgainAtANewScale) {
    ScopedLogCapture quiet;
    AtlasPages pages(renderer, true);
    addPage(pages);
    ASSERT_NE(pages.find(small, 0).texture, nullptr);
    // At 5,000 both waits are over, the one second of the sprites never drawn and the five of the
    // small one, so no small sprite is left as a texture.
    ASSERT_TRUE(pages.packIdle(5'000));
    ASSERT_GT(pages.packedBytes(), 0u);
    pages.setShownScale(0.5f);
    EXPECT_TRUE(pages.recutOnePage());
    // Packed texels are of the old scale, so the recut discards them. Otherwise the find below
    // would unpack an 8 wide sprite instead of giving a 4 wide one.
    EXPECT_EQ(pages.packedBytes(), 0u);
    const AtlasPages::Texels cut = pages.find(small, 11'000);
    EXPECT_EQ(cut.width, 4);
    EXPECT_EQ(texel(cut, 3, 2), 0xFF0000u);
}

TEST_F(AtlasPagesTest, AShownScaleOutOfRangeIsTakenAsTheArtsOwnSizeOrItsSmallest) {
    AtlasPages pages(renderer, true);
    // A scale above 1, zero, negative or not a number becomes 1. A positive one that is too small
    // is raised to 0.125, so 1e-6 does not shrink sprites to nothing.
    const struct {
        float given;
        float kept;
    } cases[] = {{0.6f, 0.6f},  {1.0f, 1.0f},          {2.0f, 1.0f},    {0.0f, 1.0f},
                 {-0.5f, 1.0f}, {std::nanf(""), 1.0f}, {1e-6f, 0.125f}, {INFINITY, 1.0f}};
    for (const auto& c : cases) {
        pages.setShownScale(c.given);
        EXPECT_EQ(pages.shownScale(), c.kept) << c.given;
    }
}

TEST_F(AtlasPagesTest, WithoutCuttingAPageIsDecodedOnceAndKeptWhole) {
    ScopedLogCapture quiet;
    AtlasPages pages(renderer, false);
    addPage(pages);
    const AtlasPages::Texels first = pages.find(small, 0);
    ASSERT_NE(first.texture, nullptr);
    // Uncut, the result is the whole page: x and y are the sprite's place on it, and the width is
    // the page's 600 rather than the sprite's 8.
    EXPECT_EQ(first.x, 4);
    EXPECT_EQ(first.y, 2);
    EXPECT_EQ(first.width, 600);
    EXPECT_EQ(texel(first, 0, 0), 0xFF0000u);
    // The page is far past the minute that drops a large cut sprite, yet it stays, and both
    // sprites share its texture.
    pages.trim(100'000);
    EXPECT_EQ(pages.find(large, 100'000).texture, first.texture);
    EXPECT_EQ(pages.decodes(), 1);
}

}  // namespace
}  // namespace tovos::platform
