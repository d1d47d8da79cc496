/*
 * Draws sprites and labels through the SDL renderer onto a small offscreen canvas and checks the
 * pixels, the renderer's counters and its log lines. A frame runs from beginFrame() through
 * drawItems() to flush(), and several tests draw two or more frames to see what the renderer keeps
 * between them. Partial redraws are compared pixel by pixel with the same items drawn whole on a
 * second canvas. The base fixture supplies the canvas and a loaded atlas; the fixtures for trimmed
 * sprites and for labels build on it. Canvas coordinates count y upwards from the bottom, while
 * atlas rectangles count it downwards from the top.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/core/Log.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/sdl/OffscreenCanvas.h"
#include "platform/widgets/Label.h"

namespace tovos::platform {
namespace {

using testing::colorNear;
using testing::FixtureAtlas;
using testing::spriteItem;

// A 64 x 64 black canvas with the fixture atlas loaded.
class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Result<std::unique_ptr<OffscreenCanvas>> made = OffscreenCanvas::create({64, 64});
        ASSERT_TRUE(made.ok()) << made.error().message;
        canvas = std::move(made).value();
        const Status loaded = renderer().loadAtlas(atlas.indexFile());
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        // A black frame is already open when a test body starts, so a test can draw at once. Tests
        // that need several frames begin the later ones themselves.
        renderer().beginFrame(Color{0, 0, 0, 1});
    }

    SdlRenderer& renderer() { return canvas->renderer(); }
    // The span points at the caller's item without copying it. A temporary passed here lives until
    // the whole draw() statement ends.
    void draw(const DrawItem& item) { renderer().drawItems(std::span(&item, 1)); }
    Color at(int x, int y) { return canvas->pixel(x, y); }

    // How many pixels of the canvas differ from `items` drawn whole on a fresh canvas: a frame
    // drawn only where it changed must leave none.
    int pixelsUnlikeAWholeFrameOf(std::span<const DrawItem> items) {
        Result<std::unique_ptr<OffscreenCanvas>> whole = OffscreenCanvas::create({64, 64});
        if (!whole.ok() || !whole.value()->renderer().loadAtlas(atlas.indexFile()).ok()) {
            ADD_FAILURE() << "no canvas to draw the whole frame on";
            // No count of differing pixels can be -1, so a caller expecting 0 fails here as well.
            return -1;
        }
        whole.value()->renderer().beginFrame(Color{0, 0, 0, 1});
        whole.value()->renderer().drawItems(items);
        whole.value()->renderer().flush();
        int differing = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // The colours must be equal exactly. A tolerance would hide the small sampling
                // shifts that a redraw cut to a part of the screen can cause.
                differing += at(x, y) == whole.value()->pixel(x, y) ? 0 : 1;
            }
        }
        return differing;
    }

    // Declared before the canvas and so destroyed after it: the renderer decodes atlas pages from
    // this directory only when a sprite on them is first drawn.
    FixtureAtlas atlas;
    std::unique_ptr<OffscreenCanvas> canvas;
};

TEST_F(RendererTest, SpriteKeepsItsOrientationAndTurnsWithItsTransform) {
    // Unturned: the texture's top row is the top of the screen rectangle.
    draw(spriteItem("Quad", {0, 0, 32, 32}));
    // With y counting upwards, y 24 lies in the upper half of the 32 pixel square and y 8 in the
    // lower. Red and green are thus the texture's top row, blue and white its bottom row.
    EXPECT_TRUE(colorNear(at(8, 24), testing::kRed));
    EXPECT_TRUE(colorNear(at(24, 24), testing::kGreen));
    EXPECT_TRUE(colorNear(at(8, 8), testing::kBlue));
    EXPECT_TRUE(colorNear(at(24, 8), testing::kWhite));

    // A quarter turn counter-clockwise about (48, 48): the top-left quarter goes bottom-left.
    DrawItem turned = spriteItem("Quad", {-8, -8, 16, 16});
    // The red quarter's centre, (-4, 4) before the turn, goes to (-4, -4) and lands at (44, 44).
    // Green goes from (4, 4) to (-4, 4), which is (44, 52). A clockwise turn would swap these
    // places.
    turned.transform = Affine2::fromTrs({48, 48}, 90.0f, {1, 1});
    draw(turned);
    EXPECT_TRUE(colorNear(at(44, 44), testing::kRed));
    EXPECT_TRUE(colorNear(at(52, 44), testing::kBlue));
    EXPECT_TRUE(colorNear(at(44, 52), testing::kGreen));
    EXPECT_TRUE(colorNear(at(52, 52), testing::kWhite));
}

TEST_F(RendererTest, TintAndAlphaMultiplyTheTexture) {
    draw(spriteItem("Quad", {0, 0, 32, 32}, Color{1, 0.5f, 1, 1}));  // white becomes pink
    draw(spriteItem("Item1", {32, 0, 32, 32}, Color{1, 1, 1, 0.5f}));
    // In the white quarter only green is halved, to 128. The second sprite keeps its hue, but half
    // its light is lost against the black background: 255 and 128 become 128 and 64.
    EXPECT_TRUE(colorNear(at(24, 8), {255, 128, 255}));
    EXPECT_TRUE(colorNear(at(48, 16), {128, 64, 0}));
}

TEST_F(RendererTest, AdditiveSpritesAddLightInsteadOfCovering) {
    draw(spriteItem("Item1", {0, 0, 32, 32}, Color{1, 0, 0, 1}));  // red
    draw(spriteItem("GlowAdditive", {0, 0, 32, 32}));              // + green
    // Ordinary blending would have replaced the red with green; only adding the two gives yellow.
    EXPECT_TRUE(colorNear(at(16, 16), {255, 255, 0}));
}

TEST_F(RendererTest, FilledSpritesShowOnlyTheirPart) {
    struct Case {
        const char* name;
        FillDirection direction;
        bool invert;
        float amount;
        Vec2 shown;   // a point inside the filled part (canvas pixels)
        Vec2 hidden;  // a point of the rectangle left empty
    };
    // Amounts are shares of the 64 pixel square. A quarter from the right fills x 48 to 64, so 60
    // is shown and 32 is empty. Three quarters clockwise from the top cover the top right, bottom
    // right and bottom left quarters, which leaves the top left one, where (16, 48) lies, empty.
    const Case cases[] = {
        {"horizontal from the left", FillDirection::Horizontal, false, 0.5f, {12, 32}, {52, 32}},
        {"horizontal from the right", FillDirection::Horizontal, true, 0.25f, {60, 32}, {32, 32}},
        {"vertical from the bottom", FillDirection::Vertical, false, 0.5f, {32, 12}, {32, 52}},
        {"vertical from the top", FillDirection::Vertical, true, 0.5f, {32, 52}, {32, 12}},
        {"radial quarter clockwise from the top",
         FillDirection::Radial360,
         false,
         0.25f,
         {48, 48},
         {16, 48}},
        {"radial quarter the other way", FillDirection::Radial360, true, 0.25f, {16, 48}, {48, 48}},
        {"radial three quarters", FillDirection::Radial360, false, 0.75f, {16, 16}, {16, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing for each case keeps the previous fill from showing through the part that should
        // now be empty.
        renderer().beginFrame(Color{0, 0, 0, 1});
        DrawItem item = spriteItem("Item1", {0, 0, 64, 64});
        item.spriteType = SpriteType::Filled;
        item.fillDirection = c.direction;
        item.invertFill = c.invert;
        item.fillAmount = c.amount;
        draw(item);
        EXPECT_TRUE(colorNear(at(static_cast<int>(c.shown.x), static_cast<int>(c.shown.y)),
                              testing::kOrange));
        EXPECT_TRUE(colorNear(at(static_cast<int>(c.hidden.x), static_cast<int>(c.hidden.y)),
                              testing::kBlack));
    }
}

TEST_F(RendererTest, SlicedSpritesKeepTheirBordersWhenStretched) {
    DrawItem item = spriteItem("Frame", {0, 16, 64, 32});
    item.spriteType = SpriteType::Sliced;
    draw(item);
    EXPECT_TRUE(colorNear(at(1, 32), testing::kRed));    // left border, 4 px wide
    EXPECT_TRUE(colorNear(at(62, 32), testing::kRed));   // right border
    EXPECT_TRUE(colorNear(at(32, 46), testing::kRed));   // top border
    // Stretched as a whole, the 16 texel frame would grow four times across and its border would
    // be 16 pixels wide, so x 8 would be red. Green here shows that the border kept its 4 pixels.
    EXPECT_TRUE(colorNear(at(8, 32), testing::kGreen));  // stretched centre, just inside
    // The sprite's bottom edge is at y 16, so row 20 is the first one above a 4 pixel border. A
    // border stretched twice in height would reach up to 24 and cover it.
    EXPECT_TRUE(colorNear(at(56, 20), testing::kGreen));
}

TEST_F(RendererTest, SlicedSpritesAtFractionalPlacesLeaveNoGapBetweenTheirParts) {
    // Each of the nine parts is blitted on its own; parts meeting between pixels must still
    // meet on screen, or the background shows through as a line. "FrameCut" is "Frame" stored
    // without its outer ring of texels, as the packer keeps a sprite with a clear margin: its
    // parts start at a place the trim moved.
    std::ofstream(atlas.dir() / "cut.json") << R"({"pages": ["fixture_0.png"], "sprites": {
        "FrameCut": {"page": 0, "x": 17, "y": 1, "w": 14, "h": 14, "border": [4, 4, 4, 4],
                     "trim": {"x": 1, "y": 1, "w": 16, "h": 16}}}})";
    ASSERT_TRUE(renderer().loadAtlas(atlas.dir() / "cut.json").ok());
    struct Case {
        const char* sprite;
        Rect local;
        Affine2 transform;
    };
    // Sizes and places are fractional so that the joins fall between pixels. At scale 0.21 a 4
    // unit border is only 0.84 pixel wide, so a whole border part can lie within a single pixel.
    const Case cases[] = {
        {"Frame", {0.6f, 10.3f, 50.7f, 40.45f}, {}},
        {"Frame", {3.35f, 2.8f, 57.5f, 58.3f}, {}},
        {"FrameCut", {-140, -44, 280, 88}, Affine2::fromTrs({32.3f, 30.6f}, 0, {0.21f, 0.21f})},
        {"FrameCut", {-30, -30, 60, 60}, Affine2::fromTrs({31.7f, 32.45f}, 0, {0.93f, 0.87f})},
    };
    for (const Case& c : cases) {
        const Rect r = c.transform.bounds(c.local);
        SCOPED_TRACE(::testing::Message() << c.sprite << " at " << r.x << ", " << r.y << " "
                                          << r.width << " x " << r.height);
        renderer().beginFrame(Color{0, 0, 0, 1});
        DrawItem item = spriteItem(c.sprite, c.local);
        item.transform = c.transform;
        // The transform moves the item away from its local rectangle, so the screen rectangle is
        // set to the transformed bounds.
        item.screenRect = r;
        item.spriteType = SpriteType::Sliced;
        draw(item);
        renderer().flush();
        // Inside the sprite, a pixel short of each edge (the trimmed ring is clear).
        const int x0 = static_cast<int>(std::ceil(r.x)) + 2;
        const int x1 = static_cast<int>(r.right()) - 2;
        const int y0 = static_cast<int>(std::ceil(r.y)) + 2;
        const int y1 = static_cast<int>(r.top()) - 2;
        // The first case spans x 0.6 to 51.3 and y 10.3 to 50.75, so x runs from 3 to below 49, y
        // from 13 to below 48, and the middle is (26, 30). The middle row crosses the joins
        // between left, centre and right parts, the middle column those between top, centre and
        // bottom, so two lines of pixels are enough.
        const int midX = (x0 + x1) / 2;
        const int midY = (y0 + y1) / 2;
        for (int x = x0; x < x1; ++x) {
            // A pixel on a join may be red, green or a blend of both. Only the black of the
            // background tells of a gap.
            EXPECT_FALSE(colorNear(at(x, midY), testing::kBlack)) << "gap at x " << x;
        }
        for (int y = y0; y < y1; ++y) {
            EXPECT_FALSE(colorNear(at(midX, y), testing::kBlack)) << "gap at y " << y;
        }
    }
}

TEST_F(RendererTest, ClippedItemsShowOnlyInsideTheirClip) {
    DrawItem item = spriteItem("Item1", {0, 0, 64, 64});
    item.clipped = true;
    // The clip spans 16 to 32 on both axes. The three points below lie inside it, to the left of
    // it, and beyond it both ways.
    item.clip = {16, 16, 16, 16};
    draw(item);
    EXPECT_TRUE(colorNear(at(24, 24), testing::kOrange));
    EXPECT_TRUE(colorNear(at(8, 24), testing::kBlack));
    EXPECT_TRUE(colorNear(at(40, 40), testing::kBlack));
    // The next unclipped item draws everywhere again.
    draw(spriteItem("Item1", {40, 0, 24, 24}));
    EXPECT_TRUE(colorNear(at(50, 10), testing::kOrange));
}

DrawItem turnedItem(std::string_view name, Vec2 centre, float degrees, Vec2 scale,
                    Color color = {}) {
    DrawItem item = spriteItem(name, {-8, -8, 16, 16}, color);
    item.transform = Affine2::fromTrs(centre, degrees, scale);
    // Half the diagonal of a 16 unit square is about 11.3, so 12 times the larger scale holds the
    // sprite at any angle. The rectangle is a little larger than the sprite but cannot cut it off.
    const float reach = 12.0f * std::max(scale.x, scale.y);
    item.screenRect = {centre.x - reach, centre.y - reach, 2 * reach, 2 * reach};
    return item;
}

// Works on its own copy of the item, so calls can be nested round spriteItem() and the caller's
// item stays unclipped.
DrawItem clippedItem(DrawItem item, Rect clip) {
    item.clipped = true;
    item.clip = clip;
    return item;
}

DrawItem slicedItem(std::string_view name, Rect rect) {
    DrawItem item = spriteItem(name, rect);
    item.spriteType = SpriteType::Sliced;
    return item;
}

TEST_F(RendererTest, AFrameDrawnOnlyWhereItChangedLeavesThePictureOfAWholeFrame) {
    // Each scene: what stays, drawn under a sprite that moves and fades. Everything the changed
    // part cuts through is stretched, shrunk, turned or clipped, where a clip would change how
    // a sprite is sampled if it were stretched after the cut.
    struct Scene {
        const char* name;
        std::vector<DrawItem> still;
    };
    const Scene scenes[] = {
        {"stretched background and a half transparent quad",
         {spriteItem("Frame", {0, 0, 64, 64}),
          spriteItem("Quad", {18, 17, 21, 23}, Color{1, 1, 1, 0.6f})}},
        {"background larger than the screen, shrunk sprites",
         {spriteItem("Quad", {-9, -13, 81, 90}), spriteItem("Frame", {27.3f, 25.6f, 11.7f, 12.1f}),
          spriteItem("Quad", {31.5f, 36.2f, 9.2f, 7.9f}, Color{0.5f, 1, 1, 0.8f})}},
        {"turned and quarter-turned sprites",
         {spriteItem("Frame", {0, 0, 64, 64}), turnedItem("Quad", {33, 33}, 30.0f, {1.3f, 0.9f}),
          turnedItem("Quad", {40, 28}, 90.0f, {0.7f, 0.7f}, Color{1, 1, 1, 0.7f})}},
        {"a clip across the part and a sliced panel",
         {spriteItem("Quad", {0, 0, 64, 64}), slicedItem("Frame", {20.5f, 22.3f, 30.2f, 19.7f}),
          clippedItem(spriteItem("Frame", {10, 10, 45, 45}), {28.5f, 20, 20, 30})}},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        // Copies the still items and adds the moving sprite last, so that it is drawn on top and
        // both frames share the same background.
        const auto frame = [&](Rect moving, float alpha) {
            std::vector<DrawItem> items = scene.still;
            items.push_back(spriteItem("Item1", moving, Color{1, 1, 1, alpha}));
            return items;
        };
        const std::vector<DrawItem> before = frame({30, 30, 10, 10}, 1.0f);
        const std::vector<DrawItem> after = frame({33.5f, 31, 10, 10}, 0.7f);
        // The first update records the opening frame, and the second compares the new items with
        // it. The area read afterwards therefore covers the step from before to after.
        FrameDamage damage;
        damage.update(before);
        damage.update(after);
        // With no area there would be no partial frame to test, so the case stops here.
        ASSERT_TRUE(damage.area().has_value());

        renderer().beginFrame(Color{0, 0, 0, 1});
        renderer().drawItems(before);
        renderer().flush();
        // Nothing outside the area is meant to be drawn again: those pixels have to survive from
        // the frame before, while inside it every layer is drawn anew.
        renderer().beginFrame(Color{0, 0, 0, 1}, damage.area());
        renderer().drawItems(after);
        renderer().flush();

        EXPECT_EQ(pixelsUnlikeAWholeFrameOf(after), 0);
    }
}

TEST_F(RendererTest, StretchedSpritesAreKeptWithinTheirBudget) {
    // A still sprite keeps its stretched copy from frame to frame. Sprites growing every frame,
    // one of them clipped (so stretched copies at once), make new copies all the time; the old
    // ones go, so that the copies never hold more than twice the screen between frames, and
    // every frame still shows all of them.
    const DrawItem still = spriteItem("Frame", {0, 0, 64, 64});
    // The expected counts are for three frames in a row. The first drawing makes no copy, the
    // second makes one, and the third goes on using it instead of adding another.
    for (const std::size_t kept : {0u, 1u, 1u}) {
        renderer().beginFrame(Color{0, 0, 0, 1});
        draw(still);
        renderer().flush();
        ASSERT_EQ(renderer().stats().stretchedCopies, kept) << "kept from its second frame on";
    }
    for (int i = 0; i < 200; ++i) {
        renderer().beginFrame(Color{0, 0, 0, 1});
        // Read just after the frame begins, because the limit holds between frames; while a frame
        // is drawn, new copies may take more. Twice the canvas is 8192 pixels.
        EXPECT_LE(renderer().stats().stretchedPixels, 2u * 64u * 64u) << "frame " << i;
        draw(still);
        // The side grows by 0.15 pixel a frame, from 8 to 37.85, so a copy made for one frame does
        // not fit the next and old copies pile up unless they are dropped.
        const float side = 8.0f + static_cast<float>(i) * 0.15f;
        draw(spriteItem("Quad", {0, 0, side, side}));
        draw(clippedItem(spriteItem("Quad", {20, 0, side, side}), {20, 0, 30, 30}));
        renderer().flush();
        // The four points cover all three sprites. (1, 1) and (21, 1) lie in the blue corners of
        // the two growing quads. The still frame is stretched four times, so its border takes the
        // outer 16 pixels: (50, 50) is red and (45, 45) is green, and neither quad reaches them.
        ASSERT_TRUE(colorNear(at(1, 1), testing::kBlue)) << "frame " << i;
        ASSERT_TRUE(colorNear(at(21, 1), testing::kBlue)) << "frame " << i;
        ASSERT_TRUE(colorNear(at(50, 50), testing::kRed)) << "frame " << i;
        ASSERT_TRUE(colorNear(at(45, 45), testing::kGreen)) << "frame " << i;
    }
}

TEST_F(RendererTest, UnderAnArtScaleSpritesAreKeptShrunkAndCopiedAtItOneToOne) {
    // A fresh canvas, so the art scale is known before the page is first cut.
    Result<std::unique_ptr<OffscreenCanvas>> made = OffscreenCanvas::create({64, 64});
    ASSERT_TRUE(made.ok());
    SdlRenderer& small = made.value()->renderer();
    ASSERT_TRUE(small.loadAtlas(atlas.indexFile()).ok());
    // Set before anything is drawn, because loading the index decodes no page; the page is cut for
    // this scale the first time a sprite needs it.
    small.setArtScale(0.5f);
    const DrawItem items[] = {spriteItem("Quad", {0, 0, 8, 8}),
                              spriteItem("Item1", {40, 0, 24, 24})};
    // Two frames are needed, since a stretched copy appears only when a sprite is drawn the same
    // way a second time. After one frame the count below would prove nothing.
    for (int i = 0; i < 2; ++i) {
        small.beginFrame(Color{0, 0, 0, 1});
        small.drawItems(items);
        small.flush();
    }
    // The quad at 8 pixels is just the size kept at half scale and is copied as it is. The other
    // sprite, at 24 pixels, is larger than its kept form and gets the one stretched copy.
    EXPECT_EQ(small.stats().stretchedCopies, 1u) << "only the one drawn larger than the scale";
    EXPECT_TRUE(colorNear(made.value()->pixel(1, 6), testing::kRed));
    EXPECT_TRUE(colorNear(made.value()->pixel(6, 6), testing::kGreen));
    EXPECT_TRUE(colorNear(made.value()->pixel(1, 1), testing::kBlue));
    EXPECT_TRUE(colorNear(made.value()->pixel(6, 1), testing::kWhite));
    EXPECT_TRUE(colorNear(made.value()->pixel(52, 12), testing::kOrange));

    // A sliced sprite's borders shrink with its texels: 4 texels at half scale, 2 pixels.
    DrawItem frame = spriteItem("Frame", {0, 32, 64, 32});
    frame.spriteType = SpriteType::Sliced;
    // Halves the rectangle about the origin, so the panel lands on x 0 to 32 and y 16 to 32.
    frame.transform = Affine2::fromTrs({}, 0.0f, {0.5f, 0.5f});
    small.drawItems(std::span(&frame, 1));
    small.flush();
    EXPECT_TRUE(colorNear(made.value()->pixel(1, 24), testing::kRed));
    EXPECT_TRUE(colorNear(made.value()->pixel(30, 24), testing::kRed));
    // A border left at 4 pixels would still cover x 3; at 2 pixels the centre has already begun
    // there.
    EXPECT_TRUE(colorNear(made.value()->pixel(3, 24), testing::kGreen));
    // The panel's top edge is at y 32, so row 30 belongs to the 2 pixel top border.
    EXPECT_TRUE(colorNear(made.value()->pixel(16, 30), testing::kRed));
    EXPECT_TRUE(colorNear(made.value()->pixel(16, 20), testing::kGreen));
}

TEST_F(RendererTest, AfterTheArtScaleChangesAStillScreenCutsItsPagesAgainOnce) {
    const DrawItem quad = spriteItem("Quad", {0, 0, 16, 16});
    draw(quad);
    renderer().flush();
    // Nothing has changed the scale yet, so this call sets the baseline: drawing alone does not
    // raise the flag.
    EXPECT_FALSE(renderer().tidy().artChanged);
    // The counter runs on from the first drawing, so the test compares with this value rather than
    // with a fixed number.
    const int decoded = renderer().stats().pagesLoaded;
    renderer().setArtScale(0.5f);
    // The first call after the change reports it and the next one does not. A caller that ignores
    // this answer is not told again and would keep old art on the parts of the screen it does not
    // redraw.
    EXPECT_TRUE(renderer().tidy().artChanged)
        << "art on the screen changed: the next frame is drawn whole";
    EXPECT_FALSE(renderer().tidy().artChanged);
    renderer().beginFrame(Color{0, 0, 0, 1});
    draw(spriteItem("Quad", {0, 0, 8, 8}));
    renderer().flush();
    // One page was in use, so exactly one more decode is expected; more would mean the page is cut
    // again without need.
    EXPECT_EQ(renderer().stats().pagesLoaded, decoded + 1);
    // At half scale the quad's kept form is 8 pixels wide, the size it is drawn at, so nothing has
    // to be stretched.
    EXPECT_EQ(renderer().stats().stretchedCopies, 0u);
    EXPECT_TRUE(colorNear(at(1, 6), testing::kRed));
    EXPECT_TRUE(colorNear(at(6, 1), testing::kWhite));
}

TEST_F(RendererTest, ItemsThatCannotChangeAPixelAreNotSent) {
    DrawItem faded = spriteItem("Item1", {0, 0, 32, 32}, Color{1, 1, 1, 0});
    // Starts at x 70, past the canvas's 64 columns.
    DrawItem offScreen = spriteItem("Item1", {70, 10, 16, 16});
    DrawItem clippedAway = spriteItem("Item1", {0, 0, 16, 16});
    clippedAway.clipped = true;
    // The sprite ends at 16 on both axes and the clip begins at 32, so the two share no pixel.
    clippedAway.clip = {32, 32, 16, 16};
    DrawItem edge = spriteItem("Item1", {60, 60, 16, 16});  // only its corner shows
    // An alpha of 0.01 is about 2.5 steps out of 255. That is faint but not zero, so the item may
    // still change a pixel and must be sent.
    DrawItem faint = spriteItem("Item1", {0, 40, 16, 16}, Color{1, 1, 1, 0.01f});
    const DrawItem items[] = {faded, offScreen, clippedAway, edge, faint};
    renderer().drawItems(items);
    renderer().flush();
    EXPECT_EQ(renderer().stats().quads, 2) << "the corner one and the faint one";
    EXPECT_TRUE(colorNear(at(62, 62), testing::kOrange));
    // This pixel lies under the item of alpha 0, which would have covered it up to 32.
    EXPECT_TRUE(colorNear(at(16, 16), testing::kBlack));
}

TEST_F(RendererTest, AnUnknownSpriteDrawsNothingAndIsReportedOnce) {
    // Capture starts before the first drawing, because the one report is made then.
    ScopedLogCapture log;
    draw(spriteItem("NoSuchSprite", {0, 0, 64, 64}));
    // A new frame must not bring the report back; otherwise an unknown sprite would fill the log
    // at the frame rate.
    renderer().beginFrame(Color{0, 0, 0, 1});
    draw(spriteItem("NoSuchSprite", {0, 0, 64, 64}));
    EXPECT_TRUE(colorNear(at(32, 32), testing::kBlack));
    int reports = 0;
    for (const std::string& line : log.lines()) {
        reports += line.find("NoSuchSprite") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
}

TEST_F(RendererTest, ABadAtlasFailsAloneNamingItsFileAndKeepsTheLoadedSprites) {
    // Counted before the failing loads, to show at the end that they neither added nor removed a
    // sprite.
    const std::size_t before = renderer().spriteNames().size();
    struct Case {
        const char* name;
        const char* text;  // nullptr: no such file
        const char* expected;
    };
    // The first two fail over the index itself and must name it. The last two have a readable
    // index but a page that does not exist or a path that leaves the atlas directory, so the
    // message must name the page instead. Page files are thus checked at load time, although their
    // pixels are decoded later.
    const Case cases[] = {
        {"missing.json", nullptr, "missing.json"},
        {"broken.json", "{\"pages\": [", "broken.json"},
        {"nopage.json",
         R"({"pages": ["gone.png"], "sprites": {"X": {"page": 0, "x": 0, "y": 0, "w": 1, "h": 1}}})",
         "gone.png"},
        {"escape.json", R"({"pages": ["../fixture_0.png"], "sprites": {}})", "../fixture_0.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = atlas.dir() / c.name;
        if (c.text != nullptr) {
            std::ofstream(file) << c.text;
        }
        const Status status = renderer().loadAtlas(file);
        ASSERT_FALSE(status.ok());
        EXPECT_NE(status.error().message.find(c.expected), std::string::npos)
            << status.error().message;
    }
    EXPECT_EQ(renderer().spriteNames().size(), before);
    // "X" was listed in an index that failed over its page, so it must not have been left behind
    // half added.
    EXPECT_EQ(renderer().atlas().find("X"), nullptr);
}

TEST_F(RendererTest, AtlasPagesAreDecodedWhenASpriteOnThemIsFirstDrawn) {
    // Three pages: the fixture's own, a copy of it, and one whose pixel data is cut short.
    std::filesystem::copy_file(atlas.dir() / "fixture_0.png", atlas.dir() / "copy.png");
    std::ifstream whole(atlas.dir() / "fixture_0.png", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(whole), std::istreambuf_iterator<char>()};
    // A PNG signature takes 8 bytes and the header chunk 25, so 40 bytes keep the header whole and
    // stop 7 bytes into the next chunk. The file looks like a PNG but has no pixels to decode. The
    // temporary stream closes at the end of the statement, so the file is complete before it is
    // loaded.
    std::ofstream(atlas.dir() / "cut.png", std::ios::binary) << bytes.substr(0, 40);
    std::ofstream(atlas.dir() / "lazy.json")
        << R"({"pages": ["fixture_0.png", "copy.png", "cut.png"],
        "sprites": {"Near": {"page": 0, "x": 32, "y": 0, "w": 16, "h": 16},
                    "Far": {"page": 1, "x": 48, "y": 0, "w": 16, "h": 16},
                    "Broken": {"page": 2, "x": 0, "y": 0, "w": 16, "h": 16}}})";
    // Kept as a starting point, so that the checks below count only the decodes made from here on.
    const int before = renderer().stats().pagesLoaded;
    ASSERT_TRUE(renderer().loadAtlas(atlas.dir() / "lazy.json").ok());
    EXPECT_EQ(renderer().stats().pagesLoaded, before) << "loading the index decodes no page";

    // Draws from the second page alone. The counter then rises by one, not by three, which shows
    // that the other pages are left alone.
    draw(spriteItem("Far", {0, 0, 16, 16}));
    EXPECT_TRUE(colorNear(at(8, 8), testing::kGreen));
    EXPECT_EQ(renderer().stats().pagesLoaded, before + 1);
    draw(spriteItem("Far", {16, 0, 16, 16}));
    EXPECT_EQ(renderer().stats().pagesLoaded, before + 1) << "a page is decoded once";

    // A page that does not decode is reported once and draws nothing.
    ScopedLogCapture log;
    draw(spriteItem("Broken", {32, 0, 16, 16}));
    // The second drawing shows that the failure is remembered: the page is not reported again each
    // time a sprite on it comes up.
    draw(spriteItem("Broken", {32, 0, 16, 16}));
    EXPECT_TRUE(colorNear(at(40, 8), testing::kBlack));
    int reports = 0;
    for (const std::string& line : log.lines()) {
        reports += line.find("cut.png") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
    // A page that failed must not stop sprites on the other pages of the same atlas.
    draw(spriteItem("Near", {48, 0, 16, 16}));
    EXPECT_TRUE(colorNear(at(56, 8), testing::kOrange));
}

// ---- trimmed sprites -----------------------------------------------------------------------

// The same 20 x 20 sprite twice: "Whole" stored with its transparent margins, "Cut" as the packer
// keeps it, only the 8 x 10 part round the visible pixels (red above blue, at 12..17, 2..9 of
// the sprite, from its top-left corner) with a "trim" placing it back.
class TrimmedSpriteTest : public RendererTest {
  protected:
    void SetUp() override {
        // Has to come first: it makes the canvas and loads the fixture atlas that the rest of this
        // method adds to.
        RendererTest::SetUp();
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 40, 24, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(page, nullptr, 0);
        auto fill = [&](int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
            SDL_Rect rect{x, y, w, h};
            SDL_FillRect(page, &rect, SDL_MapRGBA(page->format, r, g, b, 255));
        };
        // Sprite column 12 lands on page column 12 for "Whole" and on 13 + 12 = 25 for "Cut". As
        // "Cut" starts at 24, its colour begins one texel in, which leaves a clear texel round the
        // visible part.
        for (const int x0 : {0, 24 - 11}) {  // "Cut" starts at 24 with the sprite's column 11
            fill(x0 + 12, 2, 6, 4, 255, 0, 0);
            fill(x0 + 12, 6, 6, 4, 0, 0, 255);
        }
        // The margins "Cut" leaves out are cleared, so a wrong offset shows.
        SDL_Rect gap{20, 0, 4, 24};
        SDL_FillRect(page, &gap, 0);
        IMG_SavePNG(page, (atlas.dir() / "trim_0.png").c_str());
        SDL_FreeSurface(page);
        // The trim's x and y say where the stored part sits in the full sprite, whose size is
        // given by w and h. The borders are equal and refer to the full 20 x 20 sprite in both
        // entries, so the sliced case compares like with like.
        std::ofstream(atlas.dir() / "trim.json") << R"({"pages": ["trim_0.png"], "sprites": {
            "Whole": {"page": 0, "x": 0, "y": 0, "w": 20, "h": 20, "border": [6, 6, 6, 6]},
            "Cut": {"page": 0, "x": 24, "y": 1, "w": 8, "h": 10, "border": [6, 6, 6, 6],
                    "trim": {"x": 11, "y": 1, "w": 20, "h": 20}}}})";
        const Status loaded = renderer().loadAtlas(atlas.dir() / "trim.json");
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    }

    static constexpr int kSide = 64;
    static std::size_t index(int x, int y) { return static_cast<std::size_t>(y * kSide + x); }

    // Whether each channel of a pixel of `a` lies within the range that channel takes in `b`
    // at most one pixel away (and a little tolerance): SDL's software renderer rounds a
    // rectangle's edges to whole pixels, so a quad cut at another place may land its edge
    // texels, or their filtered blend, one pixel over.
    static bool nearby(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                       int x, int y) {
        constexpr int kTolerance = 24;
        // The three shifts pick the colour channels; alpha, in the top byte, is not compared.
        for (const int shift : {0, 8, 16}) {
            const int wanted = static_cast<int>((a[index(x, y)] >> shift) & 0xffu);
            // Starting from the far ends, the first neighbour sets both bounds. Inside a flat
            // colour the range stays narrow, while next to an edge it spans both colours. With
            // neighbours between 0 and 200, values up to 224 pass.
            int lo = 255, hi = 0;
            // The neighbourhood is cut off at the canvas edges, so a corner pixel looks at four
            // places instead of nine.
            for (int ny = std::max(0, y - 1); ny <= std::min(kSide - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(kSide - 1, x + 1); ++nx) {
                    const int seen = static_cast<int>((b[index(nx, ny)] >> shift) & 0xffu);
                    lo = std::min(lo, seen);
                    hi = std::max(hi, seen);
                }
            }
            if (wanted < lo - kTolerance || wanted > hi + kTolerance) {
                return false;
            }
        }
        return true;
    }

    // Draws the same item under another sprite name in a cleared frame, so two results can differ
    // only through how the sprite is stored.
    std::vector<std::uint32_t> frameOf(DrawItem item, std::string_view name) {
        renderer().beginFrame(Color{0, 0, 0, 1});
        item.spriteName = name;
        draw(item);
        return renderer().readPixels();
    }
};

TEST_F(TrimmedSpriteTest, LandsOnTheSamePixelsAsTheWholeSprite) {
    struct Case {
        const char* name;
        Affine2 transform;
        SpriteType type = SpriteType::Simple;
        FillDirection fill = FillDirection::Horizontal;
        float amount = 1.0f;
    };
    const Case cases[] = {
        {"doubled", Affine2::fromTrs({32, 32}, 0, {2, 2})},
        {"turned and scaled", Affine2::fromTrs({30, 34}, -60, {2.5f, 2.5f})},
        {"quarter turn", Affine2::fromTrs({32, 32}, 90, {2, 2})},
        {"mirrored", Affine2::fromTrs({32, 32}, 0, {-2, 2})},
        {"sliced", Affine2::fromTrs({32, 32}, 0, {3, 1.5f}), SpriteType::Sliced},
        {"filled across", Affine2::fromTrs({32, 32}, 0, {2.5f, 2.5f}), SpriteType::Filled,
         FillDirection::Horizontal, 0.75f},
        {"filled upwards", Affine2::fromTrs({32, 32}, 0, {2.5f, 2.5f}), SpriteType::Filled,
         FillDirection::Vertical, 0.7f},
        {"radial", Affine2::fromTrs({32, 32}, 30, {2.5f, 2.5f}), SpriteType::Filled,
         FillDirection::Radial360, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The local rectangle is centred on the origin, so turning and mirroring happen about the
        // sprite's middle and the transform's position is its centre on the canvas.
        DrawItem item = spriteItem("", {-10, -10, 20, 20});
        item.transform = c.transform;
        item.screenRect = c.transform.bounds(item.localRect);
        item.spriteType = c.type;
        item.fillDirection = c.fill;
        item.fillAmount = c.amount;
        const std::vector<std::uint32_t> whole = frameOf(item, "Whole");
        const std::vector<std::uint32_t> cut = frameOf(item, "Cut");
        // index(0, 64) is one past the last pixel, 4096, so this checks that the whole canvas was
        // read before it is indexed.
        ASSERT_EQ(whole.size(), index(0, kSide));
        ASSERT_EQ(cut.size(), whole.size());
        int lit = 0, lost = 0, extra = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                lit += (whole[index(x, y)] & 0xffffffu) != 0 ? 1 : 0;
                // The check runs both ways because nearby() asks only whether a pixel of its first
                // picture is found in the second. One direction finds parts the trimmed sprite
                // lacks, the other finds parts it draws where the whole sprite has none.
                lost += nearby(whole, cut, x, y) ? 0 : 1;
                extra += nearby(cut, whole, x, y) ? 0 : 1;
            }
        }
        // Two empty frames would agree perfectly, so the sprite has to be seen before the
        // comparison means anything.
        EXPECT_GT(lit, 30) << "the sprite shows";
        // SDL's triangle filler can leave a one-pixel crack along the seam of a quad's
        // triangles, and the seams of the smaller quad lie elsewhere: a few pixels, no more.
        EXPECT_LE(lost, lit / 10) << "pixels of the whole sprite the trimmed one misses";
        // The allowance grows with the sprite: doubled, its 6 x 8 visible texels light about 192
        // pixels, and 19 of them may differ.
        EXPECT_LE(extra, lit / 10) << "pixels only the trimmed sprite shows";
    }
}

// Unturned at whole scales nothing may shift: the trimmed sprite's texels are nudged inside
// their texel so SDL's truncation of texture coordinates cannot land them one texel over.
TEST_F(TrimmedSpriteTest, UnturnedAtWholeScalesGivesExactlyTheWholeSpritesPixels) {
    for (const float scale : {1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        DrawItem item = spriteItem("", {-10, -10, 20, 20});
        item.transform = Affine2::fromTrs({32, 32}, 0, {scale, scale});
        item.screenRect = item.transform.bounds(item.localRect);
        const std::vector<std::uint32_t> whole = frameOf(item, "Whole");
        const std::vector<std::uint32_t> cut = frameOf(item, "Cut");
        ASSERT_EQ(cut.size(), whole.size());
        int lit = 0, differing = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            // The mask drops alpha, so a pixel counts as lit only if it has colour; the comparison
            // on the next line takes in all four channels.
            lit += (whole[i] & 0xffffffu) != 0 ? 1 : 0;
            differing += whole[i] != cut[i] ? 1 : 0;
        }
        // At scale 1 the visible part is 6 x 8 = 48 pixels, just above this limit; the larger
        // scales light more.
        EXPECT_GT(lit, 40) << "the sprite shows";
        EXPECT_EQ(differing, 0);
    }
}

// ---- labels -------------------------------------------------------------------------------

class LabelCacheTest : public RendererTest {
  protected:
    DrawItem labelItem(const Label& label, Color color = {}) {
        DrawItem item;
        item.kind = DrawKind::Label;
        // The item holds only a pointer, so the label has to outlive the drawing. Runs and
        // rectangle are taken as they are now, so after changing a label a new item is built.
        item.label = &label;
        item.runs = label.runs();
        item.localRect = label.localRect();
        item.transform = Affine2::fromTrs({32, 32}, 0, {1, 1});
        item.color = color;
        return item;
    }
    std::int64_t rasters() { return renderer().stats().labelRasters; }
};

TEST_F(LabelCacheTest, AFrameDrawnOnlyWhereALabelChangedLeavesThePictureOfAWholeFrame) {
    // Each scene draws a stretched background, then a label that changes between two frames,
    // or stays while a sprite under the text it spreads beyond its rectangle changes. The second
    // frame is drawn only where the damage, told where the renderer puts text, says.
    const auto makeLabel = [](const char* text, int size, TextAlignment align, TextEffect effect,
                              Vec2 box) {
        // Held by pointer, so the label's address stays put while the items of both frames refer
        // to it.
        auto label = std::make_unique<Label>();
        label->setText(text);
        label->setFontSize(size);
        label->setAlignment(align);
        label->setEffect(effect);
        label->setEffectDistance({2, 2});
        label->setSize(box);
        return label;
    };
    const auto placed = [this](const Label& label, Vec2 at) {
        DrawItem item = labelItem(label);
        item.transform = Affine2::fromTrs(at, 0, {1, 1});
        // Worked out again after the label is moved, since labelItem() places it at the middle of
        // the canvas and sets no screen rectangle.
        item.screenRect = item.transform.bounds(item.localRect);
        return item;
    };
    const DrawItem background = spriteItem("Frame", {0, 0, 64, 64});
    struct Scene {
        const char* name;
        std::unique_ptr<Label> before;
        std::unique_ptr<Label> after;
        Vec2 from;
        Vec2 to;
        // Left at 1 the sprite is the same in both frames and only the label changes. The last
        // scene lowers it, so there the sprite changes while the text above it stays.
        float spriteAlphaAfter = 1.0f;  // of a sprite left of the label
    };
    Scene scenes[] = {
        {"a score counting up grows its text",
         makeLabel("950", 14, TextAlignment::Center, TextEffect::None, {30, 16}),
         makeLabel("1250", 14, TextAlignment::Center, TextEffect::None, {30, 16}),
         {32, 40},
         {32, 40}},
        {"a shadowed text shrinks",
         makeLabel("1250", 16, TextAlignment::Center, TextEffect::Shadow, {30, 16}),
         makeLabel("95", 16, TextAlignment::Center, TextEffect::Shadow, {30, 16}),
         {30, 20},
         {30, 20}},
        {"an outlined label moves by a pixel and a half",
         makeLabel("42", 14, TextAlignment::Left, TextEffect::Outline, {20, 16}),
         makeLabel("42", 14, TextAlignment::Left, TextEffect::Outline, {20, 16}),
         {20, 30},
         {21.5f, 31}},
        {"a still text wider than its label, a sprite changing under it",
         makeLabel("WWWW", 16, TextAlignment::Right, TextEffect::None, {8, 16}),
         makeLabel("WWWW", 16, TextAlignment::Right, TextEffect::None, {8, 16}),
         {56, 32},
         {56, 32},
         0.4f},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        const auto frame = [&](const Label& label, Vec2 at, float spriteAlpha) {
            return std::vector<DrawItem>{
                background, spriteItem("Item1", {20, 26, 10, 10}, Color{1, 1, 1, spriteAlpha}),
                placed(label, at)};
        };
        const std::vector<DrawItem> before = frame(*scene.before, scene.from, 1.0f);
        const std::vector<DrawItem> after = frame(*scene.after, scene.to, scene.spriteAlphaAfter);
        FrameDamage damage;
        // Set before the first update, so that the old and the new text are both measured by where
        // their ink goes. Going by the label's rectangle alone, four wide letters in an 8 pixel
        // box would leave most of their pixels out of the area.
        damage.setLabelBounds(
            [this](const DrawItem& item) { return renderer().labelBounds(item); });
        damage.update(before);
        renderer().beginFrame(Color{0, 0, 0, 1});
        renderer().drawItems(before);
        renderer().flush();
        damage.update(after);
        ASSERT_TRUE(damage.area().has_value());
        // Three quarters of the canvas is 3072 pixels. Without this limit an area covering
        // everything would pass the comparison without testing a partial redraw.
        EXPECT_LT(damage.area()->width * damage.area()->height, 64.0f * 64.0f * 0.75f);
        renderer().beginFrame(Color{0, 0, 0, 1}, damage.area());
        renderer().drawItems(after);
        renderer().flush();

        EXPECT_EQ(pixelsUnlikeAWholeFrameOf(after), 0);
    }
}

TEST_F(LabelCacheTest, OnlyAChangedTextOrLookRendersTheLabelAgain) {
    Label label;
    label.setText("HH");
    label.setFontSize(20);
    draw(labelItem(label));
    draw(labelItem(label));
    // Two items built from the same unchanged label share one rendering.
    EXPECT_EQ(rasters(), 1);

    draw(labelItem(label, Color{1, 1, 1, 0.3f}));  // alpha is applied when drawing
    EXPECT_EQ(rasters(), 1);

    // The label object is the same as before, so the cache has to notice its new text and not go
    // by the object alone.
    label.setText("HI");
    draw(labelItem(label));
    EXPECT_EQ(rasters(), 2);
    draw(labelItem(label, Color{1, 0, 0, 1}));  // a colour is baked into the texture
    EXPECT_EQ(rasters(), 3);
    label.setFontSize(30);
    draw(labelItem(label));
    // Both the size and the colour differ from the last drawing, yet that costs one rendering, not
    // two.
    EXPECT_EQ(rasters(), 4);
}

TEST_F(LabelCacheTest, LabelsUnseenForAWhileGiveUpTheirTextures) {
    Label kept, dropped;
    kept.setText("kept");
    dropped.setText("dropped");
    draw(labelItem(kept));
    draw(labelItem(dropped));
    // Only one of the two labels is drawn again. The other goes unseen for all 200 frames and must
    // have lost its texture by the end.
    for (int frame = 0; frame < 200; ++frame) {
        renderer().beginFrame(Color{0, 0, 0, 1});
        draw(labelItem(kept));
        renderer().flush();
    }
    EXPECT_EQ(renderer().stats().cachedLabels, 1u);
    // One rendering for each label: the one in use was kept throughout and not dropped and made
    // again.
    EXPECT_EQ(rasters(), 2);
}

TEST_F(LabelCacheTest, TextIsDrawnInsideItsRectangleInTheLabelColour) {
    Label label;
    label.setText("███");  // full blocks: solid ink
    label.setFontSize(24);
    label.setSize({60, 30});
    draw(labelItem(label, Color{0, 0, 1, 1}));
    renderer().flush();
    int blue = 0, elsewhere = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Color c = at(x, y);
            // Takes only pixels that are nearly pure blue, so soft edges and the black background
            // are not counted.
            if (c.b > 0.8f && c.r < 0.2f) {
                ++blue;
                // The label is 30 high and centred on y 32, so its rectangle runs from 17 to 47.
                elsewhere += (y < 17 || y > 47) ? 1 : 0;
            }
        }
    }
    EXPECT_GT(blue, 200);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(LabelCacheTest, LargerTextGrowsWhereItsRectangleHasRoomAndNeverSpillsOut) {
    // Columns x0..x1 (inclusive) holding blue ink after drawing the label at the text scale.
    const auto inkColumns = [this](const Label& label, float textScale) {
        renderer().beginFrame(Color{0, 0, 0, 1});
        DrawItem item = labelItem(label, Color{0, 0, 1, 1});
        item.textScale = textScale;
        draw(item);
        renderer().flush();
        // An empty range to start from. If no ink is found it stays at 64 and -1, which gives a
        // negative width and fails the lower limit at the end of the test.
        int x0 = 64, x1 = -1;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (at(x, y).b > 0.5f) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                }
            }
        }
        return std::pair{x0, x1};
    };
    Label roomy;
    roomy.setText("██");
    roomy.setFontSize(16);
    roomy.setSize({64, 40});
    // The same label is measured at its own size and then a quarter larger. Its 64 x 40 box leaves
    // room, so the growth is allowed to show.
    const auto [authored0, authored1] = inkColumns(roomy, 1.0f);
    const auto [grown0, grown1] = inkColumns(roomy, 1.25f);
    EXPECT_GT(grown1 - grown0, authored1 - authored0) << "the text grew";

    Label tight;
    tight.setText("███");
    tight.setFontSize(16);
    const auto [natural0, natural1] = inkColumns(tight, 1.0f);
    // Both ends are inclusive, hence the 1. The width is measured rather than assumed, since it
    // depends on the font.
    const int width = natural1 - natural0 + 1;
    // If the text took 30 columns, the box would be 32 wide, while text grown by a quarter would
    // want about 37 and has to be brought back.
    tight.setSize({static_cast<float>(width + 2), 40});  // no room to grow
    const auto [kept0, kept1] = inkColumns(tight, 1.25f);
    EXPECT_LE(kept1 - kept0 + 1, width + 2) << "grown text went back inside its rectangle";
    EXPECT_GE(kept1 - kept0 + 1, width) << "but never below its own size";
}

}  // namespace
}  // namespace tovos::platform
