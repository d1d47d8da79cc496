/*
 * Runs a real board inside a headless host and gives tests short verbs to set it up, play it and
 * read it. A test writes the stage first, then builds the board from it, then paints cells and
 * sends touches. Each frame runs the board's pass, hands out its events, moves the game clock and
 * hands out the events which that caused. Events go to the touch input, the view records and the
 * presenter, so all three follow the same stream. The stage as loaded and the board's playing copy
 * are separate, and later changes to one do not stand for the other.
 */
#include "BoardFixture.h"

#include <cctype>
#include <sstream>
#include <vector>

#include "app/StageBoardOptions.h"
#include "platform/host/Application.h"
#include "runtime/Timer.h"
#include "support/BoardTestAccess.h"

namespace tovos::testing {

namespace {

// Returns rows of tokens, so the result is indexed by y and then x. "ob o / e" gives two rows, the
// first with two tokens and the second with one.
std::vector<std::vector<std::string>> parseGrid(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::string line;
    const auto flush = [&] {
        std::istringstream tokens(line);
        std::vector<std::string> row;
        for (std::string token; tokens >> token;) {
            row.push_back(token);
        }
        // Blank lines are dropped, so a text may start or end with a line break without shifting
        // the rows. A row without cells must therefore be written with dots.
        if (!row.empty()) {
            rows.push_back(row);
        }
        line.clear();
    };
    for (char c : text) {
        if (c == '\n' || c == '/') {
            flush();
        } else {
            line += c;
        }
    }
    // The last row has no separator behind it and would be lost without this call.
    flush();
    return rows;
}

// The letters add up: "ob" gives GenerateTovo and Birth together. Letters without a case add
// nothing.
GridFlags flagsOf(const std::string& token) {
    GridFlags flags = 0;
    for (size_t i = 0; i < token.size(); ++i) {
        switch (token[i]) {
            case 'o':
                flags |= GridFlag::GenerateTovo;
                break;
            case 'e':
                flags |= GridFlag::NotGenerateTovo;
                break;
            case 'b':
                flags |= GridFlag::Birth;
                break;
            case 'j':
                flags |= GridFlag::Jelly;
                break;
            case 'J':
                flags |= GridFlag::JellyDouble;
                break;
            case 's':
                flags |= GridFlag::Stone | GridFlag::NotGenerateTovo;
                break;
            case 'c':
                flags |= GridFlag::Cage;
                break;
            case 'x':
                flags |= GridFlag::Chocolate | GridFlag::NotGenerateTovo;
                break;
            case 'f':
                flags |= GridFlag::FruitExit;
                break;
            case 'i': {
                int level = 0;
                if (i + 1 < token.size() &&
                    std::isdigit(static_cast<unsigned char>(token[i + 1]))) {
                    // Consumes the digit as well, so the loop does not read it as a letter. "i3"
                    // shifts Iron left by three bits; "i" and "i0" both leave it unshifted.
                    level = token[++i] - '0';
                }
                flags |= (GridFlag::Iron << level) | GridFlag::NotGenerateTovo;
                break;
            }
            default:
                break;
        }
    }
    return flags;
}

TSpecialBlock specialOf(char letter) {
    switch (letter) {
        case 'v':
            return ESpecial_EatLineDir0;
        case 'r':
            return ESpecial_EatLineDir1;
        case 'l':
            return ESpecial_EatLineDir2;
        case 'B':
            return ESpecial_Bomb;
        case 'R':
            return ESpecial_EatAColor;
        case 'p':
            return ESpecial_NormalPlus6;
        default:
            return ESpecial_Normal;
    }
}

// The reverse of specialOf(), so a rendered board uses the letters that paint() reads. An ordinary
// tovo gives a blank, which keeps the columns of render() aligned.
char specialLetter(TSpecialBlock special) {
    switch (special) {
        case ESpecial_EatLineDir0:
            return 'v';
        case ESpecial_EatLineDir1:
            return 'r';
        case ESpecial_EatLineDir2:
            return 'l';
        case ESpecial_Bomb:
            return 'B';
        case ESpecial_EatAColor:
            return 'R';
        case ESpecial_NormalPlus6:
            return 'p';
        case ESpecial_Normal:
            return ' ';
    }
    return '?';
}

}  // namespace

// The in-game state's part of the frame: the board's passes, then the game clock and one due
// delayed action, as the application runs them.
class BoardFixture::HostApp final : public platform::Application {
  public:
    explicit HostApp(BoardFixture& fixture) : m_fixture(fixture) {}
    void onStart(platform::HostServices& host) override { m_host = &host; }
    void OnFrame() override {
        // The host is started before any board exists, and frames may also run after the board is
        // destroyed, so each pass checks for one.
        if (m_fixture.m_board) {
            m_fixture.m_board->OnFrame();
            m_fixture.checkLineColors();
            m_fixture.deliverEvents();
        }
        // Only the game clock is scaled by the speed. At speed 2 a frame of 1/60 s moves it by
        // 1/30 s, while afterFrame() still gets the unscaled time.
        Timer::advance(static_cast<double>(m_host->frameTime()) * m_fixture.gameSpeed);
        Timer::Update();
        if (m_fixture.m_board) {
            m_fixture.deliverEvents();  // the board's delayed actions run in the clock's update
        }
        m_fixture.afterFrame(m_host->frameTime());
    }
    // Fixed steps leave the game clock alone; only frames advance it.
    void OnFixedStep() override {
        if (m_fixture.m_board) {
            m_fixture.m_board->OnFixedStep();
            m_fixture.checkLineColors();
            m_fixture.deliverEvents();
        }
    }

  private:
    BoardFixture& m_fixture;
    platform::HostServices* m_host = nullptr;
};

BoardFixture::BoardFixture() : BoardFixture(WithoutBoard{}) {
    createBoard(m_recorder);
}

// The clock is reset first because it is shared by all tests in the process, and a previous one
// may have moved it. The stage gets plain defaults, a score target with 20 moves, which a test may
// change before it builds the board.
BoardFixture::BoardFixture(WithoutBoard) {
    Timer::reset();
    Timer::advance(1.0);  // a clock at 0 would read as "stage clock not running"
    stage = StageData::CreateStageData();
    stage.Target = GameTarget::GetScore;
    stage.StepLimit = 20;
    stage.ColorCount = 5;
    stage.Seed = 7;
    stage.StarScore = {1000, 2000, 3000};

    m_app = std::make_unique<HostApp>(*this);
    platform::HeadlessOptions options;
    options.screen = {kScreenWidth, kScreenHeight};
    // The host keeps using the app, so the app is created first. Starting it calls onStart(),
    // which stores the host pointer that each frame reads.
    m_host = std::make_unique<platform::HeadlessHost>(*m_app, options);
    m_host->start();
}

// Needs the started host for its gestures. The presenter is kept by pointer and must outlive the
// board, up to destroyBoard().
void BoardFixture::createBoard(BoardPresenter& boardPresenter) {
    m_touchInput = std::make_unique<BoardTouchInput>(m_host->gestures(), boardPresenter);
    m_presenter = &boardPresenter;
    GameLogicServices services{vars.CurStageData, gameSpeed};
    services.drawn = boardPresenter.drawsBoard();
    services.logicalWidth = kScreenWidth;
    services.logicalHeight = kScreenHeight;
    // Logical and pixel heights are equal, so board units are pixels. cellPixel() depends on this.
    services.screenPixelHeight = kScreenHeight;
    services.tuning = BoardTuning::Make(65.0f, 75.05553f, 5.0f, 3.0f, 3.0f, 0.2f, 250);
    auto created = GameLogic::Create(services);
    EXPECT_TRUE(created.ok());
    m_board = std::move(created).value();
    m_touchInput->attach(m_board.get());
}

// A derived fixture's presenter is already gone when this runs, which is why such fixtures call
// destroyBoard() in their own destructor. The second call here then finds nothing left to do.
BoardFixture::~BoardFixture() {
    destroyBoard();
    Timer::reset();
}

void BoardFixture::destroyBoard() {
    if (m_touchInput) {
        // The touch input lets go of the board before the board is deleted, so it never holds a
        // dangling pointer. Every step also works on empty members, so repeated calls do no harm.
        m_touchInput->attach(nullptr);
    }
    m_board.reset();
    m_touchInput.reset();
    m_viewKeeper.views.reset();
    m_presenter = nullptr;
}

void BoardFixture::deliverEvents() {
    deliverBoardEvents(*m_board, {m_touchInput.get(), &m_viewKeeper, m_presenter});
}

void BoardFixture::ViewKeeper::eventsDelivered(const GameLogic& board) {
    // A drawing pass only sets the flag, and the views are drawn once the batch is delivered.
    // Looks, clips and flights from the same batch are thus applied first, and several passes lead
    // to one draw.
    if (m_drawDue) {
        m_drawDue = false;
        views.draw(board, GameLogic::Now());
    }
}

// The result refers to the kept record, so a later draw can change what the caller sees. A null
// block fails the test and yields a default view instead of a crash.
const TovoView& BoardFixture::view(const TovoBlock* block) {
    deliverEvents();
    // Drawn afresh from the state as it stands, so a verb called outside a frame shows at once.
    m_viewKeeper.views.draw(*m_board, GameLogic::Now());
    EXPECT_NE(block, nullptr);
    static const TovoView kNone;
    return block != nullptr ? m_viewKeeper.views[m_board->TovoHandle(*block)] : kNone;
}

RecordingPresenter& BoardFixture::recorded() {
    // Without a board there is nothing to deliver, but the calls recorded so far can still be
    // read.
    if (m_board) {
        deliverEvents();
    }
    return m_recorder;
}

// Clears the whole grid first, so cells the text does not reach have no flags, and tokens beyond
// the grid are ignored. Portal flags are cleared too, so addPortal() belongs after this call.
void BoardFixture::layout(std::string_view text) {
    stage.GridData = {};
    const auto rows = parseGrid(text);
    for (size_t y = 0; y < rows.size() && y < kBlockCountY; ++y) {
        for (size_t x = 0; x < rows[y].size() && x < kBlockCountX; ++x) {
            stage.GridData[x][y] = rows[y][x] == "." ? 0 : flagsOf(rows[y][x]);
        }
    }
    // The counts are worked out again from the finished grid, so nothing is carried over from an
    // earlier layout.
    stage.StoneCount = 0;
    stage.ChocolateCount = 0;
    for (int32_t x = 0; x < kBlockCountX; ++x) {
        for (int32_t y = 0; y < kBlockCountY; ++y) {
            stage.StoneCount += stage.CheckFlag(x, y, GridFlag::Stone | GridFlag::Iron) ? 1 : 0;
            stage.ChocolateCount += stage.CheckFlag(x, y, GridFlag::Chocolate) ? 1 : 0;
        }
    }
}

void BoardFixture::addPortal(Position from, Position to, int32_t flag) {
    // One portal is entered twice, keyed by its exit and by its entrance, so it can be found from
    // either end. A second portal with the same end replaces the earlier entry in that map.
    const Portal portal{from, to, flag};
    (*stage.PortalToMap)[to.ToInt()] = portal;
    (*stage.PortalFromMap)[from.ToInt()] = portal;
    stage.AddFlag(from.x, from.y, GridFlag::Portal | GridFlag::PortalStart);
    stage.AddFlag(to.x, to.y, GridFlag::Portal | GridFlag::PortalEnd);
}

void BoardFixture::makeTimed(int32_t seconds) {
    stage.StepLimit = 0;
    stage.TimeLimit = seconds;
    stage.PlusStartTime = 1000;  // plus tovos appear only after 1000 s
}

// Events are handed out even when the build fails. The chosen boosters are cleared only on
// success, so a failed build leaves them in place for another try.
Status BoardFixture::initBoard(int32_t seed) {
    const Status built = m_board->Init(stageBoardOptions(vars), seed);
    deliverEvents();
    if (built.ok()) {
        vars.StartStageItem.fill(PurchasedItem::None);  // as the game does: the board took them
    }
    return built;
}

void BoardFixture::build(int32_t seed) {
    const Status built = initBoard(seed);
    // A fatal failure leaves only this helper, and the calling test goes on unless it checks for
    // one.
    ASSERT_TRUE(built.ok()) << built.error().message;
}

void BoardFixture::startPlay() {
    m_board->StartGame();
    deliverEvents();
}

// Works on the built board, not on the loaded stage. Rows and columns are not clipped as in
// layout(), so the text has to fit the grid.
void BoardFixture::paint(std::string_view text) {
    const auto rows = parseGrid(text);
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const std::string& token = rows[y][x];
            const Position p(static_cast<int32_t>(x), static_cast<int32_t>(y));
            if (token == ".") {
                continue;
            }
            if (token == "-") {
                m_board->FreeCell(p.x, p.y);
                continue;
            }
            // "3B" paints colour 3 as a bomb; "3" alone paints an ordinary tovo of colour 3.
            m_board->PaintCell(p, static_cast<TBlockColor>(token[0] - '0'),
                               token.size() > 1 ? specialOf(token[1]) : ESpecial_Normal);
        }
    }
}

void BoardFixture::setSpecial(Position p, TSpecialBlock special) {
    TovoBlock* block = m_board->GetBlock(p);
    ASSERT_NE(block, nullptr) << "no tovo at " << p.x << "," << p.y << "\n" << render();
    // The kind is written directly into the block, so its sprite and what the board keeps for the
    // cell must be refreshed afterwards to agree with it.
    block->special = special;
    block->RefreshBlockSprite(m_board->State().PlayingStageData.GridData[p.x][p.y], stage);
    BoardTestAccess::refreshCell(*m_board, p);
}

void BoardFixture::checkLineColors() {
    // A stale colour would be found again in every later pass, so only the first one is reported.
    if (m_staleLineColorReported) {
        return;
    }
    if (const std::optional<Position> stale = m_board->StaleLineColorCell()) {
        m_staleLineColorReported = true;
        ADD_FAILURE() << "the line colour kept for " << stale->x << "," << stale->y
                      << " is not its tovo's\n"
                      << render();
    }
}

void BoardFixture::runFor(double seconds) {
    m_host->runFor(seconds);
}

void BoardFixture::runFrames(int count) {
    m_host->runFrames(count);
}

bool BoardFixture::runUntil(const std::function<bool()>& done, int maxFrames) {
    return m_host->runUntil(done, maxFrames);
}

bool BoardFixture::runUntilStill(double maxSeconds) {
    // Seconds become frames at 60 per second: the default of 10 s allows 600 frames.
    const int maxFrames = static_cast<int>(maxSeconds * 60.0);
    return runUntil(
        [this] {
            // All four must hold in the same frame. A running swap or a cell waiting to be
            // processed can still start new falls while both counts are zero.
            return board().State().m_counts.DropingBlockCount == 0 &&
                   board().State().m_counts.EatingBlockCount == 0 &&
                   m_board->State().timerMoveBlock.GetState() != ERunning &&
                   m_board->State().m_delayProcessGrid.empty();
        },
        maxFrames);
}

// Board heights and pixel rows run in opposite directions, so a height of 200 becomes row 760 on
// the 960 high screen. The height takes the column as well as the row.
platform::PixelPoint BoardFixture::cellPixel(Position p) const {
    return {static_cast<float>(board().GetXPos(p.x)),
            static_cast<float>(kScreenHeight - board().GetYPos(p.x, p.y))};
}

void BoardFixture::swipe(Position from, TDirection dir) {
    const platform::PixelPoint start = cellPixel(from);
    const platform::PixelPoint end = cellPixel(GameLogic::GoTo(from, dir, 1));
    const double at = m_host->realTimeSinceStartup();
    m_host->queueSwipe(at, 0, start, end, 0.1, 6);
    // The swipe lasts 0.1 s, so 0.15 s is enough for the whole touch to arrive. The swap it starts
    // may still be running, and tests wait for that with runUntilStill().
    runFor(0.15);
}

void BoardFixture::click(Position cell) {
    m_host->queueTap(m_host->realTimeSinceStartup(), 0, cellPixel(cell));
    runFrames(2);
}

CellLook BoardFixture::cellLook(Position cell) const {
    CellLayers layers;
    // The layers are built from scratch for each call, so the look depends on the current state
    // alone. It is returned as a copy because the layers end with this function.
    layers.update(*m_board);
    const CellLook* look = layers.at(cell);
    if (look == nullptr) {
        ADD_FAILURE() << "cell " << cell.x << "," << cell.y << " has no marks";
        return {};
    }
    return *look;
}

std::string BoardFixture::render() const {
    std::string out;
    for (int32_t y = 0; y < kBlockCountY; ++y) {
        for (int32_t x = 0; x < kBlockCountX; ++x) {
            const GridFlags flags = m_board->State().PlayingStageData.GridData[x][y];
            const TovoBlock* block = m_board->GetBlock(x, y);
            // The order of the checks decides the sign: no flags means no cell, then a missing
            // tovo shows whether the cell is blocked. A tovo in a covered cell is still printed as
            // a tovo. Each cell takes three characters.
            if (flags == 0) {
                out += " . ";
            } else if (block == nullptr) {
                out += (flags & GridFlag::Blocking) != 0 ? " # " : " _ ";
            } else {
                out += ' ';
                out += static_cast<char>('0' + block->color);
                out += specialLetter(block->special);
            }
        }
        out += '\n';
    }
    return out;
}

// Each step depends on the hash so far, so the same values in other cells give another result. Two
// boards can be compared only through this function, as it mixes whole numbers and not single
// bytes.
uint64_t BoardFixture::boardHash() const {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    const auto mix = [&hash](int64_t value) {
        hash ^= static_cast<uint64_t>(value);
        hash *= 1099511628211ull;
    };
    for (int32_t x = 0; x < kBlockCountX; ++x) {
        for (int32_t y = 0; y < kBlockCountY; ++y) {
            const TovoBlock* block = m_board->GetBlock(x, y);
            // An empty cell mixes -1 in place of each tovo value, which keeps it apart from colour
            // 0 and gives every cell four values.
            mix(block == nullptr ? -1 : block->color);
            mix(block == nullptr ? -1 : block->special);
            mix(block == nullptr ? -1 : static_cast<int>(block->CurState));
            mix(m_board->State().PlayingStageData.GridData[x][y]);
        }
    }
    mix(m_board->GetProgress());
    mix(m_board->State().PlayingStageData.StepLimit);
    return hash;
}

}  // namespace tovos::testing
