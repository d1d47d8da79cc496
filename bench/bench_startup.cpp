// The game's own start-up work up to the title's first frame, without the display:
//   - FirstFrameOfTheTitle: a new player's launcher and application started on the headless
//     host and the first frame run (scene, configuration, windows the first frame needs, the
//     draw list); FrameAfterIt is the next frame, which makes the rest of the front end;
//   - StartUpPictureFirstDraw: the first draw of the start-up picture by the software
//     renderer, with its atlas page decoded ahead on another thread (what the desktop does)
//     and decoded from the file at that moment (what it did before).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "app/TovosAppLaugher.h"
#include "platform/assets/JsonAssets.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/sdl/AtlasPagePrefetch.h"
#include "platform/render/sdl/OffscreenCanvas.h"
#include "platform/settings/MemorySettings.h"
#include "progress/WallClock.h"
#include "runtime/Timer.h"
#include "screens/RegisterScreens.h"

namespace {

using namespace tovos;

struct NewPlayerGame {
    platform::MemorySettings settings;
    ManualWallClock wallClock{1'700'000'000'000};
    platform::AssetStore texts{platform::AssetStoreOptions{TOVOS_DEFAULT_ASSET_DIR}};
    const platform::JsonAssetSource& json;
    std::unique_ptr<TovosAppLaugher> launcher;
    std::unique_ptr<platform::HeadlessHost> host;

    explicit NewPlayerGame(const platform::JsonAssetSource& assets) : json(assets) {
        Timer::reset();
        TovosApplicationOptions options;
        options.registerScreens = registerScreens;
        launcher = std::make_unique<TovosAppLaugher>(
            LauncherSetup{texts, json, settings, wallClock, std::move(options)});
        host = std::make_unique<platform::HeadlessHost>(*launcher);
    }
    ~NewPlayerGame() {
        host->quit();
        host.reset();
        launcher.reset();
        Timer::reset();
    }
};

const platform::JsonAssetStore& shippedJson() {
    static const platform::JsonAssetStore json{
        platform::JsonAssetStoreOptions{{TOVOS_DEFAULT_ASSET_DIR, TOVOS_GENERATED_DIR}}};
    return json;
}

void BM_FirstFrameOfTheTitle(benchmark::State& state) {
    ScopedLogCapture quiet;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<NewPlayerGame> game(std::in_place, shippedJson());
        state.ResumeTiming();
        game->host->start();
        game->host->runFrame();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrameOfTheTitle)->Unit(benchmark::kMillisecond);

void BM_FrameAfterIt(benchmark::State& state) {
    ScopedLogCapture quiet;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<NewPlayerGame> game(std::in_place, shippedJson());
        game->host->start();
        game->host->runFrame();
        state.ResumeTiming();
        game->host->runFrame();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameAfterIt)->Unit(benchmark::kMillisecond);

// Arg 1: the page was decoded ahead; 0: it is decoded from its file at the first draw.
void BM_StartUpPictureFirstDraw(benchmark::State& state) {
    ScopedLogCapture quiet;
    const bool decodedAhead = state.range(0) == 1;
    const std::string sprite = startUpPictureSprite(shippedJson());
    std::vector<std::filesystem::path> indexes;
    for (const std::string& name : shippedJson().names(platform::JsonAssetKind::Atlas)) {
        indexes.push_back(*shippedJson().findFile(platform::JsonAssetKind::Atlas, name));
    }
    platform::DrawItem picture;
    picture.kind = platform::DrawKind::Sprite;
    picture.spriteName = sprite;
    picture.localRect = picture.screenRect = {0, 0, 480, 800};
    for (auto _ : state) {
        state.PauseTiming();
        auto canvas = platform::OffscreenCanvas::create({480, 800});
        platform::SdlRenderer& renderer = canvas.value()->renderer();
        for (const std::filesystem::path& index : indexes) {
            (void)renderer.loadAtlas(index);
        }
        if (decodedAhead) {
            auto prefetch = std::make_shared<platform::AtlasPagePrefetch>(indexes, sprite);
            (void)prefetch->take({});  // waits until the page is decoded
            renderer.setPageSource(
                [prefetch](const std::filesystem::path& file) { return prefetch->take(file); });
        }
        state.ResumeTiming();
        renderer.beginFrame({0, 0, 0, 1});
        renderer.drawItems(std::span(&picture, 1));
        renderer.flush();
        state.PauseTiming();
        canvas.value().reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpPictureFirstDraw)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
