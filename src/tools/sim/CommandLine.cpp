/*
 * Turns the simulator's arguments into a SimOptions value, or into an error text for the first
 * thing found wrong; it opens no file and starts no command. The first argument picks the command
 * and its defaults, then one pass sorts the rest into file names, flags and options with a value,
 * refusing many that the command does not take. Rules that join several options wait until the
 * pass is over, because options may come in any order. A request for help returns at once, without
 * those last checks.
 */
#include "tools/sim/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/core/TextJoin.h"
#include "tools/sim/ScriptCommand.h"

namespace tovos::sim {

namespace {

// The sweep defaults named here, 100 runs and 1500 ms, are set separately in parseCommandLine;
// change both places together.
constexpr std::string_view kUsage =
    "usage:\n"
    "  tovos-sim board  --level FILE [--config FILE] [--seed N]\n"
    "  tovos-sim script --level FILE [--config FILE] [--seed N] [--pregame ITEM[,ITEM...]] "
    "[SCRIPT]\n"
    "  tovos-sim play   (--level FILE | --stage N) [--config FILE] [--seed N] [--runs N]\n"
    "                   [--bot random|greedy] [--pregame ...] [--max-moves N] [--think-ms MS]\n"
    "                   [--check] [--record FILE]\n"
    "  tovos-sim replay [--level FILE] [--config FILE] REPLAY\n"
    "  tovos-sim app    [--data-dir DIR] [--lang English|Chinese] [--dev] [SCRIPT]\n"
    "  tovos-sim sweep  [--stages A-B] [--runs N] [--jobs J] [--out DIR] [--think-ms MS]\n"
    "                   (defaults: every shipped stage, 100 runs, one job per core, the\n"
    "                   current folder, 1500 ms)\n"
    "  tovos-sim sweep  --plot TABLE [--out DIR] [--think-ms MS]   (plots a merged table)\n"
    "options of every command: --frame-ms MS, --assets DIR, --verbose\n"
    "script commands: set X Y COLOR [SPECIAL] | swipe X Y DIR | tap X Y | settle | wait MS |\n"
    "                 item NAME [X Y] | hint | dump     ('#' starts a comment)\n"
    "app commands: tap NAME | board-swipe X Y DIR | board-tap X Y | frames N | wait MS |\n"
    "              clock +MS | back | settle | dump\n";

using platform::inQuotes;

// Accepts text only when all of it is one number: "12" and "-1" pass, while "12x", "+5", " 5",
// empty text and a value too large for 64 bits give nullopt.
std::optional<int64_t> wholeNumber(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// The number is read in 64 bits and checked before it is narrowed, so 2147483648 is refused and
// does not wrap to a negative value. This holds as long as callers pass bounds that fit in 32
// bits.
Result<int32_t> integerOption(std::string_view option, std::string_view text, int64_t low,
                              int64_t high) {
    const std::optional<int64_t> value = wholeNumber(text);
    if (!value || *value < low || *value > high) {
        return Error{"bad number " + inQuotes(text) + " for " + std::string(option) +
                     " (expected " + std::to_string(low) + " to " + std::to_string(high) + ")"};
    }
    return static_cast<int32_t>(*value);
}

// Fills the slots from the first onward in the order of the list; slots beyond the last name keep
// what they had. The same item may be named more than once and then takes a slot each time.
Status readPregame(std::string_view list, std::array<PurchasedItem, 3>& slots) {
    size_t slot = 0;
    size_t start = 0;
    // The test includes the end of the list, so the empty piece after a trailing comma, or an
    // empty list, is still looked up as a name. After the last piece, start becomes size + 1 and
    // the loop ends.
    while (start <= list.size()) {
        // The last name has no comma after it; the minimum turns the "not found" result into the
        // end of the list.
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view name = list.substr(start, comma - start);
        const std::optional<PurchasedItem> item = purchasedItemByName(name);
        const auto value = item ? static_cast<int32_t>(*item) : -1;
        // Relies on the pre-game items being consecutive in PurchasedItem, from
        // ItemPreGame_PlusStep to ItemPreGame_ExtraScore. Other items have valid names too, so
        // finding the name is not enough.
        if (!item || value < static_cast<int32_t>(PurchasedItem::ItemPreGame_PlusStep) ||
            value > static_cast<int32_t>(PurchasedItem::ItemPreGame_ExtraScore)) {
            return Error{"bad --pregame item " + inQuotes(name) + " (expected ItemPreGame_ names)"};
        }
        // Keeps the write below inside the array: a fourth valid name ends here.
        if (slot == slots.size()) {
            return Error{"--pregame takes at most 3 items"};
        }
        slots[slot++] = *item;
        start = comma + 1;
    }
    return {};
}

// "A-B" or a single "N": stages from 1 to 99999, the first not after the last.
Status readStageRange(std::string_view text, SimOptions& options) {
    // Splits at the first dash: "3-7" gives 3 and 7, and "5" has no dash and gives 5 twice. "-5"
    // and "5-" leave one side empty, which fails as a number.
    const size_t dash = text.find('-');
    const std::string_view first = text.substr(0, dash);
    const std::string_view last = dash == std::string_view::npos ? first : text.substr(dash + 1);
    const std::optional<int64_t> from = wholeNumber(first);
    const std::optional<int64_t> to = wholeNumber(last);
    constexpr int64_t kLastStage = 99999;
    // Checking the low end of A, the high end of B and their order bounds both numbers, so the
    // casts below cannot overflow.
    if (!from || !to || *from < 1 || *to > kLastStage || *from > *to) {
        return Error{"bad --stages " + inQuotes(text) + " (expected A-B or N, stages 1 to " +
                     std::to_string(kLastStage) + ", A not above B)"};
    }
    options.firstStage = static_cast<int32_t>(*from);
    options.lastStage = static_cast<int32_t>(*to);
    return {};
}

// The options a sweep takes besides those of every command.
bool isSweepOption(std::string_view arg) {
    // A new option for sweep has to be added here, or the parser refuses it before reading its
    // value.
    return arg == "--stages" || arg == "--runs" || arg == "--jobs" || arg == "--out" ||
           arg == "--think-ms" || arg == "--plot";
}

}  // namespace

std::string_view usageText() {
    return kUsage;
}

Result<SimOptions> parseCommandLine(const std::vector<std::string>& args) {
    SimOptions options;
    if (args.empty()) {
        return Error{"no command given"};
    }
    // This and the other views point into args, which outlives the call; whatever is kept in the
    // options is copied into strings.
    const std::string_view command = args[0];
    if (command == "board") {
        options.command = SimCommand::Board;
    } else if (command == "script") {
        options.command = SimCommand::Script;
    } else if (command == "play") {
        options.command = SimCommand::Play;
    } else if (command == "replay") {
        options.command = SimCommand::Replay;
    } else if (command == "app") {
        options.command = SimCommand::App;
    } else if (command == "sweep") {
        options.command = SimCommand::Sweep;
        // Set before the options are read, so that --runs and --think-ms can still replace these
        // values.
        options.runs = 100;
        options.thinkMilliseconds = 1500;
    } else if (command == "--help" || command == "-h" || command == "help") {
        options.command = SimCommand::Help;
        return options;
    } else {
        return Error{"unknown command " + inQuotes(command)};
    }

    // These record that an option was typed at all, which its value cannot show when it equals the
    // default.
    bool runsGiven = false;
    bool botGiven = false;
    bool thinkGiven = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A bare "--" and anything with a single dash count as plain arguments, that is, as file
        // names.
        const bool isOption = arg.size() > 2 && arg.substr(0, 2) == "--";
        // A replay takes exactly one plain argument, its file; a second one is an error.
        if (!isOption && options.command == SimCommand::Replay) {
            if (!options.replayFile.empty()) {
                return Error{"unexpected argument " + inQuotes(arg)};
            }
            options.replayFile = std::string(arg);
            continue;
        }
        if (!isOption) {
            const bool takesScript =
                options.command == SimCommand::Script || options.command == SimCommand::App;
            if (!takesScript || !options.scriptFile.empty()) {
                return Error{"unexpected argument " + inQuotes(arg)};
            }
            options.scriptFile = std::string(arg);
            continue;
        }
        const bool sharedOption =
            arg == "--assets" || arg == "--frame-ms" || arg == "--verbose" || arg == "--help";
        // This runs before the test for unknown options, so a misspelt option after sweep is
        // reported as not being for sweep.
        if (options.command == SimCommand::Sweep && !sharedOption && !isSweepOption(arg)) {
            return Error{std::string(arg) + " is not for sweep"};
        }
        // --runs and --think-ms are missing here because play takes them as well; the other
        // commands are refused them after the loop.
        if (options.command != SimCommand::Sweep &&
            (arg == "--stages" || arg == "--jobs" || arg == "--out" || arg == "--plot")) {
            return Error{std::string(arg) + " is for sweep"};
        }
        if (arg == "--check") {
            // Accepted here without asking for the command; the check after the loop keeps it to
            // play.
            options.check = true;
            continue;
        }
        if (arg == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (arg == "--dev") {
            if (options.command != SimCommand::App) {
                return Error{"--dev is for app"};
            }
            options.developer = true;
            continue;
        }
        // Arguments after this one are not looked at, so mistakes there do not hide the help.
        if (arg == "--help") {
            options.command = SimCommand::Help;
            return options;
        }
        // An option listed here also needs a branch in the chain below; without one its value
        // would be read and dropped silently.
        constexpr std::string_view kValueOptions[] = {
            "--level",    "--stage",  "--config", "--assets",    "--seed",     "--pregame",
            "--frame-ms", "--runs",   "--bot",    "--max-moves", "--think-ms", "--data-dir",
            "--lang",     "--stages", "--jobs",   "--out",       "--plot",     "--record"};
        if (std::find(std::begin(kValueOptions), std::end(kValueOptions), arg) ==
            std::end(kValueOptions)) {
            return Error{"unknown option " + inQuotes(arg)};
        }
        // Testing the name first means an unknown last option is called unknown, not short of a
        // value.
        if (i + 1 == args.size()) {
            return Error{std::string(arg) + " needs a value"};
        }
        const std::string_view value = args[++i];
        const bool appOption = arg == "--data-dir" || arg == "--lang";
        const bool sharedWithApp = arg == "--assets" || arg == "--frame-ms";
        // Refuses an option when exactly one of the two is an app matter. For app, --lang passes
        // and --level is "not for app"; for play, --level passes and --lang "is for app". The two
        // shared options skip the test.
        if ((options.command == SimCommand::App) != appOption && !sharedWithApp) {
            return Error{std::string(arg) + (appOption ? " is for app" : " is not for app")};
        }
        if (arg == "--record") {
            if (options.command != SimCommand::Play) {
                return Error{"--record is for play"};
            }
            options.recordFile = std::string(value);
        } else if (arg == "--stages") {
            if (Status read = readStageRange(value, options); !read) {
                return read.error();
            }
        } else if (arg == "--jobs") {
            // The low bound of 1 leaves 0 free to mean that no job count was given, which the
            // --plot check relies on.
            Result<int32_t> jobs = integerOption(arg, value, 1, 1024);
            if (!jobs) {
                return jobs.error();
            }
            options.jobs = jobs.value();
        } else if (arg == "--out") {
            options.outDir = std::string(value);
        } else if (arg == "--plot") {
            options.plotTable = std::string(value);
        } else if (arg == "--data-dir") {
            options.dataDir = std::string(value);
        } else if (arg == "--lang") {
            if (value != "English" && value != "Chinese") {
                return Error{"bad --lang " + inQuotes(value) + " (expected English or Chinese)"};
            }
            options.language = std::string(value);
        } else if (arg == "--level") {
            options.levelFile = std::string(value);
        } else if (arg == "--stage") {
            // Stages start at 1, so that 0 can stand for no stage in the checks at the end.
            Result<int32_t> stage = integerOption(arg, value, 1, 99999);
            if (!stage) {
                return stage.error();
            }
            options.stageNumber = stage.value();
        } else if (arg == "--config") {
            options.configFile = std::string(value);
        } else if (arg == "--assets") {
            options.assetDir = std::string(value);
        } else if (arg == "--seed") {
            // -1 is allowed and counts as no seed in the replay check below.
            Result<int32_t> seed = integerOption(arg, value, -1, 2147483647);
            if (!seed) {
                return seed.error();
            }
            options.seed = seed.value();
        } else if (arg == "--pregame") {
            // Only board has to be refused here: sweep and app were turned away above, and replay
            // is checked after the loop.
            if (options.command == SimCommand::Board) {
                return Error{"--pregame is for script and play"};
            }
            if (Status read = readPregame(value, options.pregame); !read) {
                return read.error();
            }
        } else if (arg == "--frame-ms") {
            double ms = 0.0;
            const char* end = value.data() + value.size();
            // The parser also accepts "nan" and "inf". The negated comparison below refuses the
            // first, since comparing with NaN is false, and the upper bound refuses the second.
            const auto [ptr, ec] = std::from_chars(value.data(), end, ms);
            // Below a millisecond a second of play takes over a thousand frames: never meant.
            if (ec != std::errc() || ptr != end || !(ms >= 1.0) || ms > 100.0) {
                return Error{"bad number " + inQuotes(value) +
                             " for --frame-ms (expected 1 to 100)"};
            }
            options.frameMilliseconds = ms;
        } else if (arg == "--runs") {
            Result<int32_t> runs = integerOption(arg, value, 1, 1000000);
            if (!runs) {
                return runs.error();
            }
            options.runs = runs.value();
            runsGiven = true;
        } else if (arg == "--bot") {
            const std::optional<BotKind> bot = botKindByName(value);
            if (!bot) {
                return Error{"bad --bot " + inQuotes(value) + " (expected random or greedy)"};
            }
            options.bot = *bot;
            botGiven = true;
        } else if (arg == "--max-moves") {
            Result<int32_t> moves = integerOption(arg, value, 1, 1000000);
            if (!moves) {
                return moves.error();
            }
            options.maxMoves = moves.value();
        } else if (arg == "--think-ms") {
            Result<int32_t> think = integerOption(arg, value, 0, 60000);
            if (!think) {
                return think.error();
            }
            options.thinkMilliseconds = think.value();
            thinkGiven = true;
        }
    }

    const bool playsRuns =
        options.command == SimCommand::Play || options.command == SimCommand::Sweep;
    // The flags are needed because the sweep defaults differ from the others, so the values do not
    // tell who set them.
    if (!playsRuns && (runsGiven || thinkGiven)) {
        return Error{"--runs and --think-ms are for play and sweep"};
    }
    // In practice this catches the commands other than sweep, which already refused both options
    // in the loop.
    if (options.command != SimCommand::Play && (botGiven || options.check)) {
        return Error{"--bot and --check are for play"};
    }
    // A job count or a last stage above 0 can only come from the command line, as both options
    // require at least 1. The run count has a default, hence its flag.
    const bool plays = runsGiven || options.jobs > 0 || options.lastStage > 0;
    if (!options.plotTable.empty() && plays) {
        return Error{"--plot takes only --out and --think-ms"};
    }
    // Neither command takes a single level, so both leave before the test for --level or --stage.
    if (options.command == SimCommand::App || options.command == SimCommand::Sweep) {
        return options;
    }
    if (options.command == SimCommand::Replay) {
        // The stage and the seed are the file's.
        if (options.replayFile.empty()) {
            return Error{"replay needs a replay file"};
        }
        // Comparing with fresh options shows whether any booster was chosen. --level and --config
        // stay allowed for a replay.
        if (options.stageNumber != 0 || options.seed != -1 ||
            options.pregame != SimOptions{}.pregame) {
            return Error{"replay takes its stage, seed and boosters from the file"};
        }
        return options;
    }
    // Only play can have set a record file, so this concerns the run count of play alone.
    if (!options.recordFile.empty() && options.runs != 1) {
        return Error{"--record writes one run's game: give no --runs above 1"};
    }
    // Both sides ask whether a source is absent, so equal answers are the error: true and true
    // when neither was given, false and false when both were. Exactly one of them passes.
    if (options.levelFile.empty() == (options.stageNumber == 0)) {
        return Error{"give either --level FILE or --stage N"};
    }
    return options;
}

}  // namespace tovos::sim
