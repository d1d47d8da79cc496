// The board's per-frame and per-fixed-step passes during the heaviest cascade: a full 9 x 9
// board whose every tovo is removed at once and refilled through birth cells along the top, so
// that all 81 cells fall, land and are tested for lines. Budget: < 20 us per frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/Timer.h"
#include "board/GameLogic.h"
#include "platform/settings/MemorySettings.h"
#include "progress/GlobalVars.h"

namespace tovos {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kFixedStepSeconds = 1.0 / 50.0;

struct BenchBoard {
    platform::MemorySettings settings;
    ManualWallClock wallClock;
    GlobalVars vars{settings, wallClock};
    StageData& stage = vars.CurStageData;
    NullPresenter presenter;
    float gameSpeed = 1.0f;
    std::unique_ptr<GameLogic> board;
    double fixedStepDue = 0.0;

    BenchBoard() {
        Timer::reset();
        Timer::advance(1.0);
        stage.Target = GameTarget::GetScore;
        stage.StepLimit = 1000;
        stage.ColorCount = 5;
        stage.Seed = 99;
        for (int32_t x = 0; x < kBlockCountX; ++x) {
            for (int32_t y = 0; y < kBlockCountY; ++y) {
                stage.GridData[x][y] = GridFlag::GenerateTovo | (y == 0 ? GridFlag::Birth : 0);
            }
        }
        GameLogicServices services{vars, presenter, gameSpeed};
        board = std::move(GameLogic::Create(services)).value();
        if (!board->Init(-1).ok()) {
            std::abort();
        }
        board->StartGame();
    }

    bool still() const {
        return TovoBlock::DropingBlockCount == 0 && TovoBlock::EatingBlockCount == 0;
    }

    void removeEverything() {
        for (int32_t x = 0; x < kBlockCountX; ++x) {
            for (int32_t y = 0; y < kBlockCountY; ++y) {
                if (TovoBlock* block = board->GetBlock(x, y)) {
                    block->Eat(0.0f);
                }
            }
        }
    }

    // One frame as the application runs it: fixed steps made due, the frame pass, the clock.
    void frame() {
        while (fixedStepDue <= 0.0) {
            board->OnFixedStep();
            fixedStepDue += kFixedStepSeconds;
        }
        fixedStepDue -= kFrameSeconds;
        board->OnFrame();
        Timer::advance(kFrameSeconds);
        Timer::Update();
    }
};

void BM_CascadeFrame(benchmark::State& state) {
    BenchBoard bench;
    std::vector<double> frameSeconds;
    std::vector<double> slowestPerCascade;
    frameSeconds.reserve(static_cast<size_t>(state.max_iterations) * 1200);
    slowestPerCascade.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        bench.removeEverything();
        int framesThisCascade = 0;
        double spent = 0.0;
        double slowest = 0.0;
        do {
            const auto start = std::chrono::steady_clock::now();
            bench.frame();
            const std::chrono::duration<double> one = std::chrono::steady_clock::now() - start;
            spent += one.count();
            frameSeconds.push_back(one.count());
            slowest = std::max(slowest, one.count());
            ++framesThisCascade;
        } while (!bench.still() && framesThisCascade < 1200);
        state.SetIterationTime(spent / framesThisCascade);
        slowestPerCascade.push_back(slowest);
    }
    // The mean hides the frames where all 81 tovos land and are tested at once: report the 99th
    // percentile and the median over cascades of each one's slowest frame (robust against the
    // machine's occasional preemption, which a plain maximum would report).
    std::sort(frameSeconds.begin(), frameSeconds.end());
    std::sort(slowestPerCascade.begin(), slowestPerCascade.end());
    state.counters["p99_frame_us"] = frameSeconds[frameSeconds.size() * 99 / 100] * 1e6;
    state.counters["heaviest_frame_us"] = slowestPerCascade[slowestPerCascade.size() / 2] * 1e6;
    state.counters["frames_per_cascade"] = benchmark::Counter(
        static_cast<double>(frameSeconds.size()), benchmark::Counter::kAvgIterations);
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
