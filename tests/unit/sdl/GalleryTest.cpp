#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "desktop/Gallery.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/sdl/OffscreenCanvas.h"

namespace tovos {
namespace {

using namespace platform;
using testing::colorNear;

// The gallery on the headless host, drawn off-screen at the desktop size with the fixture atlas.
class GalleryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Result<std::unique_ptr<OffscreenCanvas>> made = OffscreenCanvas::create({480, 800});
        ASSERT_TRUE(made.ok()) << made.error().message;
        canvas = std::move(made).value();
        ASSERT_TRUE(canvas->renderer().loadAtlas(atlas.indexFile()).ok());
        gallery.setSprites(canvas->renderer().spriteNames(), &canvas->renderer().atlas());
    }

    void frame() {
        host.runFrame();
        canvas->renderer().beginFrame(Color{0, 0, 0, 1});
        gallery.paint(canvas->renderer());
        canvas->renderer().flush();
    }

    // The mean colour of a small square round the point.
    Color meanAround(Vec2 p, int radius = 3) {
        Color sum{0, 0, 0, 0};
        int n = 0;
        for (int y = -radius; y <= radius; ++y) {
            for (int x = -radius; x <= radius; ++x) {
                const Color c = canvas->pixel(static_cast<int>(p.x) + x, static_cast<int>(p.y) + y);
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 0};
                ++n;
            }
        }
        return {sum.r / n, sum.g / n, sum.b / n, 1};
    }

    static Vec2 centre(Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

    testing::FixtureAtlas atlas;
    std::unique_ptr<OffscreenCanvas> canvas;
    Gallery gallery{GallerySetup{{}, nullptr, {}, "ButtonClip", "MapMusic"}};
    HeadlessHost host{gallery};
};

TEST_F(GalleryTest, ShowsEachAtlasSpriteInThePanelAtItsPlace) {
    frame();
    // The fixture's names sorted: Frame, GlowAdditive, Item1, Quad, Spark; three to a row.
    // Item1 is the third: the top row's last cell.
    const Rect icon = gallery.iconRect("Item1");
    ASSERT_FALSE(icon.empty());
    EXPECT_NEAR(icon.y + icon.height, 800 - 72 * 0.75 - 6 * 0.75, 2.0);
    EXPECT_GT(icon.x, 480 * 2 / 3.0 - 10);
    EXPECT_TRUE(colorNear(meanAround(centre(icon)), testing::kOrange, 12));
    // The quad's top-left quarter is red on screen too.
    const Rect quad = gallery.iconRect("Quad");
    ASSERT_FALSE(quad.empty());
    EXPECT_TRUE(colorNear(meanAround({quad.x + quad.width / 4, quad.y + quad.height * 3 / 4}, 2),
                          testing::kRed, 12));
}

TEST_F(GalleryTest, TheButtonAndTheToggleAnswerTaps) {
    frame();
    const ObjectHandle button = gallery.buttonObject();
    const ObjectHandle toggle = gallery.toggleObject();
    Rect buttonRect, toggleBox;
    for (const DrawItem& item : gallery.drawList().items()) {
        if (item.object == button) {
            buttonRect = item.screenRect;
        }
    }
    for (const HitTarget& hit : gallery.drawList().hitTargets()) {
        if (hit.object == toggle) {
            toggleBox = hit.screenToLocal.inverse().bounds(hit.box);
        }
    }
    ASSERT_FALSE(buttonRect.empty());
    ASSERT_FALSE(toggleBox.empty());
    const Vec2 b = centre(buttonRect);
    const Vec2 t = centre(toggleBox);
    host.queueTap(0.1, 0, {b.x, b.y});
    host.queueTap(0.5, 0, {b.x, b.y});
    host.queueTap(0.9, 0, {t.x, t.y});
    host.runFor(1.2);
    EXPECT_EQ(gallery.presses(), 2);
    EXPECT_TRUE(gallery.toggleOn());
    EXPECT_EQ(host.nullAudio().oneShots(), (std::vector<std::string>{"ButtonClip", "ButtonClip"}));
    EXPECT_EQ(host.nullAudio().music(), "MapMusic");
}

TEST_F(GalleryTest, ASwipeOverThePanelScrollsTheSprites) {
    gallery.setSprites(
        [] {
            std::vector<std::string> names;
            for (int i = 0; i < 60; ++i) {
                names.push_back(i == 9 ? "Quad" : "Item1");  // the Quad in the fourth row
            }
            return names;
        }(),
        &canvas->renderer().atlas());
    frame();
    const float before = gallery.iconRect("Quad").y;
    host.queueSwipe(0.1, 0, {240, 500}, {240, 600}, 0.2, 4);
    host.runFor(0.5);
    EXPECT_NEAR(gallery.iconRect("Quad").y, before + 100, 1.0);
}

// The packed board atlas of this build: its "Item1" shows first in the panel, and every part of
// the drawn icon has the colours of the same part of the sprite in the atlas page.
TEST_F(GalleryTest, ThePackedAtlasShowsItsFirstPieceAtTheTopLeftOfThePanel) {
    const std::filesystem::path index =
        std::filesystem::path(TOVOS_GENERATED_DIR) / "atlas" / "board.json";
    ASSERT_TRUE(std::filesystem::exists(index)) << index << " is made by the build";
    ASSERT_TRUE(canvas->renderer().loadAtlas(index).ok());
    const AtlasSprite* item1 = canvas->renderer().atlas().find("Item1");
    ASSERT_NE(item1, nullptr);
    const std::vector<std::string> order = Gallery::showingOrder(canvas->renderer().spriteNames());
    ASSERT_EQ(order.front(), "Item1");
    gallery.setSprites(order, &canvas->renderer().atlas());
    frame();

    const Rect icon = gallery.iconRect("Item1");
    ASSERT_FALSE(icon.empty());
    EXPECT_LT(icon.x, 40.0f);                             // first column
    EXPECT_NEAR(icon.top(), 800 - (72 + 6) * 0.75, 2.0);  // first row

    SDL_Surface* page =
        IMG_Load((index.parent_path() /
                  canvas->renderer().atlas().pages()[static_cast<std::size_t>(item1->page)])
                     .c_str());
    ASSERT_NE(page, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(page, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(page);
    ASSERT_NE(argb, nullptr);
    // What the icon's cell shows round the icon: the sprite is drawn over it.
    const Color cell =
        canvas->pixel(static_cast<int>(icon.x) - 2, static_cast<int>(icon.y + icon.height / 2));
    const int background[] = {static_cast<int>(std::lround(cell.r * 255.0f)),
                              static_cast<int>(std::lround(cell.g * 255.0f)),
                              static_cast<int>(std::lround(cell.b * 255.0f))};
    // A pixel of the whole sprite (from its top-left corner) as it shows over that background;
    // the margins trimmed away are clear.
    const PixelRect stored =
        item1->trim.value_or(PixelRect{0, 0, item1->storedWidth(), item1->storedHeight()});
    const auto spritePixel = [&](int x, int y, int channel) {
        const int under = background[channel];
        if (x < stored.x || y < stored.y || x >= stored.x + stored.width ||
            y >= stored.y + stored.height) {
            return under;
        }
        const int px = item1->x + x - stored.x;
        const int py = item1->y + y - stored.y;
        const Uint32 p = static_cast<const Uint32*>(argb->pixels)[py * argb->pitch / 4 + px];
        const int alpha = static_cast<int>(p >> 24);
        const int value = static_cast<int>((p >> (16 - 8 * channel)) & 0xFF);
        return (value * alpha + under * (255 - alpha)) / 255;
    };
    // A grid over the whole icon, edges and corners included: each drawn pixel lies within the
    // colours of the sprite pixels within three of the place it shows (the downscale and its
    // filtering mix neighbours, no more).
    int checked = 0;
    int lit = 0;
    for (int gy = 0; gy < 9; ++gy) {
        for (int gx = 0; gx < 9; ++gx) {
            const float u = (static_cast<float>(gx) + 0.5f) / 9.0f;
            const float v = (static_cast<float>(gy) + 0.5f) / 9.0f;
            const Color drawn = canvas->pixel(static_cast<int>(icon.x + u * icon.width),
                                              static_cast<int>(icon.y + v * icon.height));
            const int sx = static_cast<int>(u * static_cast<float>(item1->width));
            const int sy = static_cast<int>((1.0f - v) * static_cast<float>(item1->height));
            const float channels[] = {drawn.r, drawn.g, drawn.b};
            for (int c = 0; c < 3; ++c) {
                int lo = 255, hi = 0;
                for (int ny = sy - 3; ny <= sy + 3; ++ny) {
                    for (int nx = sx - 3; nx <= sx + 3; ++nx) {
                        lo = std::min(lo, spritePixel(nx, ny, c));
                        hi = std::max(hi, spritePixel(nx, ny, c));
                    }
                }
                const int seen = static_cast<int>(std::lround(channels[c] * 255.0f));
                lit += std::abs(seen - background[c]) > 16 ? 1 : 0;
                EXPECT_TRUE(seen >= lo - 8 && seen <= hi + 8)
                    << "icon pixel " << gx << "," << gy << " channel " << c << ": " << seen
                    << " outside " << lo << ".." << hi;
            }
            ++checked;
        }
    }
    EXPECT_GT(lit, 60) << "the sprite shows over its cell";
    SDL_FreeSurface(argb);
    EXPECT_EQ(checked, 81);
}

}  // namespace
}  // namespace tovos
