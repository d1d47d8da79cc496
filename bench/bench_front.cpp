// The front end on the headless host: a frame of the stage map with its heart panel and menu
// button (windows, map step, drawer, scene step and draw list, without the GPU), and the start-up
// from nothing to the title screen shown.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/TovosAppLaugher.h"
#include "app/WindowLookup.h"
#include "platform/assets/JsonAssets.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/settings/MemorySettings.h"
#include "progress/WallClock.h"
#include "runtime/Timer.h"
#include "screens/RegisterScreens.h"
#include "screens/UILogin.h"
#include "ui/UIWindowManager.h"

namespace {

using namespace tovos;

struct FrontEnd {
    platform::MemorySettings settings;
    ManualWallClock wallClock{1'700'000'000'000};
    platform::AssetStore texts{platform::AssetStoreOptions{TOVOS_DEFAULT_ASSET_DIR}};
    platform::JsonAssetStore json{
        platform::JsonAssetStoreOptions{{TOVOS_DEFAULT_ASSET_DIR, TOVOS_GENERATED_DIR}}};
    std::unique_ptr<TovosAppLaugher> launcher;
    std::unique_ptr<platform::HeadlessHost> host;

    // A player with every stage open and three hearts, so the heart countdown runs.
    FrontEnd() {
        Timer::reset();
        (void)settings.setInt("StageAvailableCount", 10);
        (void)settings.setInt("HeadStagePos", 10);
        (void)settings.setInt("HeartCount", 3);
        TovosApplicationOptions options;
        options.registerScreens = registerScreens;
        launcher = std::make_unique<TovosAppLaugher>(
            LauncherSetup{texts, json, settings, wallClock, std::move(options)});
        host = std::make_unique<platform::HeadlessHost>(*launcher);
        host->start();
    }
    ~FrontEnd() {
        host->quit();
        host.reset();
        launcher.reset();
        Timer::reset();
    }
    bool titleShown() { return frame::isOpen("UILogin"); }
};

void BM_FrameOnTheMap(benchmark::State& state) {
    ScopedLogCapture quiet;
    FrontEnd game;
    game.host->runFor(1.0);
    game.launcher->application()->windows()->GetUIWindow<UILogin>()->OnPlayClicked();
    game.host->runFor(1.0);
    if (!frame::isOpen("UIMap")) {
        state.SkipWithError("the map is not shown");
        return;
    }
    for (auto _ : state) {
        game.host->runFrame();
    }
}
BENCHMARK(BM_FrameOnTheMap)->Unit(benchmark::kMicrosecond);

void BM_StartUpToTheTitle(benchmark::State& state) {
    ScopedLogCapture quiet;
    for (auto _ : state) {
        FrontEnd game;
        int frames = 0;
        while (!game.titleShown() && frames < 600) {
            game.host->runFrame();
            ++frames;
        }
        state.PauseTiming();
        if (!game.titleShown()) {
            state.SkipWithError("the title screen never showed");
        }
        state.ResumeTiming();
    }
}
// Mostly the 0.3 s of game time before the title shows, stepped as fast as the host can.
BENCHMARK(BM_StartUpToTheTitle)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
