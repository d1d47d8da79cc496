/*
 * Checks two halves of early atlas decoding: that a page decoded ahead is handed out for its own
 * file, and that the renderer asks its page source for pixels before reading a file. The fixture
 * adds a second atlas and a broken one to the shared fixture atlas. The first test drives the
 * prefetch alone, and the second puts a lambda in the page source's place. Both use the same kind
 * of call: a path goes in, and a surface the receiver must free, or null, comes out.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/render/sdl/AtlasPagePrefetch.h"
#include "platform/render/sdl/OffscreenCanvas.h"

namespace tovos::platform {
namespace {

using testing::FixtureAtlas;

// A plain page of one colour, saved as a PNG.
void writePage(const std::filesystem::path& file, int width, int height, testing::Rgb colour) {
    SDL_Surface* page =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(page, nullptr,
                 SDL_MapRGBA(page->format, static_cast<Uint8>(colour.r),
                             static_cast<Uint8>(colour.g), static_cast<Uint8>(colour.b), 255));
    IMG_SavePNG(page, file.c_str());
    SDL_FreeSurface(page);
}

class AtlasPagePrefetchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A later atlas that also names "Item1", on a page of its own, and one whose page is
        // no image.
        writePage(later.path() / "later_0.png", 4, 2, testing::kBlue);
        // The temporary stream closes at the end of the statement, so the index is complete on
        // disk before a test reads it.
        std::ofstream(later.path() / "later.json") << R"({"pages": ["later_0.png"],
            "sprites": {"Item1": {"page": 0, "x": 0, "y": 0, "w": 4, "h": 2}}})";
        // The index that names this page is well formed, so the decode of the page is the step
        // that fails.
        std::ofstream(later.path() / "broken_0.png") << "not a picture";
        std::ofstream(later.path() / "broken.json") << R"({"pages": ["broken_0.png"],
            "sprites": {"Cracked": {"page": 0, "x": 0, "y": 0, "w": 4, "h": 2}}})";
    }

    std::filesystem::path fixturePage() const { return atlas.dir() / "fixture_0.png"; }

    FixtureAtlas atlas;
    testing::TempDir later;
};

TEST_F(AtlasPagePrefetchTest, ThePageOfTheSpriteIsDecodedAheadAndTakenOnceByItsFile) {
    struct Case {
        std::string sprite;
        std::vector<std::filesystem::path> indexes;
        // Empty when there is nothing to take, either because no index names the sprite or because
        // its page cannot be decoded.
        std::optional<std::filesystem::path> page;  // the file the decoded page is taken for
        int width = 0;
    };
    const std::filesystem::path laterIndex = later.path() / "later.json";
    const std::filesystem::path brokenIndex = later.path() / "broken.json";
    // The last index that names the sprite decides: "Item1" gives the 4 wide page for {fixture,
    // later} and the 64 wide one for {later, fixture}. An index that is missing is passed over and
    // the next one still counts.
    const Case cases[] = {
        {"Quad", {atlas.indexFile()}, fixturePage(), 64},
        {"Item1", {atlas.indexFile(), laterIndex}, later.path() / "later_0.png", 4},
        {"Item1", {laterIndex, atlas.indexFile()}, fixturePage(), 64},
        {"NoSuchSprite", {atlas.indexFile()}, std::nullopt},
        {"Cracked", {brokenIndex}, std::nullopt},
        {"Quad", {later.path() / "missing.json", atlas.indexFile()}, fixturePage(), 64},
    };
    for (const Case& c : cases) {
        AtlasPagePrefetch prefetch(c.indexes, c.sprite);
        // Asking for another file gives null and must not use up the decoded page, which the loop
        // below still expects to get.
        EXPECT_EQ(prefetch.take(later.path() / "other_0.png"), nullptr) << c.sprite;
        for (const std::filesystem::path& file : {fixturePage(), later.path() / "later_0.png"}) {
            SDL_Surface* page = prefetch.take(file);
            if (c.page && file == *c.page) {
                ASSERT_NE(page, nullptr) << c.sprite << " from " << file;
                EXPECT_EQ(page->w, c.width) << c.sprite;
                // Taking the page passes its ownership on, so it is freed here and a second take
                // has nothing left to give.
                SDL_FreeSurface(page);
                EXPECT_EQ(prefetch.take(file), nullptr) << "taken twice: " << c.sprite;
            } else {
                EXPECT_EQ(page, nullptr) << c.sprite << " from " << file;
            }
        }
    }
    // A page nobody takes is freed with the prefetch (the leak check of the sanitizer build).
    AtlasPagePrefetch untaken({atlas.indexFile()}, "Quad");
}

TEST_F(AtlasPagePrefetchTest, TheRendererDrawsThePixelsItsPageSourceGivesAndDecodesTheRest) {
    Result<std::unique_ptr<OffscreenCanvas>> made = OffscreenCanvas::create({32, 32});
    ASSERT_TRUE(made.ok()) << made.error().message;
    SdlRenderer& renderer = made.value()->renderer();
    ASSERT_TRUE(renderer.loadAtlas(atlas.indexFile()).ok());
    // Both atlases name "Item1". This one is loaded last, so its blue sprite is the one drawn
    // below.
    ASSERT_TRUE(renderer.loadAtlas(later.path() / "later.json").ok());

    // The source holds the fixture's page, painted orange all over: what it gives is drawn.
    std::vector<std::filesystem::path> asked;
    renderer.setPageSource([&](const std::filesystem::path& file) -> SDL_Surface* {
        asked.push_back(file);
        if (file != fixturePage()) {
            return nullptr;
        }
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 255, 128, 0, 255));
        return page;
    });
    renderer.beginFrame(Color{0, 0, 0, 1});
    const DrawItem quad = testing::spriteItem("Quad", {0, 0, 16, 16});
    const DrawItem item = testing::spriteItem("Item1", {16, 16, 16, 16});
    renderer.drawItems(std::span(&quad, 1));
    renderer.drawItems(std::span(&item, 1));
    // The items may still be waiting in a batch, so the flush has to come before the pixels are
    // read. (8, 8) and (24, 24) are the middles of the two 16 x 16 squares.
    renderer.flush();
    EXPECT_TRUE(testing::colorNear(made.value()->pixel(8, 8), testing::kOrange));
    // The later atlas's page was not in the source: it came from its file.
    EXPECT_TRUE(testing::colorNear(made.value()->pixel(24, 24), testing::kBlue));
    // The exact list also proves that each page was asked for once, in the order in which the
    // sprites were drawn.
    EXPECT_EQ(asked,
              (std::vector<std::filesystem::path>{fixturePage(), later.path() / "later_0.png"}));
}

}  // namespace
}  // namespace tovos::platform
