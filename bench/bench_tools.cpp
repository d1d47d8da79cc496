// Build-time cost of the art and sound pipelines: packing the board atlas from its SVG sources,
// and synthesizing every clip of the audio list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tools/atlas/AtlasBuilder.h"
#include "tools/sound/Clips.h"

namespace {

// Packs the whole atlas once per iteration, at scale 1 or 2 from the benchmark's argument. The
// process id in the folder name keeps runs in separate processes apart. The folder is removed
// after the loop, outside the timing, so later iterations pack into the folder the first one used.
void BM_PackBoardAtlas(benchmark::State& state) {
    tovos::atlas::AtlasBuildOptions options;
    options.sourceDir = std::filesystem::path(TOVOS_DEFAULT_ASSET_DIR) / "art" / "board";
    options.outputDir = std::filesystem::temp_directory_path() /
                        ("tovos-bench-atlas-" + std::to_string(::getpid()));
    options.scale = static_cast<double>(state.range(0));
    int sprites = 0;
    for (auto _ : state) {
        const auto report = tovos::atlas::buildAtlas(options);
        if (!report) {
            state.SkipWithError(report.error().message.c_str());
            break;
        }
        sprites = report.value().spriteCount;
    }
    state.counters["sprites"] = sprites;
    std::filesystem::remove_all(options.outputDir);
}
BENCHMARK(BM_PackBoardAtlas)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SynthesizeAllClips(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        // Starting again from zero leaves the count of one pass, not of all iterations, for the
        // counter below: 2 x kSampleRate samples would be reported as 2 seconds.
        samples = 0;
        for (const tovos::sound::ClipRecipe& clip : tovos::sound::clipRecipes()) {
            samples += tovos::sound::synthesizeClip(clip).size();
        }
        benchmark::DoNotOptimize(samples);
    }
    state.counters["seconds_of_audio"] = static_cast<double>(samples) / tovos::sound::kSampleRate;
}
BENCHMARK(BM_SynthesizeAllClips)->Unit(benchmark::kMillisecond);

}  // namespace
