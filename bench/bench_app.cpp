// The whole game's frame on the headless host while a stage is played: the board, the windows,
// the drawer, the scene step and the draw list, without the GPU. A swipe of a possible move is
// sent whenever the board waits for the player, so the frames measured are those of play.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/TovosAppLaugher.h"
#include "board/GameLogic.h"
#include "board/TovoBlock.h"
#include "platform/assets/JsonAssets.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/settings/MemorySettings.h"
#include "present/AppScenePresenter.h"
#include "progress/WallClock.h"
#include "runtime/Timer.h"

namespace {

using namespace tovos;

struct PlayedStage {
    platform::MemorySettings settings;
    ManualWallClock wallClock{1'700'000'000'000};
    platform::AssetStore texts{platform::AssetStoreOptions{TOVOS_DEFAULT_ASSET_DIR}};
    platform::JsonAssetStore json{
        platform::JsonAssetStoreOptions{{TOVOS_DEFAULT_ASSET_DIR, TOVOS_GENERATED_DIR}}};
    std::unique_ptr<TovosAppLaugher> launcher;
    std::unique_ptr<platform::HeadlessHost> host;

    explicit PlayedStage(int32_t stage) {
        Timer::reset();
        TovosApplicationOptions options;
        options.developerStage = stage;
        options.makeScenePresenter = makeAppScenePresenter;
        launcher = std::make_unique<TovosAppLaugher>(
            LauncherSetup{texts, json, settings, wallClock, std::move(options)});
        host = std::make_unique<platform::HeadlessHost>(
            *launcher,
            platform::HeadlessOptions{.platformKind = platform::PlatformKind::DesktopDev});
        host->start();
        host->runFor(1.0);
    }
    ~PlayedStage() {
        host->quit();
        host.reset();
        launcher.reset();
        Timer::reset();
    }

    // Swipes the hint's move when the board waits for one.
    void moveWhenIdle() {
        GameLogic* board = launcher->application()->board();
        if (board == nullptr || !board->IsMoveAble() ||
            board->State().m_counts.DropingBlockCount != 0 ||
            board->State().m_counts.EatingBlockCount != 0 || host->pendingInputCount() != 0 ||
            !board->Help() || !board->State().m_saveHelpBlocks[0].IsAvailable()) {
            return;
        }
        const Position from = board->State().m_saveHelpBlocks[0];
        const Position to = GameLogic::GoTo(from, board->State().m_saveHelpBlockDir, 1);
        const float height = static_cast<float>(host->screenSize().height);
        const float scale = height / static_cast<float>(launcher->application()->Height());
        const auto pixel = [&](Position p) {
            return platform::PixelPoint{
                static_cast<float>(board->GetXPos(p.x)) * scale,
                height - static_cast<float>(board->GetYPos(p.x, p.y)) * scale};
        };
        host->queueSwipe(host->realTimeSinceStartup(), 0, pixel(from), pixel(to), 0.1, 6);
    }
};

void BM_FrameWhilePlaying(benchmark::State& state) {
    ScopedLogCapture quiet;
    const auto stage = static_cast<int32_t>(state.range(0));
    auto game = std::make_unique<PlayedStage>(stage);
    for (auto _ : state) {
        game->moveWhenIdle();
        game->host->runFrame();
        const GameLogic* board = game->launcher->application()->board();
        if (board != nullptr && board->GetGameFlow() == EGameState_End) {
            state.PauseTiming();  // the stage is over: the next one starts afresh
            game.reset();
            game = std::make_unique<PlayedStage>(stage);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FrameWhilePlaying)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
