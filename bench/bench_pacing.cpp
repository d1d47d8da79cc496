// What a frame costs the desktop game, by what it shows: the whole game's frame on the headless
// host (board, windows, scene, draw list, the comparison with the frame before), then drawing
// at 480 x 800 with SDL's software renderer into memory, as the desktop host would draw it.
//
//   BM_BoardFrameDrawnWhole    the hint pulses and the whole screen is drawn (what every frame
//                              cost before frames were paced)
//   BM_BoardFrameDrawnInPart   the same frame drawn only where it changed
//   BM_BoardFrameUnchanged     the board waits with nothing moving: the frame runs (the host
//                              runs ten of these a second for the board's clock) and draws
//                              nothing
//   BM_GalleryFrameDrawn       the gallery scrolling, drawn whole
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/TovosAppLaugher.h"
#include "board/GameLogic.h"
#include "desktop/Gallery.h"
#include "platform/assets/JsonAssets.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/sdl/OffscreenCanvas.h"
#include "platform/settings/MemorySettings.h"
#include "present/AppScenePresenter.h"
#include "progress/WallClock.h"
#include "runtime/Timer.h"

namespace {

using namespace tovos;

void loadAtlases(const platform::JsonAssetStore& assets, platform::SdlRenderer& renderer) {
    for (const std::string& name : assets.names(platform::JsonAssetKind::Atlas)) {
        if (const auto file = assets.findFile(platform::JsonAssetKind::Atlas, name)) {
            benchmark::DoNotOptimize(renderer.loadAtlas(*file).ok());
        }
    }
}

// Stage 1 on the headless host, drawn by the software renderer into memory.
struct DrawnStage {
    platform::MemorySettings settings;
    ManualWallClock wallClock{1'700'000'000'000};
    platform::AssetStore texts{platform::AssetStoreOptions{TOVOS_DEFAULT_ASSET_DIR}};
    platform::JsonAssetStore json{
        platform::JsonAssetStoreOptions{{TOVOS_DEFAULT_ASSET_DIR, TOVOS_GENERATED_DIR}}};
    std::unique_ptr<platform::OffscreenCanvas> canvas =
        std::move(platform::OffscreenCanvas::create({480, 800})).value();
    std::unique_ptr<TovosAppLaugher> launcher;
    std::unique_ptr<platform::HeadlessHost> host;

    // Runs until the board waits for the player, then `settle` seconds more.
    explicit DrawnStage(double settle) {
        Timer::reset();
        loadAtlases(json, canvas->renderer());
        // As the desktop game draws at 480 x 800: the 640-unit UI shows the art at 3/4.
        canvas->renderer().setArtScale(480.0f / 640.0f);
        TovosApplicationOptions options;
        options.developerStage = 1;
        options.makeScenePresenter = makeAppScenePresenter;
        launcher = std::make_unique<TovosAppLaugher>(
            LauncherSetup{texts, json, settings, wallClock, std::move(options)});
        launcher->setAtlas(&canvas->renderer().atlas());
        launcher->setLabelBounds([this](const platform::DrawItem& item) {
            return canvas->renderer().labelBounds(item);
        });
        host = std::make_unique<platform::HeadlessHost>(
            *launcher,
            platform::HeadlessOptions{.platformKind = platform::PlatformKind::DesktopDev});
        host->start();
        host->runUntil(
            [this] {
                const TovosApplication* app = launcher->application();
                const GameLogic* board = app != nullptr ? app->board() : nullptr;
                return board != nullptr && board->GetGameFlow() == EGameState_Playing &&
                       board->IsMoveAble();
            },
            60 * 30);
        host->runFor(settle);
        draw();
    }
    ~DrawnStage() {
        host->quit();
        host.reset();
        launcher.reset();
        Timer::reset();
    }

    void draw(std::optional<platform::Rect> area = {}) {
        platform::SdlRenderer& renderer = canvas->renderer();
        renderer.beginFrame(platform::Color{0, 0, 0, 1}, area);
        renderer.render(launcher->drawList());
        renderer.flush();
    }
};

void BM_BoardFrameDrawnWhole(benchmark::State& state) {
    ScopedLogCapture quiet;
    DrawnStage stage(BoardTuning{}.ShowHelpTimeInterval + 1.0);
    for (auto _ : state) {
        stage.host->runFrame();
        stage.draw();
    }
}
BENCHMARK(BM_BoardFrameDrawnWhole)->Unit(benchmark::kMicrosecond);

void BM_BoardFrameDrawnInPart(benchmark::State& state) {
    ScopedLogCapture quiet;
    DrawnStage stage(BoardTuning{}.ShowHelpTimeInterval + 1.0);
    double pixels = 0.0;
    for (auto _ : state) {
        stage.host->runFrame();
        const platform::FramePacing pacing = stage.launcher->framePacing();
        if (pacing.changedArea) {
            pixels += pacing.changedArea->width * pacing.changedArea->height;
        }
        stage.draw(pacing.changedArea);
    }
    state.counters["area share"] =
        pixels / (480.0 * 800.0) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BoardFrameDrawnInPart)->Unit(benchmark::kMicrosecond);

void BM_BoardFrameUnchanged(benchmark::State& state) {
    ScopedLogCapture quiet;
    // A paused board, so that nothing moves however long the benchmark runs.
    DrawnStage stage(1.0);
    stage.launcher->application()->board()->PauseGame();
    int drawn = 0;
    for (auto _ : state) {
        stage.host->runFrame();
        if (stage.launcher->framePacing().pictureChanged) {
            ++drawn;
            stage.draw();
        }
    }
    state.counters["drawn"] = drawn;
}
BENCHMARK(BM_BoardFrameUnchanged)->Unit(benchmark::kMicrosecond);

void BM_GalleryFrameDrawn(benchmark::State& state) {
    ScopedLogCapture quiet;
    const platform::JsonAssetStore json{
        platform::JsonAssetStoreOptions{{TOVOS_DEFAULT_ASSET_DIR, TOVOS_GENERATED_DIR}}};
    auto canvas = std::move(platform::OffscreenCanvas::create({480, 800})).value();
    platform::SdlRenderer& renderer = canvas->renderer();
    loadAtlases(json, renderer);
    Gallery gallery{GallerySetup{}};
    gallery.setSprites(Gallery::showingOrder(renderer.spriteNames()), &renderer.atlas());
    platform::HeadlessHost host(gallery);
    host.runFor(3.0);  // past its rest before scrolling
    for (auto _ : state) {
        host.runFrame();
        renderer.beginFrame(platform::Color{0, 0, 0, 1});
        gallery.paint(renderer);
        renderer.flush();
    }
}
BENCHMARK(BM_GalleryFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
