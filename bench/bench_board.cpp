// The board's per-frame and per-fixed-step passes during the heaviest cascade: a full 9 x 9
// board whose every tovo is removed at once and refilled through birth cells along the top, so
// that all 81 cells fall, land and are tested for lines. Budget: <= 5 us for the slowest frame.

#include <benchmark/benchmark.h>

#include "BoardBench.h"

namespace tovos {
namespace {

using boardbench::FrameTimes;
using boardbench::PlainBoard;

struct BenchBoard : PlainBoard {
    BenchBoard() : PlainBoard(1000, 99) {}
    bool still() const { return boardbench::nothingFallsOrGoes(*board); }
    void removeEverything() { boardbench::removeEverything(*board); }
};

void BM_CascadeFrame(benchmark::State& state) {
    BenchBoard bench;
    FrameTimes times;
    times.reserve(static_cast<size_t>(state.max_iterations) * 1200,
                  static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        bench.removeEverything();
        do {
            times.time([&] { bench.frame(); });
        } while (!bench.still() && times.effectFrames() < 1200);
        state.SetIterationTime(times.endEffect());
    }
    // The mean hides the frames where all 81 tovos land and are tested at once: report the 99th
    // percentile, the median over cascades of each one's slowest frame, and the slowest frame of
    // all (which a preemption of the machine can make).
    state.counters["p99_frame_us"] = times.percentile99Frame() * 1e6;
    state.counters["heaviest_frame_us"] = times.medianSlowestPerEffect() * 1e6;
    state.counters["slowest_frame_us"] = times.slowestFrame() * 1e6;
    state.counters["frames_per_cascade"] = benchmark::Counter(
        static_cast<double>(times.frameCount()), benchmark::Counter::kAvgIterations);
}
// A fixed number of cascades: the manual time per iteration is one frame, so letting the
// library choose would run tens of thousands of whole cascades.
BENCHMARK(BM_CascadeFrame)->UseManualTime()->Iterations(40)->Unit(benchmark::kMicrosecond);

void BM_IsHaveLineFullBoard(benchmark::State& state) {
    BenchBoard bench;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.board->IsHaveLine());
    }
}
BENCHMARK(BM_IsHaveLineFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovos
