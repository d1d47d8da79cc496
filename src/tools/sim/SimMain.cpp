/*
 * Runs one invocation of the simulator from parsed arguments to exit code. Options are parsed
 * first, the game's log is then redirected, and control goes to the chosen command: the app driver
 * and the sweep return early, while replay, play, board and script share one Simulator built from
 * the same setup. Helpers write their own line of trouble and return the exit code, which is
 * passed up unchanged. Results go to `out` and problems to `err`, and the code separates bad input
 * from a board that misbehaved.
 */
#include "tools/sim/SimMain.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/TextCodes.h"
#include "tools/sim/AppDriver.h"
#include "tools/sim/CommandLine.h"
#include "tools/sim/PlayRunner.h"
#include "tools/sim/Replay.h"
#include "tools/sim/ScriptCommand.h"
#include "tools/sim/Simulator.h"
#include "tools/sim/Sweep.h"
#include "tools/sim/SweepReport.h"
#include "tools/sim/TextFile.h"

namespace tovos::sim {

namespace {

// Put in front of the problem and progress lines written here, which sets them apart from the log
// lines that share the stream under the verbose option.
constexpr std::string_view kProgram = "tovos-sim: ";

// Keeps the game's log off standard error unless asked for, so a run prints only its JSON and
// its one line of trouble; restores the previous sink on exit. The sweep's workers log from
// several threads, so their lines take turns.
class LogRedirect {
  public:
    // The sink keeps `this` and a reference to `err`, so both must outlive every log call until
    // the destructor puts the old sink back. When not verbose, lines are dropped without taking
    // the lock.
    LogRedirect(bool verbose, std::ostream& err) {
        m_previous = setLogSink([this, verbose, &err](LogLevel, std::string_view line) {
            if (verbose) {
                const std::lock_guard<std::mutex> lock(m_lock);
                err << line << '\n';
            }
        });
    }
    // The old sink goes back before the members are destroyed, so the installed one is out of
    // place by the time m_lock ends.
    ~LogRedirect() { setLogSink(std::move(m_previous)); }
    // A copy would restore the previous sink a second time, and the installed lambda would still
    // point at the first object.
    LogRedirect(const LogRedirect&) = delete;
    LogRedirect& operator=(const LogRedirect&) = delete;

  private:
    LogSink m_previous;
    std::mutex m_lock;
};

// Runs one parsed script command; an error carries the reason, the caller adds the line.
// `boardFailure` is set when the board rather than the script is at fault.
Status runCommand(Simulator& sim, const ScriptCommand& command, std::ostream& out,
                  bool& boardFailure) {
    switch (command.verb) {
        case ScriptVerb::Set:
            return sim.set(command.cell, command.color, command.special);
        case ScriptVerb::Swipe:
            sim.swipe(command.cell, command.direction);
            return {};
        case ScriptVerb::Tap:
            sim.tap(command.cell);
            return {};
        case ScriptVerb::Settle: {
            Status settled = sim.settle();
            // Settle is the one verb whose failure is blamed on the board. An error from `set` or
            // `item` leaves the flag as the caller set it, false, and so counts as a mistake in
            // the script.
            boardFailure = !settled;
            return settled;
        }
        case ScriptVerb::Wait:
            sim.wait(command.milliseconds);
            return {};
        case ScriptVerb::Item:
            return sim.useItem(command.item, command.cell);
        case ScriptVerb::Hint:
            sim.hint();
            return {};
        case ScriptVerb::Dump:
            out << sim.dump() << '\n';
            // Flushed after each dump, so a program reading through a pipe can see this state
            // before the next command runs.
            out.flush();
            return {};
    }
    // Each enumerator returns inside the switch; this is reached only by a value that is none of
    // them.
    return {};
}

// The script's text (its file, or standard input without one) with a leading byte-order mark
// some editors write removed, and the name its errors go under; nullopt (reported) when the
// file cannot be read.
struct ScriptText {
    // The path of the script file, or the plain word "script" for standard input.
    std::string name;
    std::string text;
};

std::optional<ScriptText> readScript(const SimOptions& options, std::istream& in,
                                     std::ostream& err) {
    ScriptText script{"script", {}};
    if (!options.scriptFile.empty()) {
        Result<std::string> read = readTextFile(options.scriptFile, "script");
        if (!read) {
            err << kProgram << read.error().message << '\n';
            return std::nullopt;
        }
        script.text = std::move(read).value();
        script.name = options.scriptFile.string();
    } else {
        // Reads to the end of the input before anything is parsed, so commands typed or piped in
        // don't run until the stream is closed.
        script.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (script.text.starts_with(kByteOrderMark)) {
        script.text.erase(0, kByteOrderMark.size());
    }
    return script;
}

// Expects a stage that has already been started. Stops at the first line that fails; the dumps
// printed before it stay on `out`.
int runScript(Simulator& sim, const SimOptions& options, std::istream& in, std::ostream& out,
              std::ostream& err) {
    const std::optional<ScriptText> script = readScript(options, in, err);
    if (!script) {
        return kExitBadInput;
    }
    const std::string& text = script->text;
    const std::string& name = script->name;
    std::istringstream lines(text);
    std::string line;
    // The number goes up for blank and comment lines too, so it matches what an editor shows for
    // the file.
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        const Result<std::optional<ScriptCommand>> parsed = parseScriptLine(line);
        // A default Status is a success, so a blank or comment line, which runs nothing, passes
        // the check below.
        Status done;
        bool boardFailure = false;
        if (!parsed) {
            done = parsed.error();
        } else if (parsed.value()) {
            done = runCommand(sim, *parsed.value(), out, boardFailure);
        }
        if (!done) {
            // Control characters and stray marks in the bad text are shown, not swallowed.
            err << kProgram << name << " line " << lineNumber << ": "
                << platform::visibleText(done.error().message) << '\n';
            return boardFailure ? kExitBoardFailure : kExitBadInput;
        }
    }
    return kExitOk;
}

// The app language, line by line, on the whole game.
int runApp(const SimOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::optional<ScriptText> script = readScript(options, in, err);
    if (!script) {
        return kExitBadInput;
    }
    AppDriverSetup setup;
    setup.assetDir = options.assetDir;
    setup.dataDir = options.dataDir;
    setup.language = options.language;
    setup.developer = options.developer;
    // Options hold the frame time in milliseconds and the driver takes seconds: 20 ms becomes
    // 0.02. The divisor is a floating-point number so that the fraction is kept.
    setup.frameSeconds = options.frameMilliseconds / 1000.0;
    Result<std::unique_ptr<AppDriver>> created = AppDriver::create(setup);
    if (!created) {
        err << kProgram << created.error().message << '\n';
        return kExitBadInput;
    }
    // `created` owns the driver and must stay in scope until the last line has run.
    AppDriver& driver = *created.value();
    std::istringstream lines(script->text);
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        const Result<std::optional<AppCommand>> parsed = parseAppLine(line);
        Status done;
        bool gameFailure = false;
        if (!parsed) {
            done = parsed.error();
        } else if (parsed.value()) {
            done = driver.run(*parsed.value(), out);
            // run() returns a bare Status, so the blame is worked out here: a failed settle gives
            // kExitBoardFailure, any other failure kExitBadInput.
            gameFailure = !done && parsed.value()->verb == AppVerb::Settle;
        }
        if (!done) {
            err << kProgram << script->name << " line " << lineNumber << ": "
                << platform::visibleText(done.error().message) << '\n';
            return gameFailure ? kExitBoardFailure : kExitBadInput;
        }
    }
    return kExitOk;
}

// Plots a table merged from several sweeps.
int runPlotCommand(const SimOptions& options, std::ostream& out, std::ostream& err) {
    Result<std::string> text = readTextFile(options.plotTable, "table");
    if (!text) {
        err << kProgram << text.error().message << '\n';
        return kExitBadInput;
    }
    // The rows come from a table on disk instead of from played stages, so a plot can be redrawn
    // without running the sweep again.
    const Result<std::vector<StageRow>> rows = readSweepTable(text.value());
    if (!rows) {
        err << kProgram << options.plotTable.string() << ": " << rows.error().message << '\n';
        return kExitBadInput;
    }
    // The same path a full sweep uses for its plot, so the two commands share one output name per
    // folder.
    const std::filesystem::path plot = options.outDir / "campaign.svg";
    if (Status written = writeTextFile(plot, sweepPlotSvg(rows.value(), options.thinkMilliseconds));
        !written) {
        err << kProgram << written.error().message << '\n';
        return kExitBadInput;
    }
    nlohmann::ordered_json summary;
    summary["stages"] = rows.value().size();
    summary["plot"] = plot.string();
    out << summary.dump() << '\n';
    return kExitOk;
}

// Plays the stages on the worker threads and writes the table, its timings and the plot.
int runSweepCommand(const SimOptions& options, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    // The error code isn't looked at, because checkFolder right after gives the verdict on the
    // folder and words the message.
    std::filesystem::create_directories(options.outDir, ec);
    if (Status folder = checkFolder(options.outDir, "output"); !folder) {
        err << kProgram << folder.error().message << '\n';
        return kExitBadInput;
    }
    // Comes after the folder check, since the plot is written there, and before the sweep setup,
    // which a plot doesn't need.
    if (!options.plotTable.empty()) {
        return runPlotCommand(options, out, err);
    }
    SweepOptions sweep;
    sweep.assetDir = options.assetDir;
    sweep.runs = options.runs;
    sweep.thinkMilliseconds = options.thinkMilliseconds;
    sweep.frameSeconds = options.frameMilliseconds / 1000.0;
    // Zero or less stands for "not given": the sweep then starts at stage 1 and, below, ends at
    // the last shipped stage. With neither bound set, the whole campaign is played.
    sweep.firstStage = options.firstStage > 0 ? options.firstStage : 1;
    if (options.lastStage > 0) {
        sweep.lastStage = options.lastStage;
    } else {
        const Result<int32_t> total = shippedStageTotal(options.assetDir);
        if (!total) {
            err << kProgram << total.error().message << '\n';
            return kExitBadInput;
        }
        sweep.lastStage = total.value();
    }
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count isn't known; max turns that into one
    // worker.
    sweep.jobs = options.jobs > 0 ? options.jobs : static_cast<int32_t>(std::max(cores, 1u));

    // A steady clock, so a change of the system time during a long sweep can't distort the speed.
    // The span ends before the files are made and covers the sweep alone.
    const auto started = std::chrono::steady_clock::now();
    // Filled in by runSweep and read only on failure, to choose between the two exit codes.
    bool badInput = false;
    const Result<std::vector<StageRow>> rows = runSweep(
        sweep, [&err](const std::string& line) { err << kProgram << line << '\n'; }, badInput);
    if (!rows) {
        err << kProgram << rows.error().message << '\n';
        return badInput ? kExitBadInput : kExitBoardFailure;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const std::filesystem::path table = options.outDir / "campaign.csv";
    const std::filesystem::path speed = options.outDir / "campaign-speed.csv";
    const std::filesystem::path plot = options.outDir / "campaign.svg";
    // The pairs refer to the three paths above and own their texts. All texts are made before the
    // first file is written; if a write fails, the loop stops and the files already written
    // remain.
    const std::pair<const std::filesystem::path&, std::string> files[] = {
        {table, sweepTableCsv(rows.value())},
        {speed, sweepSpeedCsv(rows.value(), seconds, sweep.jobs)},
        {plot, sweepPlotSvg(rows.value(), sweep.thinkMilliseconds)}};
    for (const auto& [path, text] : files) {
        if (Status written = writeTextFile(path, text); !written) {
            err << kProgram << written.error().message << '\n';
            return kExitBadInput;
        }
    }
    int64_t moves = 0;
    for (const StageRow& row : rows.value()) {
        moves += row.moves;
    }
    nlohmann::ordered_json summary;
    summary["stages"] = rows.value().size();
    summary["runs"] = sweep.runs;
    summary["jobs"] = sweep.jobs;
    summary["seconds"] = seconds;
    // Guards the division when the clock measured no time. Example: 9000 moves in 4.5 s give 2000.
    summary["movesPerSecond"] = seconds > 0.0 ? static_cast<double>(moves) / seconds : 0.0;
    summary["table"] = table.string();
    summary["plot"] = plot.string();
    out << summary.dump() << '\n';
    return kExitOk;
}

}  // namespace

int runTovosSim(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
    const Result<SimOptions> parsed = parseCommandLine(args);
    if (!parsed) {
        err << kProgram << parsed.error().message << '\n' << usageText();
        return kExitBadInput;
    }
    const SimOptions& options = parsed.value();
    // Help that was asked for goes to `out` with exit code 0; after a bad command line the same
    // text goes to `err` with code 2.
    if (options.command == SimCommand::Help) {
        out << usageText();
        return kExitOk;
    }
    // Declared ahead of the simulator and so destroyed after it: anything logged while the board
    // is torn down still goes through this sink.
    LogRedirect log(options.verbose, err);
    if (options.command == SimCommand::App) {
        return runApp(options, in, out, err);
    }
    if (options.command == SimCommand::Sweep) {
        return runSweepCommand(options, out, err);
    }

    // Read before the simulator is built, because the recording decides the stage and the pre-game
    // boosters in the setup below.
    std::optional<Replay> replay;
    if (options.command == SimCommand::Replay) {
        Result<Replay> read = readReplayFile(options.replayFile);
        if (!read) {
            err << kProgram << read.error().message << '\n';
            return kExitBadInput;
        }
        replay = std::move(read).value();
    }

    SimSetup setup;
    setup.assetDir = options.assetDir;
    setup.levelFile = options.levelFile;
    // The recorded stage and boosters win over the command line, as the recorded moves belong to
    // that board. Simulator::create uses this number only when no level file is given; otherwise
    // it takes the number from the file's name.
    setup.stageNumber = replay ? replay->stage : options.stageNumber;
    setup.configFile = options.configFile;
    setup.frameSeconds = options.frameMilliseconds / 1000.0;
    setup.pregame = replay ? replay->pregame : options.pregame;
    Result<std::unique_ptr<Simulator>> created = Simulator::create(setup);
    if (!created) {
        err << kProgram << created.error().message << '\n';
        return kExitBadInput;
    }
    Simulator& sim = *created.value();

    // Replay and play both return before the startStage call further down, which serves the board
    // and script commands.
    if (replay) {
        Result<std::string> dump = playReplay(sim, *replay);
        if (!dump) {
            err << kProgram << options.replayFile.string() << ": " << dump.error().message << '\n';
            return kExitBoardFailure;
        }
        out << dump.value() << '\n';
        return kExitOk;
    }

    if (options.command == SimCommand::Play) {
        PlayOptions play;
        play.runs = options.runs;
        play.bot = options.bot;
        play.seed = options.seed;
        play.maxMoves = options.maxMoves;
        play.thinkMilliseconds = options.thinkMilliseconds;
        play.checkInvariants = options.check;
        // Built in either case, but its hooks are connected only when a record file is named. The
        // lambdas hold a reference to it, so it must outlive playStages.
        ReplayRecorder recorder(sim);
        if (!options.recordFile.empty()) {
            play.onRunStarted = [&recorder] { recorder.runStarted(); };
            play.onSwipe = [&recorder](Position cell, int32_t direction) {
                recorder.swipe(cell, direction);
            };
        }
        const Result<PlaySummary> summary = playStages(
            sim, play, [&err](const std::string& line) { err << kProgram << line << '\n'; });
        if (!summary) {
            err << kProgram << summary.error().message << '\n';
            return kExitBoardFailure;
        }
        if (!options.recordFile.empty()) {
            Result<Replay> recorded = recorder.replay();
            // A recorder that has no replay to give is reported in the same way as a file that
            // can't be written. This happens before the summary is printed, so on failure `out`
            // gets none.
            const Status written = recorded ? writeReplayFile(options.recordFile, recorded.value())
                                            : Status{recorded.error()};
            if (!written) {
                err << kProgram << written.error().message << '\n';
                return kExitBadInput;
            }
        }
        out << summary.value().json() << '\n';
        // The summary is printed even when invariants were broken; the exit code alone carries the
        // failure.
        return summary.value().invariantFailures > 0 ? kExitBoardFailure : kExitOk;
    }

    // Builds the board from the seed, plays the opening sweep and sends the first touch, so the
    // dump below and the first script line both meet a board past its opening.
    if (Status started = sim.startStage(options.seed); !started) {
        err << kProgram << started.error().message << '\n';
        return kExitBadInput;
    }
    if (options.command == SimCommand::Board) {
        out << sim.dump() << '\n';
        return kExitOk;
    }
    // Whatever command hasn't returned by now is treated as a script run.
    return runScript(sim, options, in, out, err);
}

}  // namespace tovos::sim
