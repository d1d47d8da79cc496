#pragma once
// One simulated stage session: the real board engine on the headless host, with the game
// configuration, an in-memory settings store and a presenter that shows nothing. It builds and
// starts stages as the in-game state does, feeds swipes and taps through the touch service as
// pointer events, and steps the game clock frame by frame. It never touches the player's data.
//
// The board engine and the configuration are singletons, so only one Simulator lives at a time.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/BoardTouchInput.h"
#include "board/GameLogic.h"
#include "config/PurchasedItem.h"
#include "config/TovosConfig.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Result.h"
#include "platform/host/HeadlessHost.h"
#include "platform/settings/MemorySettings.h"
#include "progress/GlobalVars.h"
#include "progress/WallClock.h"
#include "stage/BlockTypes.h"
#include "stage/Position.h"

namespace tovos::sim {

struct SimSetup {
    // The packaged assets: the shipped levels and, without configFile, "GameConfig".
    std::filesystem::path assetDir = TOVOS_DEFAULT_ASSET_DIR;
    // A level file to play; when empty, the shipped level `stageNumber`. A level file's stage
    // number is the one ending its name ("Level12.txt" plays as stage 12), else 1, and its
    // tutorial is the file "FTUE" + that number beside it, when there is one.
    std::filesystem::path levelFile;
    int32_t stageNumber = 1;
    // A configuration file in place of the packaged "GameConfig".
    std::filesystem::path configFile;
    double frameSeconds = 1.0 / 60.0;
    // Boosters chosen before the stage, applied at every build.
    std::array<PurchasedItem, 3> pregame{PurchasedItem::None, PurchasedItem::None,
                                         PurchasedItem::None};
};

// How a finished stage ended, as the board told its screens.
enum class StageVerdict { Undecided, Won, Lost };

class Simulator {
  public:
    // The longest a settle may run, in seconds of game clock.
    static constexpr double kSettleLimitSeconds = 120.0;

    // Reads the configuration and the level; an error names the file and the bad text. Fails
    // when a board engine or a configuration already exists.
    static Result<std::unique_ptr<Simulator>> create(const SimSetup& setup);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Builds the stage afresh (seed -1 keeps the stage's own) and starts it as the game does:
    // the 0.5 s loading wait, the start sweep, and a touch that ends the wait. Afterwards the
    // flow is EGameState_Playing, or EGameState_FTUE when a tutorial page is due.
    Status startStage(int32_t seed);

    // The stage editor's colour tool, then its special tool when given. Fails when the cell
    // holds no tovo.
    Status set(Position cell, TBlockColor color, std::optional<TSpecialBlock> special);
    // A swipe from the centre of the cell one BLOCKWIDTH toward its neighbour, delivered in the
    // next frame (touch start, move, touch end).
    void swipe(Position cell, int32_t direction);
    // A tap on the centre of the cell, delivered in the next frame.
    void tap(Position cell);
    // Frames until the board is still, the swap timer is stopped and a move may start (flow
    // EGameState_Playing or EGameState_FTUE), or the stage is over; fails after
    // kSettleLimitSeconds of game clock.
    Status settle();
    // Frames covering `milliseconds` of game clock (at least one frame for a positive wait).
    void wait(int64_t milliseconds);
    // What confirming the booster does to the board, without coins. In-game boosters need a
    // board that accepts a move; play-on boosters need a lost stage; the hammer needs a plain
    // tovo at rest in its cell.
    Status useItem(PurchasedItem item, Position target);
    // Runs the move search now; true when a swap exists.
    bool hint();
    // The state as one JSON line (no newline).
    std::string dump() const;

    // Frames until the swap that a swipe started has been decided (or none runs).
    void runUntilSwapDecided();
    // Frames until the board has told how the stage ended, at most `seconds` of game clock;
    // falls back to the stage target when the board never tells.
    StageVerdict awaitVerdict(double seconds);

    // Called at the end of every frame while the board runs (none: nothing is called).
    void setFrameObserver(std::function<void()> observer) { m_frameObserver = std::move(observer); }

    GameLogic& board() { return *m_board; }
    const GameLogic& board() const { return *m_board; }
    StageVerdict verdict() const;
    // Stars the score earns against the thresholds; 0 for a lost stage.
    int32_t stars() const;
    // Cell centre in screen pixels (origin bottom-left, y up).
    platform::PixelPoint cellPixel(Position cell) const;
    double frameSeconds() const { return m_frameSeconds; }

  private:
    class Host;
    class Presenter;
    Simulator() = default;
    // The board's events to the touch input and the presenter, which hears the verdict.
    void deliverEvents();
    // The status with the level file's name in front when the stage came from a file.
    Status inLevelFile(const Status& status) const;

    double m_frameSeconds = 1.0 / 60.0;
    SimSetup m_setup;
    int32_t m_stageNumber = 1;
    std::unique_ptr<platform::TextAssetSource> m_levelSource;  // the level (and tutorial) text
    StageData m_loaded;                                        // the stage as its file has it
    std::unique_ptr<TovosConfig> m_config;
    platform::MemorySettings m_settings;
    ManualWallClock m_wallClock;
    std::unique_ptr<GlobalVars> m_globals;
    std::unique_ptr<Presenter> m_presenter;
    std::unique_ptr<Host> m_hostApp;
    std::unique_ptr<platform::HeadlessHost> m_host;
    std::unique_ptr<BoardTouchInput> m_touchInput;  // the host's touches, to the board
    std::unique_ptr<GameLogic> m_board;
    float m_gameSpeed = 1.0f;
    std::function<void()> m_frameObserver;
};

}  // namespace tovos::sim
