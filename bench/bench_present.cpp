// A whole frame of the board with its presentation during the heaviest cascade: the 9 x 9 board
// of bench_board (every tovo removed at once, refilled through birth cells along the top), drawn
// on the scene of assets/scene/Main.json with the shipped particle files and clips. One frame is
// the board's passes, the presenter's drawing, the scene step (tweens, clips, particles), the
// deferred destruction and the draw list built through the UI camera. Budget: < 1 ms per frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "BoardBench.h"
#include "app/AudioListComponent.h"
#include "app/BoardPresenter.h"
#include "platform/anim/RegisterAnimation.h"
#include "platform/assets/JsonAssets.h"
#include "platform/audio/NullAudio.h"
#include "platform/particles/RegisterParticles.h"
#include "platform/render/DrawList.h"
#include "platform/render/sdl/OffscreenCanvas.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Search.h"
#include "platform/scene/UiAsset.h"
#include "platform/tween/RegisterTweens.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/WidgetComponents.h"
#include "present/ScenePresenter.h"

namespace tovos {
namespace {

using boardbench::FrameTimes;
using boardbench::kFrameSeconds;

struct BenchPresentedBoard {
    platform::JsonAssetStore assets{{{TOVOS_DEFAULT_ASSET_DIR}}};
    platform::ComponentRegistry registry;
    platform::Scene scene;
    std::shared_ptr<platform::ParticleLibrary> effects =
        std::make_shared<platform::ParticleLibrary>(platform::makeParticleLibrary(assets));
    platform::NullAudio audio;
    platform::MusicSource music{audio};
    AudioList audioList;
    platform::MemorySettings settings;
    ManualWallClock wallClock;
    GlobalVars vars{settings, wallClock};
    StageData& stage = vars.CurStageData;
    float gameSpeed = 1.0f;
    std::unique_ptr<ScenePresenter> presenter;
    std::unique_ptr<GameLogic> board;
    platform::UICamera* camera = nullptr;
    platform::DrawList drawList;
    boardbench::FramePacer pacer;

    BenchPresentedBoard() {
        boardbench::resetGameClock();
        platform::registerWidgetComponents(registry);
        platform::registerTweenComponents(registry);
        platform::registerAnimationComponents(
            registry, std::make_shared<platform::ClipLibrary>(platform::makeClipLibrary(assets)));
        platform::registerParticleComponents(registry, effects);
        registerAppComponents(registry);
        auto file = platform::SceneFile::load(
            std::string(TOVOS_DEFAULT_ASSET_DIR) + "/scene/Main.json", registry);
        if (!file) {
            std::abort();
        }
        file.value().instantiate(scene);
        camera = platform::findComponent<platform::UICamera>(
            scene, platform::findObject(scene, "UI Root"), "Camera");

        audioList.EatClip = "EatClip";
        audioList.DropClip = "DropClip";
        boardbench::fillFullBoardStage(stage, 1000, 99);
        presenter = std::move(ScenePresenter::create(
                                  {scene, effects, audio, music, audioList, vars, 1.0f, {}}))
                        .value();
        GameLogicServices services{stage, gameSpeed};
        board = std::move(GameLogic::Create(services)).value();
        if (camera == nullptr || !board->Init(BoardOptions{}, -1).ok()) {
            std::abort();
        }
        board->StartGame();
        deliverBoardEvents(*board, *presenter);
        // The board slid in and every tovo shown.
        presenter->notify(BoardNotice::SlideBoardIn, 1);
        for (int i = 0; i < 30; ++i) {
            frame();
        }
    }

    bool still() const { return boardbench::nothingFallsOrGoes(*board); }
    void removeEverything() { boardbench::removeEverything(*board); }

    void frame() {
        pacer.frame(*board);
        deliverBoardEvents(*board, *presenter);
        scene.step(static_cast<float>(kFrameSeconds));
        scene.flushDestroyed();
        drawList.build(scene, *camera);
        benchmark::DoNotOptimize(drawList.items().size());
    }
};

void BM_PresentedCascadeFrame(benchmark::State& state) {
    BenchPresentedBoard bench;
    FrameTimes times;
    size_t mostItems = 0;
    for (auto _ : state) {
        bench.removeEverything();
        do {
            times.time([&] { bench.frame(); });
            mostItems = std::max(mostItems, bench.drawList.items().size());
        } while (!bench.still() && times.effectFrames() < 1200);
        // Effects and numbers of the cascade run out before the next one.
        for (int i = 0; i < 90; ++i) {
            bench.frame();
        }
        state.SetIterationTime(times.endEffect());
    }
    state.counters["p99_frame_us"] = times.percentile99Frame() * 1e6;
    state.counters["heaviest_frame_us"] = times.medianSlowestPerEffect() * 1e6;
    state.counters["draw_items"] = static_cast<double>(mostItems);
    state.counters["scene_objects"] = static_cast<double>(bench.scene.objectCount());
}
BENCHMARK(BM_PresentedCascadeFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

// The same cascade drawn by the software renderer into a 480 x 800 canvas, as the desktop game
// under Xvfb draws it: the frame budget there is 16.7 ms (a steady 60 fps).
void BM_PresentedCascadeSoftwareRender(benchmark::State& state) {
    BenchPresentedBoard bench;
    auto canvas = platform::OffscreenCanvas::create({480, 800});
    if (!canvas) {
        state.SkipWithError(canvas.error().message.c_str());
        return;
    }
    platform::SdlRenderer& renderer = canvas.value()->renderer();
    const std::filesystem::path atlas =
        std::filesystem::path(TOVOS_GENERATED_DIR) / "atlas" / "board.json";
    if (!std::filesystem::exists(atlas) || !renderer.loadAtlas(atlas).ok()) {
        state.SkipWithError("no packed board atlas: build the project first");
        return;
    }
    bench.camera->setScreenSize({480, 800});
    FrameTimes times;
    for (auto _ : state) {
        bench.removeEverything();
        do {
            times.time([&] {
                bench.frame();
                renderer.beginFrame(platform::Color{0.0f, 0.0f, 0.0f, 1.0f});
                renderer.render(bench.drawList);
                renderer.flush();
            });
        } while (!bench.still() && times.effectFrames() < 1200);
        for (int i = 0; i < 90; ++i) {
            bench.frame();
        }
        state.SetIterationTime(times.endEffect());
    }
    state.counters["p99_frame_ms"] = times.percentile99Frame() * 1e3;
    state.counters["max_frame_ms"] = times.slowestFrame() * 1e3;
}
BENCHMARK(BM_PresentedCascadeSoftwareRender)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The presenter's own share: drawing the board's records onto the scene, on a still board.
void BM_DrawBoardStill(benchmark::State& state) {
    BenchPresentedBoard bench;
    for (auto _ : state) {
        bench.presenter->drawBoard(*bench.board);
        bench.presenter->eventsDelivered(*bench.board);  // the tovos
    }
}
BENCHMARK(BM_DrawBoardStill)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovos
