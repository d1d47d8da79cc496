// The renderer's cost per frame: 300 sprites and 30 labels drawn by the software renderer
// off-screen at 480 x 800, with labels unchanged (served from the label cache) and with every
// label's text changing every frame (the worst case: each one rendered again); and the
// gallery's start-up to its first drawn frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/Gallery.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/sdl/OffscreenCanvas.h"
#include "platform/widgets/Label.h"

namespace {

using namespace tovos;
using namespace tovos::platform;

constexpr int kSprites = 300;
constexpr int kLabels = 30;

struct Frame {
    std::unique_ptr<OffscreenCanvas> canvas;
    std::vector<DrawItem> sprites;
    std::vector<Label> labels;
    std::vector<DrawItem> labelItems;

    Frame() {
        canvas = std::move(OffscreenCanvas::create({480, 800})).value();
        SdlRenderer& renderer = canvas->renderer();
        // The packed board atlas when the build has made it, else the built-in white square.
        const std::filesystem::path board =
            std::filesystem::path(TOVOS_GENERATED_DIR) / "atlas" / "board.json";
        std::vector<std::string> names;
        if (std::filesystem::exists(board) && renderer.loadAtlas(board).ok()) {
            names = renderer.spriteNames();
        }
        if (names.empty()) {
            names.emplace_back(SdlRenderer::kWhiteSprite);
        }
        static std::vector<std::string> kept;
        kept = names;
        for (int i = 0; i < kSprites; ++i) {
            DrawItem item;
            item.kind = DrawKind::Sprite;
            item.spriteName = kept[static_cast<std::size_t>(i) % kept.size()];
            item.localRect = {-32, -32, 64, 64};
            // A board-like grid, every fifth sprite turned, every third half transparent.
            item.transform = Affine2::fromTrs({20.0f + static_cast<float>(i % 15) * 30.0f,
                                               20.0f + static_cast<float>(i / 15) * 38.0f},
                                              i % 5 == 0 ? 30.0f : 0.0f, {0.8f, 0.8f});
            item.color = Color{1, 1, 1, i % 3 == 0 ? 0.5f : 1.0f};
            sprites.push_back(item);
        }
        labels.resize(kLabels);
        for (int i = 0; i < kLabels; ++i) {
            labels[static_cast<std::size_t>(i)].setText("Score 分数 " + std::to_string(i * 1000));
            labels[static_cast<std::size_t>(i)].setFontSize(22);
            labels[static_cast<std::size_t>(i)].setSize({200, 30});
        }
        for (int i = 0; i < kLabels; ++i) {
            DrawItem item;
            item.kind = DrawKind::Label;
            item.label = &labels[static_cast<std::size_t>(i)];
            item.localRect = labels[static_cast<std::size_t>(i)].localRect();
            item.transform = Affine2::fromTrs({120.0f + static_cast<float>(i % 2) * 240.0f,
                                               30.0f + static_cast<float>(i / 2) * 50.0f},
                                              0, {1, 1});
            labelItems.push_back(item);
        }
    }

    void draw() {
        SdlRenderer& renderer = canvas->renderer();
        renderer.beginFrame(Color{0.05f, 0.07f, 0.13f, 1});
        renderer.drawItems(sprites);
        for (std::size_t i = 0; i < labelItems.size(); ++i) {
            labelItems[i].runs = labels[i].runs();
        }
        renderer.drawItems(labelItems);
        renderer.flush();
    }
};

void BM_FrameWithCachedLabels(benchmark::State& state) {
    Frame frame;
    frame.draw();
    for (auto _ : state) {
        frame.draw();
    }
    state.counters["draw_calls"] = frame.canvas->renderer().stats().drawCalls;
}
BENCHMARK(BM_FrameWithCachedLabels)->Unit(benchmark::kMicrosecond);

void BM_FrameWithEveryLabelChanging(benchmark::State& state) {
    Frame frame;
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (std::size_t i = 0; i < frame.labels.size(); ++i) {
            frame.labels[i].setText("Score 分数 " +
                                    std::to_string(tick * 31 + static_cast<int>(i)));
        }
        frame.draw();
    }
}
BENCHMARK(BM_FrameWithEveryLabelChanging)->Unit(benchmark::kMicrosecond);

// Start-up to the first drawn frame of the gallery, off-screen: the SDL libraries, the canvas,
// the packed atlas, the scene and its first frame with every label rendered once.
void BM_GalleryStartUpToFirstFrame(benchmark::State& state) {
    const std::filesystem::path board =
        std::filesystem::path(TOVOS_GENERATED_DIR) / "atlas" / "board.json";
    for (auto _ : state) {
        auto canvas = std::move(OffscreenCanvas::create({480, 800})).value();
        SdlRenderer& renderer = canvas->renderer();
        if (std::filesystem::exists(board)) {
            benchmark::DoNotOptimize(renderer.loadAtlas(board).ok());
        }
        Gallery gallery{GallerySetup{}};
        gallery.setSprites(Gallery::showingOrder(renderer.spriteNames()), &renderer.atlas());
        HeadlessHost host(gallery);
        host.runFrame();
        renderer.beginFrame(Color{0, 0, 0, 1});
        gallery.paint(renderer);
        renderer.flush();
    }
}
BENCHMARK(BM_GalleryStartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
