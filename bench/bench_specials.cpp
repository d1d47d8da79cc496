// The board's heaviest special effects and searches: the frames of a two-colour-clearer pairing
// on a full 9 x 9 board (every plain tovo removed, one after another, then refilled), the idle
// move search on a board that has no move (the whole scan, every swap tried), and a reshuffle.
// Budget: < 20 us per frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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

struct SpecialsBench {
    platform::MemorySettings settings;
    ManualWallClock wallClock;
    GlobalVars vars{settings, wallClock};
    StageData& stage = vars.CurStageData;
    NullPresenter presenter;
    float gameSpeed = 1.0f;
    std::unique_ptr<GameLogic> board;
    double fixedStepDue = 0.0;

    SpecialsBench() {
        Timer::reset();
        Timer::advance(1.0);
        stage.Target = GameTarget::GetScore;
        stage.StepLimit = 100000;
        stage.ColorCount = 5;
        stage.Seed = 41;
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
        return TovoBlock::DropingBlockCount == 0 && TovoBlock::EatingBlockCount == 0 &&
               board->m_delayProcessGrid.empty() && board->GetGameFlow() == EGameState_Playing;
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

void BM_TwoColourClearersFrame(benchmark::State& state) {
    SpecialsBench bench;
    std::vector<double> frameSeconds;
    std::vector<double> slowestPerEffect;
    frameSeconds.reserve(static_cast<size_t>(state.max_iterations) * 2000);
    for (auto _ : state) {
        for (const Position p : {Position(4, 4), Position(4, 3)}) {
            TovoBlock* block = bench.board->GetBlock(p);
            block->special = ESpecial_EatAColor;
        }
        bench.board->FireSpecialPair(Position(4, 3), Position(4, 4));
        int frames = 0;
        double spent = 0.0;
        double slowest = 0.0;
        do {
            const auto start = std::chrono::steady_clock::now();
            bench.frame();
            const std::chrono::duration<double> one = std::chrono::steady_clock::now() - start;
            spent += one.count();
            frameSeconds.push_back(one.count());
            slowest = std::max(slowest, one.count());
            ++frames;
        } while (!bench.still() && frames < 6000);
        state.SetIterationTime(spent / frames);
        slowestPerEffect.push_back(slowest);
    }
    std::sort(frameSeconds.begin(), frameSeconds.end());
    std::sort(slowestPerEffect.begin(), slowestPerEffect.end());
    state.counters["p99_frame_us"] = frameSeconds[frameSeconds.size() * 99 / 100] * 1e6;
    state.counters["heaviest_frame_us"] = slowestPerEffect[slowestPerEffect.size() / 2] * 1e6;
    state.counters["frames_per_effect"] = benchmark::Counter(
        static_cast<double>(frameSeconds.size()), benchmark::Counter::kAvgIterations);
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
