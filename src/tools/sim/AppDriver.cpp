/*
 * Runs the whole game without a window: builds the launcher and a headless host over an asset
 * folder, turns each command into queued input and frames, and prints the state as JSON on
 * request. Input is queued at the host's current time before the frames that carry it are run.
 * Timer is reached through static calls and is reset both before the game is built and after it is
 * torn down, so drivers must follow one another rather than overlap.
 */
#include "tools/sim/AppDriver.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/TovosAppLaugher.h"
#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "board/GameLogic.h"
#include "board/TovoBlock.h"
#include "platform/assets/JsonAssets.h"
#include "platform/assets/TextAssets.h"
#include "platform/host/HeadlessHost.h"
#include "platform/settings/MemorySettings.h"
#include "platform/settings/sqlite/SqliteSettings.h"
#include "progress/GlobalVars.h"
#include "progress/WallClock.h"
#include "runtime/Timer.h"
#include "screens/RegisterScreens.h"
#include "screens/UIGameHead1.h"
#include "tools/sim/BoardDump.h"
#include "ui/UIWindowManager.h"

namespace tovos::sim {

namespace {

using json = nlohmann::ordered_json;

constexpr double kSwipeSeconds = 0.1;
constexpr int kSwipeSteps = 6;
// Frames run after a tap or a swipe, so the game has processed the input by the next command.
constexpr int kFramesAfterInput = 2;
// Measured in game time and turned into a frame count, so the speed of the machine does not
// matter.
constexpr double kSettleLimitSeconds = 60.0;

// Gives the manual wall clock its starting value; in this driver the Clock command moves it from
// there.
int64_t systemNowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::unique_ptr<platform::Settings> makeStore(const std::filesystem::path& dataDir) {
    // Without a data folder the settings live in memory and go away with the driver.
    if (dataDir.empty()) {
        return std::make_unique<platform::MemorySettings>();
    }
    return std::make_unique<platform::SqliteSettings>(dataDir);
}

}  // namespace

// Everything the game runs on, in the order it must be built (and the reverse it goes).
struct AppDriver::Parts {
    // Members are initialised in the order they are declared below. The stores, settings and clock
    // must exist before the body hands them to the launcher, and the launcher before the host that
    // runs it.
    explicit Parts(const AppDriverSetup& setup)
        : texts(platform::AssetStoreOptions{.root = setup.assetDir}),
          jsonAssets(platform::JsonAssetStoreOptions{{setup.assetDir}}),
          settings(makeStore(setup.dataDir)),
          wallClock(systemNowMilliseconds()),
          frameSeconds(setup.frameSeconds) {
        TovosApplicationOptions game;
        game.registerScreens = registerScreens;
        launcher = std::make_unique<TovosAppLaugher>(
            LauncherSetup{texts, jsonAssets, *settings, wallClock, std::move(game)});
        platform::HeadlessOptions hostOptions;
        hostOptions.frameSeconds = setup.frameSeconds;
        hostOptions.deviceLanguage = setup.language;
        hostOptions.platformKind =
            setup.developer ? platform::PlatformKind::DesktopDev : platform::PlatformKind::Desktop;
        host = std::make_unique<platform::HeadlessHost>(*launcher, hostOptions);
    }
    // The host quits while the launcher it runs still exists, and is destroyed before it. The
    // settings, stores and clock are members declared earlier, so they outlive both.
    ~Parts() {
        if (host) {
            host->quit();
        }
        host.reset();
        launcher.reset();
    }

    // Dereferences without a check, so the launcher must already have its application.
    TovosApplication& app() const { return *launcher->application(); }
    double now() const { return host->realTimeSinceStartup(); }
    // The board while a stage is played on it; null otherwise.
    GameLogic* liveBoard() const {
        // The board object alone is not enough: the game must be in its Game state and the board
        // available.
        GameLogic* board = app().board();
        return app().CurStateEnum == Game && board != nullptr && board->State().m_bAvailable
                   ? board
                   : nullptr;
    }
    // Converts a cell's board position to a screen pixel. One factor, screen height over app
    // height, serves both axes, and y is flipped because screen pixels count from the top. With a
    // screen 800 high and an app height of 400 the factor is 2, so board position (50, 100) lands
    // on pixel (100, 600).
    platform::PixelPoint cellPixel(const GameLogic& board, Position cell) const {
        const platform::ScreenSize screen = host->screenSize();
        const float perUnit =
            static_cast<float>(screen.height) / static_cast<float>(app().Height());
        return {static_cast<float>(board.GetXPos(cell.x)) * perUnit,
                static_cast<float>(screen.height) -
                    static_cast<float>(board.GetYPos(cell.x, cell.y)) * perUnit};
    }

    platform::AssetStore texts;
    platform::JsonAssetStore jsonAssets;
    std::unique_ptr<platform::Settings> settings;
    ManualWallClock wallClock;
    double frameSeconds;
    std::unique_ptr<TovosAppLaugher> launcher;
    std::unique_ptr<platform::HeadlessHost> host;
};

// Checks the assets and the language before anything is built, so a bad setup returns an error
// instead of a half-started game.
Result<std::unique_ptr<AppDriver>> AppDriver::create(const AppDriverSetup& setup) {
    const platform::AssetStore probe(platform::AssetStoreOptions{.root = setup.assetDir});
    if (!probe.loadText("GameConfig")) {
        return Error{setup.assetDir.string() +
                     ": no game configuration (GameConfig) in the assets"};
    }
    if (setup.language != "English" && setup.language != "Chinese") {
        return Error{"bad --lang \"" + setup.language + "\" (expected English or Chinese)"};
    }
    // Has to come before Parts: a reset after it would drop timer actions scheduled while the game
    // is built and started.
    Timer::reset();
    auto parts = std::make_unique<Parts>(setup);
    parts->host->start();
    return std::unique_ptr<AppDriver>(new AppDriver(std::move(parts)));
}

AppDriver::AppDriver(std::unique_ptr<Parts> parts) : m_parts(std::move(parts)) {}

AppDriver::~AppDriver() {
    // The game goes first, so that timer actions left over from its shutdown are cleared too and
    // do not reach the next driver.
    m_parts.reset();
    Timer::reset();
}

// Carries out one command. A tap or swipe that is refused returns before anything is queued, so no
// frame runs for it.
Status AppDriver::run(const AppCommand& command, std::ostream& out) {
    Parts& p = *m_parts;
    platform::HeadlessHost& host = *p.host;
    switch (command.verb) {
        case AppVerb::Tap: {
            const std::optional<platform::PixelPoint> point =
                frame::controlTapPoint(command.control);
            if (!point) {
                return Error{"no shown control \"" + command.control + "\""};
            }
            host.queueTap(p.now(), 0, *point);
            host.runFrames(kFramesAfterInput);
            return {};
        }
        case AppVerb::BoardSwipe:
        case AppVerb::BoardTap: {
            const GameLogic* board = p.liveBoard();
            if (board == nullptr) {
                return Error{"no board in play"};
            }
            const platform::PixelPoint from = p.cellPixel(*board, command.cell);
            if (command.verb == AppVerb::BoardTap) {
                host.queueTap(p.now(), 0, from);
                host.runFrames(kFramesAfterInput);
                return {};
            }
            const platform::PixelPoint to =
                p.cellPixel(*board, GameLogic::GoTo(command.cell, command.direction, 1));
            host.queueSwipe(p.now(), 0, from, to, kSwipeSeconds, kSwipeSteps);
            // The host runs for the swipe's own 0.1 s before the closing frames; two frames alone,
            // at 60 a second, cover only about 0.03 s.
            host.runFor(kSwipeSeconds);
            host.runFrames(kFramesAfterInput);
            return {};
        }
        case AppVerb::Frames:
            host.runFrames(static_cast<int>(command.count));
            return {};
        case AppVerb::Wait:
            // The count is in milliseconds: 1500 runs the host for 1.5 s.
            host.runFor(static_cast<double>(command.count) / 1000.0);
            return {};
        case AppVerb::Clock:
            // No frame runs here, so whatever the game does per frame with the new time waits for
            // a later command.
            p.wallClock.advance(command.count);
            return {};
        case AppVerb::Back:
            host.queueBackKey(p.now(), platform::KeyAction::Down);
            host.queueBackKey(p.now(), platform::KeyAction::Up);
            host.runFrames(1);
            return {};
        case AppVerb::Settle:
            return settle();
        case AppVerb::Dump:
            // dump() is called without an indent, so each state takes exactly one line; the flush
            // lets a reader on a pipe have it at once.
            out << dump() << '\n';
            out.flush();
            return {};
    }
    return {};
}

// Tests from the general to the particular: pending timer actions, then windows in a show or hide
// effect, then the board if a stage is in play. It is the condition settle() runs the host on.
bool AppDriver::settled() const {
    const Parts& p = *m_parts;
    if (Timer::pendingActionCount() > 0) {
        return false;  // a window or the board still has something due
    }
    bool moving = false;
    // The mask has one bit per window state, so one call covers both effects; the callback just
    // notes that some window matched.
    p.app().windows()->ExcuteFuncOnWindowsWithFlag(
        [&moving](UIWindow&) { moving = true; },
        (1 << static_cast<int>(UIWindowStateEnum::PlayingShowEffect)) |
            (1 << static_cast<int>(UIWindowStateEnum::PlayingHideEffect)));
    if (moving) {
        return false;
    }
    const GameLogic* board = p.liveBoard();
    // With no live board, timers and windows alone decide. A finished board counts as settled
    // without asking whether moves are allowed.
    if (board == nullptr || board->GetGameFlow() == EGameState_End) {
        return true;
    }
    const bool still = board->State().m_counts.DropingBlockCount == 0 &&
                       board->State().m_counts.EatingBlockCount == 0 &&
                       board->State().timerMoveBlock.GetState() != ERunning;
    return still && board->IsMoveAble();
}

Status AppDriver::settle() {
    Parts& p = *m_parts;
    // Rounded up to whole frames: at 0.02 s a frame the limit is 3000. The frame length must be
    // above zero.
    const int limit = static_cast<int>(std::ceil(kSettleLimitSeconds / p.frameSeconds));
    if (!p.host->runUntil([this] { return settled(); }, limit)) {
        return Error{"the game did not settle within 60 s"};
    }
    return {};
}

// ordered_json keeps keys in the order they are added, so moving a line here changes the printed
// text.
std::string AppDriver::dump() const {
    const Parts& p = *m_parts;
    const TovosApplication& app = p.app();
    const GlobalVars& vars = app.vars();
    json out;
    // Every state other than Game is printed as "login".
    out["state"] = app.CurStateEnum == Game ? "game" : "login";
    out["windows"] = app.windows()->visibleWindowNames();
    out["coin"] = vars.getPlayerData("coin");
    out["hearts"] = vars.HeartCount;
    out["heartTime"] = vars.GetHeartTime;
    out["stage"] = vars.CurStageNum;
    out["available"] = vars.AvailabeStageCount;
    out["stars"] = vars.StageStarArray;
    out["scores"] = vars.StageScoreArray;
    out["failed"] = vars.StageFailedArray;
    json items = json::object();
    for (const PurchasedItem item : vars.StartStageItem) {
        if (item != PurchasedItem::None) {
            const std::string name(PurchasedItemName(item));
            // value() gives 0 for a name not yet present, so two items of one kind end up as a
            // count of 2.
            items[name] = items.value(name, 0) + 1;
        }
    }
    out["items"] = std::move(items);
    if (const GameLogic* board = p.liveBoard()) {
        const auto head = app.windows()->GetUIWindow<UIGameHead1>();
        // dumpBoard returns text; parsing it nests the board as an object instead of a quoted
        // string. Without a UIGameHead1 window the lit stars count as 0.
        out["board"] = json::parse(dumpBoard(*board, head ? head->litStars() : 0));
    } else {
        // An explicit null keeps the key present in every dump, with or without a board.
        out["board"] = nullptr;
    }
    return out.dump();
}

}  // namespace tovos::sim
