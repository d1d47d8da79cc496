// The art of a stage on SDL's software renderer, as the desktop game draws it at 480 x 800:
// sprites kept at the size the art is shown at, and those not drawn for a while packed in
// memory. Nothing the player can open mid-play may wait for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/TovosAppLaugher.h"
#include "app/WindowLookup.h"
#include "board/GameLogic.h"
#include "platform/assets/JsonAssets.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/sdl/OffscreenCanvas.h"
#include "platform/settings/MemorySettings.h"
#include "present/AppScenePresenter.h"
#include "progress/WallClock.h"
#include "runtime/Timer.h"
#include "screens/RegisterScreens.h"

namespace tovos {
namespace {

constexpr platform::ScreenSize kScreen{480, 800};
// The UI is 640 units wide on a screen this narrow: three screen pixels for four of art.
constexpr float kArtScale = 480.0f / 640.0f;

std::unique_ptr<platform::OffscreenCanvas> canvasWithAtlases(
    const platform::JsonAssetStore& assets) {
    Result<std::unique_ptr<platform::OffscreenCanvas>> made =
        platform::OffscreenCanvas::create(kScreen);
    if (!made.ok()) {
        return nullptr;
    }
    for (const std::string& name : assets.names(platform::JsonAssetKind::Atlas)) {
        if (const auto file = assets.findFile(platform::JsonAssetKind::Atlas, name)) {
            EXPECT_TRUE(made.value()->renderer().loadAtlas(*file).ok()) << *file;
        }
    }
    made.value()->renderer().setArtScale(kArtScale);
    return std::move(made).value();
}

// Stage 2 on the headless host, drawn into memory with a clock the test moves.
class StageArtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Timer::reset();
        canvas = canvasWithAtlases(json);
        ASSERT_NE(canvas, nullptr);
        renderer().setClock([this] { return nowMs; });
        TovosApplicationOptions options;
        options.developerStage = 2;  // no tutorial or story holds it
        options.makeScenePresenter = makeAppScenePresenter;
        options.registerScreens = registerScreens;
        launcher = std::make_unique<TovosAppLaugher>(
            LauncherSetup{texts, json, settings, wallClock, std::move(options)});
        launcher->setAtlas(&renderer().atlas());
        host = std::make_unique<platform::HeadlessHost>(
            *launcher, platform::HeadlessOptions{.screen = kScreen});
        host->start();
        // Every frame drawn from the start, as the desktop host draws them.
        const auto playing = [this] {
            const TovosApplication* app = launcher->application();
            const GameLogic* board = app != nullptr ? app->board() : nullptr;
            return board != nullptr && board->GetGameFlow() == EGameState_Playing &&
                   board->IsMoveAble();
        };
        for (int i = 0; i < 60 * 30 && !playing(); ++i) {
            frame();
        }
        ASSERT_TRUE(playing());
    }
    void TearDown() override {
        if (host) {
            host->quit();
        }
        host.reset();
        launcher.reset();
        Timer::reset();
    }

    platform::SdlRenderer& renderer() { return canvas->renderer(); }
    // The game's frame, then the picture drawn whole.
    std::vector<std::uint32_t> frame() {
        host->runFrame();
        nowMs += 16;
        renderer().beginFrame(platform::Color{0, 0, 0, 1});
        renderer().render(launcher->drawList());
        return renderer().readPixels();
    }
    // The last frame's draw list on a renderer that has just cut all its art.
    std::vector<std::uint32_t> drawnFresh() {
        std::unique_ptr<platform::OffscreenCanvas> fresh = canvasWithAtlases(json);
        if (fresh == nullptr) {
            return {};
        }
        fresh->renderer().beginFrame(platform::Color{0, 0, 0, 1});
        fresh->renderer().render(launcher->drawList());
        return fresh->renderer().readPixels();
    }

    ScopedLogCapture quiet;
    platform::MemorySettings settings;
    ManualWallClock wallClock{1'700'000'000'000};
    platform::AssetStore texts{platform::AssetStoreOptions{TOVOS_DEFAULT_ASSET_DIR}};
    platform::JsonAssetStore json{
        platform::JsonAssetStoreOptions{{TOVOS_DEFAULT_ASSET_DIR, TOVOS_GENERATED_DIR}}};
    std::uint64_t nowMs = 1'000;
    std::unique_ptr<platform::OffscreenCanvas> canvas;
    std::unique_ptr<TovosAppLaugher> launcher;
    std::unique_ptr<platform::HeadlessHost> host;
};

// How many pixels of two pictures differ.
int differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        count += a[i] == b[i] ? 0 : 1;
    }
    return count;
}

TEST_F(StageArtTest, ThePausePanelShowsWholeOnItsFirstFrameAfterItsArtWasPacked) {
    // One move played, so that the back key pauses the stage instead of leaving it.
    GameLogic& logic = *launcher->application()->board();
    ASSERT_TRUE(logic.Help());
    const Position from = logic.State().m_saveHelpBlocks[0];
    const Position to = GameLogic::GoTo(from, logic.State().m_saveHelpBlockDir, 1);
    const float perUnit =
        static_cast<float>(kScreen.height) / static_cast<float>(launcher->application()->Height());
    const auto pixel = [&](Position p) {
        return platform::PixelPoint{static_cast<float>(logic.GetXPos(p.x)) * perUnit,
                                    static_cast<float>(kScreen.height) -
                                        static_cast<float>(logic.GetYPos(p.x, p.y)) * perUnit};
    };
    host->queueSwipe(host->realTimeSinceStartup(), 0, pixel(from), pixel(to), 0.1, 6);
    for (int i = 0; i < 60 * 10 && (i < 12 || !logic.IsMoveAble()); ++i) {
        frame();
    }
    ASSERT_TRUE(logic.IsMoveAble());
    const std::vector<std::uint32_t> board = frame();
    // The board stands still for a while: what it does not show is packed.
    nowMs += 6'000;
    for (int i = 0; i < 100 && renderer().tidy().freed; ++i) {
    }
    renderer().flush();
    const std::size_t packed = renderer().stats().packedBytes;
    ASSERT_GT(packed, 0u);
    const int decoded = renderer().stats().pagesLoaded;

    host->queueBackKey(host->realTimeSinceStartup(), platform::KeyAction::Down);
    host->queueBackKey(host->realTimeSinceStartup(), platform::KeyAction::Up);
    std::vector<std::uint32_t> shown;
    int frames = 0;
    while (!frame::isOpen("UIGameEnd") && frames < 30) {
        shown = frame();
        ++frames;
    }
    ASSERT_TRUE(frame::isOpen("UIGameEnd")) << "the back key pauses the stage";
    shown = frame();
    EXPECT_EQ(differing(shown, drawnFresh()), 0) << "its first frame lacks art it asked for";
    for (int i = 0; i < 60; ++i) {
        shown = frame();
    }
    EXPECT_GT(differing(shown, board), 480 * 800 / 10) << "the panel covers the board";
    EXPECT_EQ(differing(shown, drawnFresh()), 0);
    EXPECT_EQ(renderer().stats().pagesLoaded, decoded) << "no page was decoded for it";
    EXPECT_LT(renderer().stats().packedBytes, packed) << "its sprites were unpacked";
}

}  // namespace
}  // namespace tovos
