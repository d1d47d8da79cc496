#pragma once
// The command line of tovos-sim:
//
//   tovos-sim board  --level FILE [--config FILE] [--seed N]
//   tovos-sim script --level FILE [--config FILE] [--seed N] [--pregame ITEM[,ITEM...]] [SCRIPT]
//   tovos-sim play   (--level FILE | --stage N) [--config FILE] [--seed N] [--runs N]
//                    [--bot random|greedy] [--pregame ...] [--max-moves N] [--think-ms MS]
//                    [--check] [--record FILE]
//   tovos-sim replay [--level FILE] [--config FILE] REPLAY
//   tovos-sim app    [--data-dir DIR] [--lang L] [--dev] [SCRIPT]
//   tovos-sim sweep  [--stages A-B] [--runs N] [--jobs J] [--out DIR] [--think-ms MS]
//   tovos-sim sweep  --plot TABLE [--out DIR] [--think-ms MS]
//
// Every command also takes --frame-ms MS (default 1000/60), --assets DIR (the packaged assets)
// and --verbose (the game's log on standard error); board and script also take --stage N.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "config/PurchasedItem.h"
#include "platform/core/Result.h"
#include "tools/sim/Bots.h"

namespace tovos::sim {

enum class SimCommand { Board, Script, Play, Replay, App, Sweep, Help };

struct SimOptions {
    SimCommand command = SimCommand::Help;
    std::filesystem::path levelFile;
    int32_t stageNumber = 0;  // 0: none given
    std::filesystem::path configFile;
    std::filesystem::path assetDir = TOVOS_DEFAULT_ASSET_DIR;
    int32_t seed = -1;
    std::array<PurchasedItem, 3> pregame{PurchasedItem::None, PurchasedItem::None,
                                         PurchasedItem::None};
    double frameMilliseconds = 1000.0 / 60.0;
    std::filesystem::path scriptFile;  // empty: standard input
    int32_t runs = 1;
    BotKind bot = BotKind::Greedy;
    int32_t maxMoves = 1000;
    int32_t thinkMilliseconds = 0;
    bool check = false;
    // play: where the one run's replay file goes (empty: none); replay: the file to play.
    std::filesystem::path recordFile;
    std::filesystem::path replayFile;
    bool verbose = false;
    // app: the SQLite store's folder (empty: in memory), the device language, --dev.
    std::filesystem::path dataDir;
    std::string language = "English";
    bool developer = false;
    // sweep: the stages (0: the first, or the last the configuration counts), the worker
    // threads (0: one per core) and the folder the table and the plot go to.
    int32_t firstStage = 0;
    int32_t lastStage = 0;
    int32_t jobs = 0;
    std::filesystem::path outDir = ".";
    // sweep --plot: a table (merged from several sweeps) to plot instead of playing.
    std::filesystem::path plotTable;
};

// Reads the arguments after the program name. The error names the bad argument.
Result<SimOptions> parseCommandLine(const std::vector<std::string>& args);

// The usage text printed by --help and after a command-line error.
std::string_view usageText();

}  // namespace tovos::sim
