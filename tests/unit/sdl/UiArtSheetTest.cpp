// The ui art sheet draws with the packed atlases of this build: every sprite it names is there,
// and its sliced panels stay sliced.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "desktop/UiArtSheet.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/sdl/OffscreenCanvas.h"

namespace tovos {
namespace {

using namespace platform;

// Loads the two packed atlases into an offscreen renderer, lets a headless host run one frame of
// the sheet, then walks the draw list that frame left behind and looks up each sprite item in the
// same atlas the sheet was given.
TEST(UiArtSheet, EverySpriteItDrawsIsInThePackedAtlases) {
    Result<std::unique_ptr<OffscreenCanvas>> canvas = OffscreenCanvas::create({480, 800});
    ASSERT_TRUE(canvas.ok()) << canvas.error().message;
    SdlRenderer& renderer = canvas.value()->renderer();
    for (const char* atlas : {"board.json", "ui.json"}) {
        const std::filesystem::path index =
            std::filesystem::path(TOVOS_GENERATED_DIR) / "atlas" / atlas;
        ASSERT_TRUE(renderer.loadAtlas(index).ok()) << index << " is made by the build";
    }
    UiArtSheet sheet;
    sheet.setAtlas(&renderer.atlas());
    HeadlessHost host{sheet};
    host.runFrame();

    int sprites = 0, sliced = 0;
    for (const DrawItem& item : sheet.drawList().items()) {
        if (item.kind != DrawKind::Sprite) {
            continue;
        }
        ++sprites;
        EXPECT_NE(renderer.atlas().find(item.spriteName), nullptr) << item.spriteName;
        if (item.spriteType == SpriteType::Sliced) {
            ++sliced;
            const AtlasSprite* s = renderer.atlas().find(item.spriteName);
            // The lookup above only records a missing sprite and lets the loop go on, so the test
            // has to stop here before a null is dereferenced.
            ASSERT_NE(s, nullptr);
            EXPECT_GT(s->border[0] + s->border[1] + s->border[2] + s->border[3], 0)
                << item.spriteName << " is drawn sliced but has no slices";
        }
    }
    // Without these floors an empty draw list would pass, since the loop would have nothing to
    // check.
    EXPECT_GT(sprites, 60);
    EXPECT_GE(sliced, 8);
}

}  // namespace
}  // namespace tovos
