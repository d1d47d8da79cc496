// Two boards in one process: each keeps its own tuning, counts and delayed actions, so a board
// played beside another ends exactly as it ends alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "board/GameLogic.h"
#include "platform/settings/MemorySettings.h"
#include "progress/GlobalVars.h"
#include "progress/WallClock.h"
#include "runtime/Timer.h"
#include "stage/GridFlag.h"

namespace tovos::testing {
namespace {

constexpr float kScreenWidth = 640.0f;
constexpr float kScreenHeight = 960.0f;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kFixedStepSeconds = 1.0 / 50.0;

// One board with everything it needs, driven by hand: no host, no touch service.
struct SoloBoard {
    platform::MemorySettings settings;
    ManualWallClock wallClock;
    GlobalVars vars{settings, wallClock};
    float gameSpeed = 1.0f;
    std::unique_ptr<GameLogic> board;
    double fixedStepDue = 0.0;
    int framesPlayed = 0;

    SoloBoard(const BoardTuning& tuning, int32_t seed) {
        StageData& stage = vars.CurStageData;
        stage = StageData::CreateStageData();
        stage.Target = GameTarget::GetScore;
        stage.StepLimit = 30;
        stage.ColorCount = 5;
        stage.Seed = seed;
        for (int32_t x = 0; x < kBlockCountX; ++x) {
            for (int32_t y = 0; y < kBlockCountY; ++y) {
                stage.GridData[x][y] = GridFlag::GenerateTovo | (y == 0 ? GridFlag::Birth : 0);
            }
        }
        GameLogicServices services{stage, gameSpeed};
        services.drawn = false;
        services.logicalWidth = kScreenWidth;
        services.logicalHeight = kScreenHeight;
        services.screenPixelHeight = kScreenHeight;
        services.tuning = tuning;
        board = std::move(GameLogic::Create(services)).value();
        EXPECT_TRUE(board->Init(BoardOptions{}, -1).ok());
        board->StartGame();
    }

    // The board's share of one frame; the caller moves the shared clock afterwards.
    void frame() {
        while (fixedStepDue <= 0.0) {
            board->OnFixedStep();
            fixedStepDue += kFixedStepSeconds;
        }
        fixedStepDue -= kFrameSeconds;
        board->OnFrame();
        board->TakeEvents();  // nobody shows these boards
        ++framesPlayed;
    }

    bool still() const {
        return board->State().m_counts.DropingBlockCount == 0 &&
               board->State().m_counts.EatingBlockCount == 0 &&
               board->State().m_delayProcessGrid.empty() && board->IsMoveAble();
    }

    // Swipes the hint's move through the touch handlers; false when there is none.
    bool swipeHint() {
        if (!board->Help() || !board->State().m_saveHelpBlocks[2].IsAvailable()) {
            return false;
        }
        const Position from = board->State().m_saveHelpBlocks[0];
        const Position to = GameLogic::GoTo(from, board->State().m_saveHelpBlockDir, 1);
        const auto touch = [this](Position p) {
            return GameLogic::TouchPoint{0, board->GetXPosF(p.x),
                                         kScreenHeight - board->GetYPosF(p.x, p.y)};
        };
        board->OnTouchBegin(touch(from));
        board->OnTouchMove(touch(to));
        board->OnTouchEnd(touch(to));
        return true;
    }

    // A hash of every cell and of the score and moves left.
    uint64_t hash() const {
        uint64_t h = 1469598103934665603ull;
        const auto mix = [&h](int64_t value) {
            h ^= static_cast<uint64_t>(value);
            h *= 1099511628211ull;
        };
        for (int32_t x = 0; x < kBlockCountX; ++x) {
            for (int32_t y = 0; y < kBlockCountY; ++y) {
                const TovoBlock* block = board->GetBlock(x, y);
                mix(block == nullptr ? -1 : block->color);
                mix(block == nullptr ? -1 : block->special);
            }
        }
        mix(board->GetProgress());
        mix(board->State().PlayingStageData.StepLimit);
        return h;
    }
};

// A fast tuning beside the board's own: quicker swaps, falls and removals, larger cells.
BoardTuning fastTuning() {
    return BoardTuning::Make(70.0f, 80.0f, 9.0f, 6.0f, 6.0f, 0.1f, 120);
}

void resetClock() {
    Timer::reset();
    Timer::advance(1.0);
}

// Plays `moves` hint moves on every board at once, one shared clock, until each is still.
void playTogether(std::initializer_list<SoloBoard*> boards, int moves) {
    std::vector<int> played(boards.size(), 0);
    for (int frame = 0; frame < 60 * 120; ++frame) {
        bool allDone = true;
        size_t i = 0;
        for (SoloBoard* solo : boards) {
            if (played[i] < moves && solo->still()) {
                played[i] += solo->swipeHint() ? 1 : moves;
            }
            allDone = allDone && played[i] >= moves && solo->still();
            solo->frame();
            ++i;
        }
        if (allDone) {
            return;
        }
        Timer::advance(kFrameSeconds);
        Timer::Update();
    }
    ADD_FAILURE() << "the boards never came to rest";
}

struct Outcome {
    uint64_t hash;
    int frames;
};

Outcome playAlone(const BoardTuning& tuning, int32_t seed, int moves) {
    resetClock();
    SoloBoard solo(tuning, seed);
    playTogether({&solo}, moves);
    return {solo.hash(), solo.framesPlayed};
}

TEST(TwoBoardsTest, EachBoardSideBySideEndsAsItEndsAlone) {
    constexpr int kMoves = 6;
    const Outcome plainAlone = playAlone(BoardTuning{}, 2024, kMoves);
    const Outcome fastAlone = playAlone(fastTuning(), 77, kMoves);

    resetClock();
    SoloBoard plain(BoardTuning{}, 2024);
    SoloBoard fast(fastTuning(), 77);
    playTogether({&plain, &fast}, kMoves);

    EXPECT_EQ(plain.board->State().PlayingStageData.StepLimit, 30 - kMoves);
    EXPECT_EQ(fast.board->State().PlayingStageData.StepLimit, 30 - kMoves);
    EXPECT_EQ(plain.hash(), plainAlone.hash);
    EXPECT_EQ(fast.hash(), fastAlone.hash);
    // The fast board really played on its own tuning, not on the other board's.
    EXPECT_EQ(plain.board->Layout().BLOCKWIDTH, 65.0f);
    EXPECT_EQ(fast.board->Layout().BLOCKWIDTH, 70.0f);
    EXPECT_LT(fastAlone.frames, plainAlone.frames);
    Timer::reset();
}

}  // namespace
}  // namespace tovos::testing
