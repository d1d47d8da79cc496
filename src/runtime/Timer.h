#pragma once
// The game clock, its delayed actions and a stopwatch on it.
//
// The clock is the game's own time, not real time: the application advances it once per frame by
// frame time x GameSpeed, so a game speed of 0 freezes every delayed action, board animation and
// stage time limit. It is held in double precision; the single-precision seconds and the 64-bit
// milliseconds the game reads are derived from it, so it neither drifts nor stalls after days.
// Main thread only; a worker thread that runs a board of its own holds a Timer::ThreadClock.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tovos {

enum TimerEnum : int32_t {
    ERunning = 0,
    EStop = 1,
};

struct GameClock;  // the clock's time and pending actions, kept in Timer.cpp

// One pending action of the game clock.
struct DelayAction {
    double startTime = 0.0;  // game-clock second at which the action is due
    std::function<void()> action;
};

class Timer {
  public:
    // --- the game clock (one per process, or per thread under a ThreadClock) ---

    // The game clock in milliseconds, truncated toward zero (a clock of 1.0009 s gives 1000).
    static int64_t millisecondNow();
    // The game clock in seconds (single precision); despite the name it is the game clock.
    static float GetRealTimeSinceStartUp();
    // The game clock in seconds at full precision.
    static double secondsNow();

    // Moves the clock forward by seconds of game time; zero, negative or non-finite steps leave
    // it where it is (the clock never runs backwards).
    static void advance(double seconds);

    // Schedules an action to run once the clock has passed now + time seconds. Actions are kept
    // in the order they were added.
    static void AddDelayFunc(float time, std::function<void()> action);

    // The per-frame timer step, run right after the clock has advanced: runs at most one action,
    // the oldest-added whose due time is strictly before the clock. The action leaves the list
    // before it runs, so an action that throws or schedules more actions cannot block the list.
    static void Update();

    static std::size_t pendingActionCount();
    // Game-clock seconds until the earliest pending action is due (0 when one is overdue);
    // negative when none is pending.
    static double secondsToNextAction();

    // Starts a fresh run: clock at 0, no pending action. For a new application and for tests.
    static void reset();

    // While one lives, every clock call of its thread reads and moves a clock of its own,
    // starting at 0 with no pending action; the game's clock is left alone. Lets the simulator
    // play a board on each of several threads. Create and destroy it on the same thread.
    class ThreadClock {
      public:
        ThreadClock();
        ~ThreadClock();
        ThreadClock(const ThreadClock&) = delete;
        ThreadClock& operator=(const ThreadClock&) = delete;

      private:
        std::unique_ptr<GameClock> m_clock;
        GameClock* m_previous = nullptr;
    };

    // --- a stopwatch on the game clock ---

    Timer() = default;

    void Play();
    void Stop();
    TimerEnum GetState() const;
    // Game-clock milliseconds since Play (meaningful only while running).
    int64_t GetTime() const;
    // Adds value milliseconds to the elapsed time (a negative value takes time off).
    void Adjust(int64_t value);

  private:
    int64_t m_startTime = 0;
    // Kept apart from the start time, so a start that an adjustment moves to -1 still runs.
    bool m_running = false;
};

}  // namespace tovos
