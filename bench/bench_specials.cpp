// The board's heaviest special effects and searches: the frames of a two-colour-clearer pairing
// on a full 9 x 9 board (every plain tovo removed, one after another, then refilled), the idle
// move search on a board that has no move (the whole scan, every swap tried), and a reshuffle.
// Budget: <= 5 us for the slowest frame.

#include <benchmark/benchmark.h>

#include "BoardBench.h"

namespace tovos {
namespace {

using boardbench::FrameTimes;

struct SpecialsBench : boardbench::PlainBoard {
    SpecialsBench() : PlainBoard(100000, 41) {}

    bool still() const {
        return board->State().m_counts.DropingBlockCount == 0 &&
               board->State().m_counts.EatingBlockCount == 0 &&
               board->State().m_delayProcessGrid.empty() &&
               board->GetGameFlow() == EGameState_Playing;
    }

    // Three colours laid so that no two neighbours match: no line and no move anywhere.
    void paintWithoutMoves() {
        for (int32_t x = 0; x < kBlockCountX; ++x) {
            for (int32_t y = 0; y < kBlockCountY; ++y) {
                if (TovoBlock* block = board->GetBlock(x, y)) {
                    block->special = ESpecial_Normal;
                    board->ChangeColor(Position(x, y),
                                       static_cast<TBlockColor>((y + x % 2) % 3 + 1));
                }
            }
        }
    }
};

void BM_TwoColourClearersFrame(benchmark::State& state) {
    SpecialsBench bench;
    FrameTimes times;
    times.reserve(static_cast<size_t>(state.max_iterations) * 2000, 0);
    for (auto _ : state) {
        for (const Position p : {Position(4, 4), Position(4, 3)}) {
            TovoBlock* block = bench.board->GetBlock(p);
            block->special = ESpecial_EatAColor;
            BoardTestAccess::refreshCell(*bench.board, p);
        }
        bench.board->FireSpecialPair(Position(4, 3), Position(4, 4));
        do {
            times.time([&] { bench.frame(); });
        } while (!bench.still() && times.effectFrames() < 6000);
        state.SetIterationTime(times.endEffect());
    }
    state.counters["p99_frame_us"] = times.percentile99Frame() * 1e6;
    state.counters["heaviest_frame_us"] = times.medianSlowestPerEffect() * 1e6;
    state.counters["slowest_frame_us"] = times.slowestFrame() * 1e6;
    state.counters["frames_per_effect"] = benchmark::Counter(
        static_cast<double>(times.frameCount()), benchmark::Counter::kAvgIterations);
}
// Whole effects, each a few seconds of game time; the manual time per iteration is one frame.
BENCHMARK(BM_TwoColourClearersFrame)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMicrosecond);

void BM_HelpOnBoardWithoutMoves(benchmark::State& state) {
    SpecialsBench bench;
    bench.paintWithoutMoves();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.board->Help());
    }
}
BENCHMARK(BM_HelpOnBoardWithoutMoves)->Unit(benchmark::kMicrosecond);

// The worst case: a three-colour board where every shuffle leaves a line, so all 100 attempts
// run and the reshuffle gives up.
void BM_AutoResortGivingUp(benchmark::State& state) {
    SpecialsBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.paintWithoutMoves();
        state.ResumeTiming();
        bench.board->AutoResort();
    }
}
BENCHMARK(BM_AutoResortGivingUp)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovos
