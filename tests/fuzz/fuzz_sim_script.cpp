// The simulator's script readers on arbitrary text (the board script and the app language), and
// the first board commands accepted run on a shipped stage. Whatever the script, the reader either
// refuses a line with a reason or yields a command whose cell lies on the grid, and running it
// leaves the tovo pool whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/core/Log.h"
#include "stage/BoardSize.h"
#include "tools/sim/ScriptCommand.h"
#include "tools/sim/Simulator.h"

namespace {

using namespace tovos;
using namespace tovos::sim;

// Runs this many commands per input at most, and waits no longer than this, to stay fast.
constexpr int kMaxCommands = 12;
constexpr int64_t kMaxWaitMs = 1500;

Simulator& simulator() {
    static const std::unique_ptr<Simulator> sim = [] {
        setLogSink(nullptr);
        SimSetup setup;
        setup.stageNumber = 2;
        Result<std::unique_ptr<Simulator>> created = Simulator::create(setup);
        if (!created) {
            std::abort();
        }
        return std::move(created).value();
    }();
    return *sim;
}

int boardTovoCount(const GameLogic& board) {
    int count = 0;
    for (const auto& column : board.State().m_blocks) {
        count += static_cast<int>(std::count_if(column.begin(), column.end(),
                                                [](const TovoBlock* b) { return b != nullptr; }));
    }
    return count;
}

// The app language's reader on the same line: a refusal says why, and what it accepts is in
// range (cells on the grid, counts within their bounds).
void checkAppLine(std::string_view line) {
    const Result<std::optional<AppCommand>> parsed = parseAppLine(line);
    if (!parsed) {
        if (parsed.error().message.empty()) {
            std::abort();
        }
        return;
    }
    if (!parsed.value()) {
        return;
    }
    const AppCommand& command = *parsed.value();
    const bool onBoard = command.verb == AppVerb::BoardSwipe || command.verb == AppVerb::BoardTap;
    if (onBoard && !isInsideGrid(command.cell.x, command.cell.y)) {
        std::abort();
    }
    if (command.direction < 0 || command.direction > 5 || command.count < 0 ||
        (command.verb == AppVerb::Frames && (command.count < 1 || command.count > kMaxFrames)) ||
        (command.verb == AppVerb::Clock && command.count > kMaxClockMilliseconds) ||
        (command.verb == AppVerb::Tap && command.control.empty())) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Simulator& sim = simulator();
    if (!sim.startStage(-1)) {
        std::abort();
    }
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int commands = 0;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));

        checkAppLine(line);
        const Result<std::optional<ScriptCommand>> parsed = parseScriptLine(line);
        if (!parsed) {
            if (parsed.error().message.empty()) {
                std::abort();  // a refusal always says why
            }
            continue;
        }
        if (!parsed.value()) {
            continue;
        }
        ScriptCommand command = *parsed.value();
        const bool needsCell = command.verb == ScriptVerb::Set ||
                               command.verb == ScriptVerb::Swipe || command.verb == ScriptVerb::Tap;
        if (needsCell && !isInsideGrid(command.cell.x, command.cell.y)) {
            std::abort();
        }
        if (++commands > kMaxCommands) {
            continue;
        }
        switch (command.verb) {
            case ScriptVerb::Set:
                (void)sim.set(command.cell, command.color, command.special);
                break;
            case ScriptVerb::Swipe:
                sim.swipe(command.cell, command.direction);
                break;
            case ScriptVerb::Tap:
                sim.tap(command.cell);
                break;
            case ScriptVerb::Settle:
                (void)sim.settle();
                break;
            case ScriptVerb::Wait:
                sim.wait(std::min(command.milliseconds, kMaxWaitMs));
                break;
            case ScriptVerb::Item:
                (void)sim.useItem(command.item, command.cell);
                break;
            case ScriptVerb::Hint:
                sim.hint();
                break;
            case ScriptVerb::Dump:
                (void)sim.dump();
                break;
        }
        const GameLogic& board = sim.board();
        if (boardTovoCount(board) + board.FreeTovoCount() != GameLogic::kPoolSize) {
            std::abort();
        }
    }
    return 0;
}
