// Loading a full 9 x 9 level with portals, specials and a tutorial from memory, as entering a
// stage does. Budget: well under 100 us.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/assets/TextAssets.h"
#include "platform/core/Log.h"
#include "stage/StageData.h"

namespace {

std::string fullLevel() {
    std::string text =
        "// A busy stage: every cell used, obstacles, portals and specials.\n"
        "Target\t\t\t0\t\t\t\t// clear the jelly\n"
        "StepLimit\t\t\t30\t\t\t\t\nTimeLimit\t\t\t0\t\t\t\t\nColorCount\t\t\t6\t\t\t\t\n"
        "Nut1Count\t\t\t2\t\t\t\t\nNut2Count\t\t\t2\t\t\t\t\nNutInitCount\t\t\t1\t\t\t\t\n"
        "NutMaxCount\t\t\t2\t\t\t\t\nNutMinCount\t\t\t1\t\t\t\t\nNutStep\t\t\t5\t\t\t\t\n"
        "PlusInitCount\t\t\t1\t\t\t\t\nPlusMaxCount\t\t\t3\t\t\t\t\n"
        "PlusStartTime\t\t\t0\t\t\t\t\nPlusStepMin\t\t\t5\t\t\t\t\nPlusStepMax\t\t\t10\t\t\t\t\n"
        "Seed\t\t\t4242\t\t\t\t\nNewFormat\t\t\t1\t\t\t\t\n"
        "StarScore\t\t\t2000,4000,6000,\t\t\t\t\nCollectColors\t\t\t1,2,0,\t\t\t\t\n"
        "CollectSpecial\t\t\t0,0,6,\t\t\t\t\nCollectCount\t\t\t10,10,1,\t\t\t\t\n"
        "GridDataArray\t\t\t";
    const char* cells[] = {"3", "5", "32:4", "67", "144", "1", "8192", "3"};
    // The first nine cells are all "9". From the second row on the eight values repeat, and as a
    // row is nine cells wide, each row starts one value later: cell 9 takes index 1, "5", and cell
    // 18 takes index 2, "32:4".
    for (int i = 0; i < 81; ++i) {
        text += i < 9 ? "9" : cells[i % 8];
        text += ',';
    }
    // The leading tabs and newline end the grid line, which the loop left open after its last
    // comma.
    text +=
        "\t\t\t\t\nPortalArray\t\t\t0,2,0,6,1,2,2,2,6,1,4,2,4,6,0,6,2,6,6,1,8,2,8,6,0,\t\t\t\t\n";
    text += "SpecialArray\t\t\t1,1,2,3,3,3,5,5,4,7,7,5,1,7,6,\t\t\t\t\n";
    return text;
}

std::string tutorial() {
    std::string text = "// trigger head dialog from to highlights pic mode placement\n";
    // Integer division gives the six lines the first fields 0, 0, 1, 1, 2, 2.
    for (int i = 0; i < 6; ++i) {
        text += std::to_string(i / 2) + "\tRevoride\tTip" + std::to_string(i) +
                "@More\t3,3\t3,4\t2,2,3,2,4,2,5,2\tArrow\t2\t1,5\n";
    }
    return text;
}

void BM_LoadFullStage(benchmark::State& state) {
    // Both keys end in the 7 passed to LoadStageData below. The texts are built here, before the
    // loop, so their making is not timed.
    tovos::platform::MemoryTextAssets assets({{"Level7", fullLevel()}, {"FTUE7", tutorial()}});
    // One StageData takes every load, so each pass after the first loads over the previous stage.
    tovos::StageData stage;
    tovos::setLogSink(nullptr);
    for (auto _ : state) {
        const tovos::Status loaded = stage.LoadStageData(7, assets);
        if (!loaded.ok()) {
            state.SkipWithError(loaded.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(stage.GridData);
    }
}
BENCHMARK(BM_LoadFullStage);

}  // namespace
