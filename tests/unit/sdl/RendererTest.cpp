#include <gtest/gtest.h>

#include <vector>

#include "SdlTestSupport.h"
#include "platform/core/Log.h"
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
        renderer().beginFrame(Color{0, 0, 0, 1});
    }

    SdlRenderer& renderer() { return canvas->renderer(); }
    void draw(const DrawItem& item) { renderer().drawItems(std::span(&item, 1)); }
    Color at(int x, int y) { return canvas->pixel(x, y); }

    FixtureAtlas atlas;
    std::unique_ptr<OffscreenCanvas> canvas;
};

TEST_F(RendererTest, SpriteKeepsItsOrientationAndTurnsWithItsTransform) {
    // Unturned: the texture's top row is the top of the screen rectangle.
    draw(spriteItem("Quad", {0, 0, 32, 32}));
    EXPECT_TRUE(colorNear(at(8, 24), testing::kRed));
    EXPECT_TRUE(colorNear(at(24, 24), testing::kGreen));
    EXPECT_TRUE(colorNear(at(8, 8), testing::kBlue));
    EXPECT_TRUE(colorNear(at(24, 8), testing::kWhite));

    // A quarter turn counter-clockwise about (48, 48): the top-left quarter goes bottom-left.
    DrawItem turned = spriteItem("Quad", {-8, -8, 16, 16});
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
    EXPECT_TRUE(colorNear(at(24, 8), {255, 128, 255}));
    EXPECT_TRUE(colorNear(at(48, 16), {128, 64, 0}));
}

TEST_F(RendererTest, AdditiveSpritesAddLightInsteadOfCovering) {
    draw(spriteItem("Item1", {0, 0, 32, 32}, Color{1, 0, 0, 1}));  // red
    draw(spriteItem("GlowAdditive", {0, 0, 32, 32}));              // + green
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
    EXPECT_TRUE(colorNear(at(8, 32), testing::kGreen));  // stretched centre, just inside
    EXPECT_TRUE(colorNear(at(56, 20), testing::kGreen));
}

TEST_F(RendererTest, ClippedItemsShowOnlyInsideTheirClip) {
    DrawItem item = spriteItem("Item1", {0, 0, 64, 64});
    item.clipped = true;
    item.clip = {16, 16, 16, 16};
    draw(item);
    EXPECT_TRUE(colorNear(at(24, 24), testing::kOrange));
    EXPECT_TRUE(colorNear(at(8, 24), testing::kBlack));
    EXPECT_TRUE(colorNear(at(40, 40), testing::kBlack));
    // The next unclipped item draws everywhere again.
    draw(spriteItem("Item1", {40, 0, 24, 24}));
    EXPECT_TRUE(colorNear(at(50, 10), testing::kOrange));
}

TEST_F(RendererTest, AnUnknownSpriteDrawsNothingAndIsReportedOnce) {
    ScopedLogCapture log;
    draw(spriteItem("NoSuchSprite", {0, 0, 64, 64}));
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
    const std::size_t before = renderer().spriteNames().size();
    struct Case {
        const char* name;
        const char* text;  // nullptr: no such file
        const char* expected;
    };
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
    EXPECT_EQ(renderer().atlas().find("X"), nullptr);
}

// ---- labels -------------------------------------------------------------------------------

class LabelCacheTest : public RendererTest {
  protected:
    DrawItem labelItem(const Label& label, Color color = {}) {
        DrawItem item;
        item.kind = DrawKind::Label;
        item.label = &label;
        item.runs = label.runs();
        item.localRect = label.localRect();
        item.transform = Affine2::fromTrs({32, 32}, 0, {1, 1});
        item.color = color;
        return item;
    }
    std::int64_t rasters() { return renderer().stats().labelRasters; }
};

TEST_F(LabelCacheTest, OnlyAChangedTextOrLookRendersTheLabelAgain) {
    Label label;
    label.setText("HH");
    label.setFontSize(20);
    draw(labelItem(label));
    draw(labelItem(label));
    EXPECT_EQ(rasters(), 1);

    draw(labelItem(label, Color{1, 1, 1, 0.3f}));  // alpha is applied when drawing
    EXPECT_EQ(rasters(), 1);

    label.setText("HI");
    draw(labelItem(label));
    EXPECT_EQ(rasters(), 2);
    draw(labelItem(label, Color{1, 0, 0, 1}));  // a colour is baked into the texture
    EXPECT_EQ(rasters(), 3);
    label.setFontSize(30);
    draw(labelItem(label));
    EXPECT_EQ(rasters(), 4);
}

TEST_F(LabelCacheTest, LabelsUnseenForAWhileGiveUpTheirTextures) {
    Label kept, dropped;
    kept.setText("kept");
    dropped.setText("dropped");
    draw(labelItem(kept));
    draw(labelItem(dropped));
    for (int frame = 0; frame < 200; ++frame) {
        renderer().beginFrame(Color{0, 0, 0, 1});
        draw(labelItem(kept));
        renderer().flush();
    }
    EXPECT_EQ(renderer().stats().cachedLabels, 1u);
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
            if (c.b > 0.8f && c.r < 0.2f) {
                ++blue;
                elsewhere += (y < 17 || y > 47) ? 1 : 0;
            }
        }
    }
    EXPECT_GT(blue, 200);
    EXPECT_EQ(elsewhere, 0);
}

}  // namespace
}  // namespace tovos::platform
