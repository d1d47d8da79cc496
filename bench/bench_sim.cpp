// Whole stages played by the playtest bots on the headless host: a full 9 x 9 stage of 30
// moves, a new seed every iteration. Budget: at least 1000 moves per second of one core with
// the greedy bot (the "moves" counter).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "tools/sim/PlayRunner.h"
#include "tools/sim/Simulator.h"

namespace {

using namespace tovos;
using namespace tovos::sim;

// Every cell used: births along the top, jelly in the middle rows, two stones.
std::string fullStage() {
    std::string grid;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            int value = y == 0 ? 9 : 1;
            if (y >= 3 && y <= 5) {
                value |= 2;
            }
            if (y == 7 && (x == 2 || x == 6)) {
                value = 48;
            }
            grid += std::to_string(value) + ",";
        }
    }
    return "Target\t\t\t2\nStepLimit\t\t\t30\nTimeLimit\t\t\t0\nColorCount\t\t\t6\n"
           "Seed\t\t\t31\nNewFormat\t\t\t1\nStarScore\t\t\t5000,10000,15000,\n"
           "CollectColors\t\t\t0,0,0,\nCollectSpecial\t\t\t0,0,0,\nCollectCount\t\t\t0,0,0,\n"
           "GridDataArray\t\t\t" +
           grid + "\nPortalArray\t\t\t\nSpecialArray\t\t\t\n";
}

void playWholeStages(benchmark::State& state, BotKind bot) {
    const LogSink previous = setLogSink([](LogLevel, std::string_view) {});
    // A folder of this process's own: benchmarks of other builds may run at the same time.
    const std::filesystem::path level = std::filesystem::temp_directory_path() /
                                        ("bench_sim-" + std::to_string(::getpid())) / "Level9.txt";
    std::filesystem::create_directories(level.parent_path());
    std::ofstream(level) << fullStage();

    SimSetup setup;
    setup.levelFile = level;
    Result<std::unique_ptr<Simulator>> sim = Simulator::create(setup);
    std::error_code ec;
    std::filesystem::remove_all(level.parent_path(), ec);  // the level is read at creation
    if (!sim) {
        state.SkipWithError(sim.error().message.c_str());
        setLogSink(previous);
        return;
    }
    PlayOptions options;
    options.bot = bot;
    double moves = 0;
    int32_t wins = 0;
    for (auto _ : state) {
        options.seed = static_cast<int32_t>(state.iterations()) + 1;
        Result<PlaySummary> summary = playStages(*sim.value(), options, [](const std::string&) {});
        if (!summary) {
            state.SkipWithError(summary.error().message.c_str());
            break;
        }
        moves += summary.value().meanMovesUsed;
        wins += summary.value().wins;
    }
    state.counters["moves"] = benchmark::Counter(moves, benchmark::Counter::kIsRate);
    state.counters["winRate"] =
        benchmark::Counter(static_cast<double>(wins) / static_cast<double>(state.iterations()));
    setLogSink(previous);
}

void BM_WholeStageGreedy(benchmark::State& state) {
    playWholeStages(state, BotKind::Greedy);
}
void BM_WholeStageRandom(benchmark::State& state) {
    playWholeStages(state, BotKind::Random);
}

BENCHMARK(BM_WholeStageGreedy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeStageRandom)->Unit(benchmark::kMillisecond);

}  // namespace
