#include "tools/sim/Simulator.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/BoardPresenter.h"
#include "platform/host/Application.h"
#include "runtime/Timer.h"
#include "stage/LevelFile.h"
#include "tools/sim/BoardDump.h"
#include "tools/sim/TextFile.h"

namespace tovos::sim {

namespace {

// The screen the board is laid out for: logical units equal pixels, so a cell centre is a pixel.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 960;
// The in-game state waits this long after the build before the opening effect.
constexpr double kLoadingWaitSeconds = 0.5;
// The start sweep of a full board takes about a second; beyond this something is wrong.
constexpr double kStartSweepLimitSeconds = 60.0;
constexpr double kSwapLimitSeconds = 10.0;

// The stage number of a file named as the game names its levels ("Level12.txt" gives 12), or
// nullopt for any other name ("grid_80.txt" is no stage 80).
std::optional<int32_t> stageNumberOf(const std::filesystem::path& levelFile) {
    const std::string name = levelFile.filename().string();
    constexpr std::string_view kPrefix = "Level";
    constexpr std::string_view kSuffix = ".txt";
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix)) {
        return std::nullopt;
    }
    const std::string digits =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    if (digits.size() > 6 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
        return std::nullopt;
    }
    return std::stoi(digits);
}

}  // namespace

// The board's presentation with nothing to show; it only hears how the stage ended.
class Simulator::Presenter final : public NullPresenter {
  public:
    void notify(BoardNotice notice, int) override {
        if (notice == BoardNotice::StageEndDialog) {
            verdict = StageVerdict::Won;
        } else if (notice == BoardNotice::ShowGameEndWindow) {
            verdict = StageVerdict::Lost;
        }
    }
    StageVerdict verdict = StageVerdict::Undecided;
};

// The in-game state's share of the frame: the board's passes once the opening effect has begun,
// then the game clock and one due delayed action, as the application runs them.
class Simulator::Host final : public platform::Application {
  public:
    explicit Host(Simulator& sim) : m_sim(sim) {}
    void onStart(platform::HostServices& host) override { m_host = &host; }
    void OnFrame() override {
        if (boardRunning) {
            m_sim.m_board->OnFrame();
        }
        Timer::advance(static_cast<double>(m_host->frameTime()) * m_sim.m_gameSpeed);
        Timer::Update();
        // Once a frame, also before the opening effect (the build's preparing connects the
        // touches): nothing reads the events between the frame's steps.
        m_sim.deliverEvents();
        if (boardRunning && m_sim.m_frameObserver) {
            m_sim.m_frameObserver();
        }
    }
    void OnFixedStep() override {
        if (boardRunning) {
            m_sim.m_board->OnFixedStep();  // its events wait for the frame's
        }
    }
    bool boardRunning = false;

  private:
    Simulator& m_sim;
    platform::HostServices* m_host = nullptr;
};

Result<std::unique_ptr<Simulator>> Simulator::create(const SimSetup& setup) {
    if (TovosConfig::Instance() != nullptr) {
        return Error{"a board engine is already running in this process"};
    }
    if (!(setup.frameSeconds > 0.0) || setup.frameSeconds > platform::FrameLoop::kMaxFrameSeconds) {
        return Error{"bad frame time " + std::to_string(setup.frameSeconds * 1000.0) +
                     " ms (expected more than 0 and at most " +
                     std::to_string(platform::FrameLoop::kMaxFrameSeconds * 1000.0) + ")"};
    }
    std::error_code ec;
    if (Status assets = checkFolder(setup.assetDir, "asset"); !assets) {
        return assets.error();
    }

    std::unique_ptr<Simulator> sim(new Simulator());
    sim->m_setup = setup;
    sim->m_frameSeconds = setup.frameSeconds;

    // The configuration: a file given on the command line, or the packaged one.
    std::unique_ptr<platform::TextAssetSource> configSource;
    if (!setup.configFile.empty()) {
        Result<std::string> text = readTextFile(setup.configFile, "configuration");
        if (!text) {
            return text.error();
        }
        platform::MemoryTextAssets::TextMap texts;
        texts.emplace(std::string(TovosConfig::kAssetName), std::move(text).value());
        configSource = std::make_unique<platform::MemoryTextAssets>(std::move(texts));
    } else {
        configSource = std::make_unique<platform::AssetStore>(
            platform::AssetStoreOptions{.root = setup.assetDir});
    }
    Result<std::unique_ptr<TovosConfig>> config = TovosConfig::Create(*configSource);
    if (!config) {
        const std::string where = setup.configFile.empty() ? std::string("packaged configuration")
                                                           : setup.configFile.string();
        return Error{where + ": " + config.error().message};
    }
    sim->m_config = std::move(config).value();
    sim->m_gameSpeed = sim->m_config->GameSpeed;

    // The level: a file named on the command line (its tutorial is the "FTUE" file of the same
    // number beside it), or a shipped one.
    if (!setup.levelFile.empty()) {
        Result<std::string> text = readTextFile(setup.levelFile, "level");
        if (!text) {
            return text.error();
        }
        const std::optional<int32_t> number = stageNumberOf(setup.levelFile);
        sim->m_stageNumber = number.value_or(1);
        platform::MemoryTextAssets::TextMap texts;
        texts.emplace(levelAssetName(sim->m_stageNumber), std::move(text).value());
        if (number) {
            const std::filesystem::path tutorial =
                setup.levelFile.parent_path() / (tutorialAssetName(*number) + ".txt");
            if (std::filesystem::is_regular_file(tutorial, ec)) {
                Result<std::string> pages = readTextFile(tutorial, "tutorial");
                if (!pages) {
                    return pages.error();
                }
                texts.emplace(tutorialAssetName(*number), std::move(pages).value());
            }
        }
        sim->m_levelSource = std::make_unique<platform::MemoryTextAssets>(std::move(texts));
    } else {
        sim->m_stageNumber = setup.stageNumber;
        sim->m_levelSource = std::make_unique<platform::AssetStore>(
            platform::AssetStoreOptions{.root = setup.assetDir});
    }

    sim->m_globals = std::make_unique<GlobalVars>(sim->m_settings, sim->m_wallClock);
    sim->m_globals->CurStageNum = sim->m_stageNumber;
    // Read once; every run starts from this record.
    if (Status loaded = sim->m_loaded.LoadStageData(sim->m_stageNumber, *sim->m_levelSource);
        !loaded) {
        return sim->inLevelFile(loaded).error();
    }
    sim->m_globals->CurStageData.CopyStageData(sim->m_loaded);

    sim->m_presenter = std::make_unique<Presenter>();
    sim->m_hostApp = std::make_unique<Host>(*sim);
    platform::HeadlessOptions options;
    options.frameSeconds = setup.frameSeconds;
    options.screen = {kScreenWidth, kScreenHeight};
    sim->m_host = std::make_unique<platform::HeadlessHost>(*sim->m_hostApp, options);
    sim->m_host->start();

    Simulator* self = sim.get();
    sim->m_touchInput =
        std::make_unique<BoardTouchInput>(sim->m_host->gestures(), *sim->m_presenter);
    GameLogicServices services{sim->m_globals->CurStageData, sim->m_gameSpeed};
    services.drawn = false;
    services.logicalWidth = kScreenWidth;
    services.logicalHeight = kScreenHeight;
    services.screenPixelHeight = kScreenHeight;
    services.tuning = BoardTuning::FromConfig(*sim->m_config);
    services.secondsSinceSceneLoad = [self] {
        return static_cast<int32_t>(self->m_host->realTimeSinceStartup());
    };
    services.playTime = [self] { return static_cast<float>(self->m_host->realTimeSinceStartup()); };
    Result<std::unique_ptr<GameLogic>> board = GameLogic::Create(services);
    if (!board) {
        return board.error();
    }
    sim->m_board = std::move(board).value();
    sim->m_touchInput->attach(sim->m_board.get());
    sim->m_board->SetBoosterHooks(
        {[self] { return self->m_globals->UsingItem; },
         [self](Position cell) { self->m_globals->UsingItemTarget = cell; }});
    return sim;
}

Simulator::~Simulator() {
    if (m_board && m_board->State().m_bAvailable) {
        m_board->ClearGame();
    }
    if (m_touchInput) {
        m_touchInput->attach(nullptr);
    }
    m_board.reset();
    m_touchInput.reset();
    m_host.reset();
    Timer::reset();
}

void Simulator::deliverEvents() {
    deliverBoardEvents(*m_board, {m_touchInput.get(), m_presenter.get()});
}

Status Simulator::inLevelFile(const Status& status) const {
    if (!status && !m_setup.levelFile.empty()) {
        return Error{m_setup.levelFile.string() + ": " + status.error().message};
    }
    return status;
}

Status Simulator::startStage(int32_t seed) {
    if (m_board->State().m_bAvailable) {
        m_board->ClearGame();
    }
    deliverEvents();  // the last stage's end is heard before the new verdict is waited for
    // Every stage starts on a fresh game clock and a fresh fixed-step phase, so a run does not
    // depend on the runs before it: the fixed steps of the last run's frames would otherwise
    // fall between this run's frames at other moments, and land its tovos a frame apart.
    Timer::reset();
    Timer::advance(1.0);  // a clock at 0 would read as "stage clock not running"
    m_host->restartFixedSteps();
    m_hostApp->boardRunning = false;
    m_presenter->verdict = StageVerdict::Undecided;
    m_globals->UsingItem = PurchasedItem::None;
    m_globals->UsingItemTarget = Position::UnAvailablePos;

    // The pre-game move and time boosters grow the loaded record, so each build starts from
    // the file's values again.
    m_globals->CurStageData.CopyStageData(m_loaded);
    BoardOptions options;
    options.stageNumber = m_stageNumber;
    options.preGameBoosters = m_setup.pregame;
    if (Status built = m_board->Init(options, seed); !built) {
        return inLevelFile(built);
    }

    m_host->runFor(kLoadingWaitSeconds);
    m_board->ShowUI();
    m_board->PlayStartEffect();
    m_hostApp->boardRunning = true;
    const int sweepFrames = static_cast<int>(kStartSweepLimitSeconds / m_frameSeconds);
    if (!m_host->runUntil([this] { return m_board->State().m_bReadyToStart; }, sweepFrames)) {
        return Error{"the start sweep did not finish"};
    }
    // The player's first touch ends the wait before play.
    m_host->queueTap(m_host->realTimeSinceStartup(), 0,
                     {kScreenWidth / 2.0f, kScreenHeight / 2.0f});
    m_host->runFrame();
    return {};
}

Status Simulator::set(Position cell, TBlockColor color, std::optional<TSpecialBlock> special) {
    const TovoBlock* block = m_board->GetBlock(cell);
    if (block == nullptr) {
        return Error{"cell " + std::to_string(cell.x) + " " + std::to_string(cell.y) +
                     " holds no tovo"};
    }
    // As the editor does after a colour change: the fruit counters are counted again.
    m_board->PaintCell(cell, color, special.value_or(block->special));
    m_board->RecountFruit();
    return {};
}

platform::PixelPoint Simulator::cellPixel(Position cell) const {
    return {m_board->GetXPosF(cell.x),
            static_cast<float>(kScreenHeight) - m_board->GetYPosF(cell.x, cell.y)};
}

void Simulator::swipe(Position cell, int32_t direction) {
    const platform::PixelPoint from = cellPixel(cell);
    const platform::PixelPoint toward = cellPixel(GameLogic::GoTo(cell, direction, 1));
    const float dx = toward.x - from.x;
    const float dy = toward.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float scale = length > 0.0f ? m_board->Tuning().BLOCKWIDTH / length : 0.0f;
    const platform::PixelPoint to{from.x + dx * scale, from.y + dy * scale};
    const double at = m_host->realTimeSinceStartup();
    m_host->queuePointer(at, platform::PointerAction::Down, 0, from);
    m_host->queuePointer(at, platform::PointerAction::Move, 0, to);
    m_host->queuePointer(at, platform::PointerAction::Up, 0, to);
    m_host->runFrame();
}

void Simulator::tap(Position cell) {
    m_host->queueTap(m_host->realTimeSinceStartup(), 0, cellPixel(cell));
    m_host->runFrame();
}

Status Simulator::settle() {
    const GameLogic& board = *m_board;
    const auto settled = [&board] {
        if (board.State().m_counts.DropingBlockCount != 0 ||
            board.State().m_counts.EatingBlockCount != 0 ||
            board.State().timerMoveBlock.GetState() == ERunning ||
            !board.State().m_delayProcessGrid.empty()) {
            return false;
        }
        const TGameFlow flow = board.GetGameFlow();
        return flow == EGameState_End ||
               ((flow == EGameState_Playing || flow == EGameState_FTUE) && board.IsMoveAble());
    };
    const double start = Timer::secondsNow();
    // A paused clock would never reach the limit, so frames are bounded too.
    const auto maxFrames = static_cast<int64_t>(4.0 * kSettleLimitSeconds / m_frameSeconds);
    for (int64_t frame = 0; !settled(); ++frame) {
        if (Timer::secondsNow() - start > kSettleLimitSeconds || frame > maxFrames) {
            return Error{"the board did not settle within " +
                         std::to_string(static_cast<int>(kSettleLimitSeconds)) +
                         " s of game time (flow " + std::string(flowName(board.GetGameFlow())) +
                         ")"};
        }
        m_host->runFrame();
    }
    return {};
}

void Simulator::wait(int64_t milliseconds) {
    m_host->runFor(static_cast<double>(milliseconds) / 1000.0);
}

void Simulator::runUntilSwapDecided() {
    const int maxFrames = static_cast<int>(kSwapLimitSeconds / m_frameSeconds);
    if (m_board->State().timerMoveBlock.GetState() != ERunning) {
        return;
    }
    m_host->runUntil(
        [this] {
            return m_board->State().timerMoveBlock.GetState() != ERunning ||
                   m_board->State().m_changeBack;
        },
        maxFrames);
}

StageVerdict Simulator::verdict() const {
    if (m_presenter->verdict != StageVerdict::Undecided) {
        return m_presenter->verdict;
    }
    if (m_board->GetGameFlow() != EGameState_End) {
        return StageVerdict::Undecided;
    }
    // The screens hear of the end a moment after it; until then the target tells.
    return m_board->IsStageFinish() ? StageVerdict::Won : StageVerdict::Lost;
}

StageVerdict Simulator::awaitVerdict(double seconds) {
    const int maxFrames = static_cast<int>(seconds / m_frameSeconds) + 1;
    m_host->runUntil([this] { return m_presenter->verdict != StageVerdict::Undecided; }, maxFrames);
    return verdict();
}

int32_t Simulator::stars() const {
    const StageVerdict end = verdict();
    if (end == StageVerdict::Lost) {
        return 0;
    }
    if (end == StageVerdict::Won) {
        return m_board->GetStarCount();
    }
    const int32_t score = m_board->GetProgress();
    int32_t stars = 0;
    for (int32_t threshold : m_board->State().PlayingStageData.StarScore) {
        stars += score >= threshold ? 1 : 0;
    }
    return stars;
}

Status Simulator::useItem(PurchasedItem item, Position target) {
    GameLogic& board = *m_board;
    const std::string name(PurchasedItemName(item));
    const std::string flow(flowName(board.GetGameFlow()));
    switch (item) {
        case PurchasedItem::ItemInGame_Resort:
        case PurchasedItem::ItemInGame_Hammer:
        case PurchasedItem::ItemInGame_ChocoStoper:
        case PurchasedItem::ItemInGame_TimeStoper:
            // The item bar offers boosters only while a swap could start.
            if (board.GetGameFlow() != EGameState_Playing || !board.IsMoveAble()) {
                return Error{name + " needs a board that accepts a move (flow " + flow + ")"};
            }
            break;
        case PurchasedItem::ItemAfterGame_PlusStep:
        case PurchasedItem::ItemAfterGame_PlusTime:
            // The play-on window opens only after the board has told of the loss.
            if (board.GetGameFlow() != EGameState_End || awaitVerdict(2.0) != StageVerdict::Lost) {
                return Error{name + " needs a lost stage (flow " + flow + ")"};
            }
            break;
        default:
            return Error{name + " is not an in-game or play-on booster"};
    }

    // The booster confirmation's part: the board applies it, or refuses and changes nothing.
    m_globals->UsingItem = item;
    m_globals->UsingItemTarget = target;
    const bool applied = board.UseItem(item, target);
    m_globals->UsingItem = PurchasedItem::None;
    if (!applied) {
        if (item == PurchasedItem::ItemInGame_Hammer) {
            return Error{"ItemInGame_Hammer needs a plain tovo at rest in cell " +
                         std::to_string(target.x) + " " + std::to_string(target.y)};
        }
        return Error{"the board refused " + name + " (flow " + flow + ")"};
    }
    if (item == PurchasedItem::ItemAfterGame_PlusStep ||
        item == PurchasedItem::ItemAfterGame_PlusTime) {
        m_presenter->verdict = StageVerdict::Undecided;  // the stage goes on
    }
    return {};
}

bool Simulator::hint() {
    return m_board->Help();
}

std::string Simulator::dump() const {
    return dumpBoard(*m_board, stars());
}

}  // namespace tovos::sim
