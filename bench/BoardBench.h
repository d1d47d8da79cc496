#pragma once
// Pieces the board benchmarks share: the full 9 x 9 stage refilled through birth cells along the
// top, the board's passes paced as the application paces them, and the statistics of timed
// frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "board/GameLogic.h"
#include "platform/settings/MemorySettings.h"
#include "progress/GlobalVars.h"
#include "runtime/Timer.h"
#include "support/BoardTestAccess.h"

namespace tovos::boardbench {

inline constexpr double kFrameSeconds = 1.0 / 60.0;
inline constexpr double kFixedStepSeconds = 1.0 / 50.0;

// Resets the game clock (a clock at 0 reads as "stage clock not running").
inline void resetGameClock() {
    Timer::reset();
    Timer::advance(1.0);
}

// A score stage of 81 tovos whose top row are birth cells, so every removal refills.
inline void fillFullBoardStage(StageData& stage, int32_t stepLimit, int32_t seed) {
    stage.Target = GameTarget::GetScore;
    stage.StepLimit = stepLimit;
    stage.ColorCount = 5;
    stage.Seed = seed;
    for (int32_t x = 0; x < kBlockCountX; ++x) {
        for (int32_t y = 0; y < kBlockCountY; ++y) {
            stage.GridData[x][y] = GridFlag::GenerateTovo | (y == 0 ? GridFlag::Birth : 0);
        }
    }
}

// Starts removing every tovo on the board at once.
inline void removeEverything(GameLogic& board) {
    for (int32_t x = 0; x < kBlockCountX; ++x) {
        for (int32_t y = 0; y < kBlockCountY; ++y) {
            if (TovoBlock* block = board.GetBlock(x, y)) {
                block->Eat(0.0f, BoardTestAccess::state(board).m_counts);
            }
        }
    }
}

inline bool nothingFallsOrGoes(const GameLogic& board) {
    return board.State().m_counts.DropingBlockCount == 0 &&
           board.State().m_counts.EatingBlockCount == 0;
}

// The board's passes of one 60 Hz frame: the 50 Hz fixed steps made due, the frame pass, then
// the game clock.
class FramePacer {
  public:
    void frame(GameLogic& board) {
        while (m_fixedStepDue <= 0.0) {
            board.OnFixedStep();
            m_fixedStepDue += kFixedStepSeconds;
        }
        m_fixedStepDue -= kFrameSeconds;
        board.OnFrame();
        Timer::advance(kFrameSeconds);
        Timer::Update();
    }

  private:
    double m_fixedStepDue = 0.0;
};

// The full board with no presentation, built and playing; aborts when the build fails.
struct PlainBoard {
    platform::MemorySettings settings;
    ManualWallClock wallClock;
    GlobalVars vars{settings, wallClock};
    StageData& stage = vars.CurStageData;
    float gameSpeed = 1.0f;
    std::unique_ptr<GameLogic> board;
    FramePacer pacer;

    PlainBoard(int32_t stepLimit, int32_t seed) {
        resetGameClock();
        fillFullBoardStage(stage, stepLimit, seed);
        GameLogicServices services{stage, gameSpeed};
        services.drawn = false;
        board = std::move(GameLogic::Create(services)).value();
        if (!board->Init(BoardOptions{}, -1).ok()) {
            std::abort();
        }
        board->StartGame();
    }

    void frame() {
        pacer.frame(*board);
        board->TakeEvents();  // nobody shows this board
    }
};

// Times frames of effects (a cascade, a special's run): every frame, and each effect's slowest.
class FrameTimes {
  public:
    void reserve(size_t frames, size_t effects) {
        m_frameSeconds.reserve(frames);
        m_slowestPerEffect.reserve(effects);
    }

    // Times one frame of the current effect.
    template <class Frame>
    void time(Frame&& frame) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const std::chrono::duration<double> one = std::chrono::steady_clock::now() - start;
        m_spent += one.count();
        m_frameSeconds.push_back(one.count());
        m_slowest = std::max(m_slowest, one.count());
        ++m_effectFrames;
    }

    int effectFrames() const { return m_effectFrames; }

    // Closes the current effect; returns its mean frame time in seconds.
    double endEffect() {
        const double mean = m_spent / m_effectFrames;
        m_slowestPerEffect.push_back(m_slowest);
        m_spent = 0.0;
        m_slowest = 0.0;
        m_effectFrames = 0;
        return mean;
    }

    size_t frameCount() const { return m_frameSeconds.size(); }

    // The statistics below sort the recorded times: call them once the effects are done.
    double percentile99Frame() {
        std::sort(m_frameSeconds.begin(), m_frameSeconds.end());
        return m_frameSeconds[m_frameSeconds.size() * 99 / 100];
    }
    double slowestFrame() {
        std::sort(m_frameSeconds.begin(), m_frameSeconds.end());
        return m_frameSeconds.back();
    }
    // The median over effects of each one's slowest frame: robust against the machine's
    // occasional preemption, which a plain maximum would report.
    double medianSlowestPerEffect() {
        std::sort(m_slowestPerEffect.begin(), m_slowestPerEffect.end());
        return m_slowestPerEffect[m_slowestPerEffect.size() / 2];
    }

  private:
    std::vector<double> m_frameSeconds;
    std::vector<double> m_slowestPerEffect;
    double m_spent = 0.0;
    double m_slowest = 0.0;
    int m_effectFrames = 0;
};

}  // namespace tovos::boardbench
