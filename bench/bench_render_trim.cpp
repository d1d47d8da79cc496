// What cutting the atlas's transparent margins saves the software renderer: a board-like frame
// (a tile and a tovo on each of 60 cells, and the cells' 140 x 140 outline corners turned by
// 60-degree steps, as the board draws them) from the board art packed whole and trimmed.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/sdl/OffscreenCanvas.h"
#include "tools/atlas/AtlasBuilder.h"

namespace {

using namespace tovos;
using namespace tovos::platform;

constexpr int kColumns = 9;
constexpr int kRows = 7;

// Packs the board art into a folder of the temp dir, trimmed or whole; empty on failure.
std::filesystem::path packBoardArt(bool trim) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() /
        ("tovos_bench_atlas_" + std::to_string(::getpid()) + (trim ? "_trimmed" : "_whole"));
    atlas::AtlasBuildOptions options;
    options.sourceDir = TOVOS_BOARD_ART_DIR;
    options.outputDir = out;
    options.pack.pageSize = 2048;
    options.trim = trim;
    return atlas::buildAtlas(options).ok() ? out / "board.json" : std::filesystem::path();
}

DrawItem sprite(std::string_view name, Vec2 at, float degrees, float side, float scale) {
    DrawItem item;
    item.kind = DrawKind::Sprite;
    item.spriteName = name;
    item.localRect = {-side / 2, -side / 2, side, side};
    item.transform = Affine2::fromTrs(at, degrees, {scale, scale});
    item.screenRect = item.transform.bounds(item.localRect);
    return item;
}

void BM_BoardFrame(benchmark::State& state) {
    const bool trim = state.range(0) != 0;
    const std::filesystem::path index = packBoardArt(trim);
    auto canvas = std::move(OffscreenCanvas::create({480, 800})).value();
    SdlRenderer& renderer = canvas->renderer();
    if (index.empty() || !renderer.loadAtlas(index).ok()) {
        state.SkipWithError("the board art could not be packed");
        return;
    }
    // The desktop's 480 x 800 shows the 960-high layout at 5/6.
    constexpr float kScale = 800.0f / 960.0f;
    std::vector<DrawItem> items;
    const char* corners[] = {"Angle", "Angle2", "Angle3"};
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const Vec2 at{30.0f + static_cast<float>(column) * 52.0f * kScale,
                          150.0f + static_cast<float>(row * 75 + (column % 2) * 37) * kScale};
            items.push_back(sprite("Grid0", at, 0, 74, kScale));
            items.push_back(
                sprite("Item" + std::to_string(1 + (row + column) % 7), at, 0, 64, kScale));
        }
    }
    static std::vector<std::string> names;  // the items' sprite names point into these
    names.clear();
    for (const DrawItem& item : items) {
        names.emplace_back(item.spriteName);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].spriteName = names[i];
    }
    // The outline: two corners on each cell of the rim, a third of the cells.
    for (std::size_t i = 0; i < items.size(); i += 6) {
        for (int d = 0; d < 2; ++d) {
            const Vec2 at{items[i].transform.tx, items[i].transform.ty};
            items.push_back(sprite(corners[(i / 6 + static_cast<std::size_t>(d)) % 3], at,
                                   -60.0f * static_cast<float>(d + static_cast<int>(i % 5)), 140,
                                   kScale));
        }
    }
    for (auto _ : state) {
        renderer.beginFrame(Color{0, 0, 0, 1});
        renderer.drawItems(items);
        renderer.flush();
    }
    state.counters["sprites"] = static_cast<double>(items.size());
    std::filesystem::remove_all(index.parent_path());
}
BENCHMARK(BM_BoardFrame)->ArgName("trimmed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
