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

// The packed board atlas of this build: its "Item1" shows first in the panel, and the middle of
// the drawn icon has the colours of the middle of the sprite in the atlas page.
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
    int r = 0, g = 0, b = 0, n = 0;
    const int cx = item1->x + item1->width / 2;
    const int cy = item1->y + item1->height / 2;
    for (int y = cy - 4; y <= cy + 4; ++y) {
        for (int x = cx - 4; x <= cx + 4; ++x) {
            const Uint32 p = static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
            r += static_cast<int>((p >> 16) & 0xFF);
            g += static_cast<int>((p >> 8) & 0xFF);
            b += static_cast<int>(p & 0xFF);
            ++n;
        }
    }
    SDL_FreeSurface(argb);
    EXPECT_TRUE(colorNear(meanAround(centre(icon), 2), {r / n, g / n, b / n}, 30));
}

}  // namespace
}  // namespace tovos
