#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>

#include "runtime/Timer.h"

namespace tovos {
namespace {

class TimerTest : public ::testing::Test {
  protected:
    void SetUp() override { Timer::reset(); }
    void TearDown() override { Timer::reset(); }

    // One frame of the application: the clock advances, then the timer step runs.
    static void frame(double seconds) {
        Timer::advance(seconds);
        Timer::Update();
    }

    std::string ran;
};

TEST_F(TimerTest, TheNextActionIsDueWhenTheEarliestPendingOneIs) {
    EXPECT_LT(Timer::secondsToNextAction(), 0.0) << "nothing pending";
    Timer::AddDelayFunc(2.0f, [] {});
    Timer::AddDelayFunc(0.5f, [] {});
    frame(0.25);
    EXPECT_DOUBLE_EQ(Timer::secondsToNextAction(), 0.25);
    frame(1.0);  // the 0.5 s action ran
    EXPECT_DOUBLE_EQ(Timer::secondsToNextAction(), 0.75);
    Timer::AddDelayFunc(0.0f, [] {});
    frame(0.0);  // a frame that does not move the clock runs nothing
    EXPECT_DOUBLE_EQ(Timer::secondsToNextAction(), 0.0) << "overdue counts as due now";
}

TEST_F(TimerTest, MillisecondsTruncateTowardZero) {
    Timer::advance(1.0009);
    EXPECT_EQ(Timer::millisecondNow(), 1000);
    EXPECT_FLOAT_EQ(Timer::GetRealTimeSinceStartUp(), 1.0009f);
}

TEST_F(TimerTest, ClockIgnoresStepsThatWouldStopOrReverseIt) {
    Timer::advance(2.0);
    Timer::advance(0.0);
    Timer::advance(-1.0);
    Timer::advance(std::numeric_limits<double>::quiet_NaN());
    Timer::advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(Timer::millisecondNow(), 2000);
}

TEST_F(TimerTest, ClockKeepsMillisecondStepsAfterDaysOfPlay) {
    // Four days at 60 frames a second; a single-precision clock would have stopped moving by
    // one frame long before this.
    Timer::advance(4 * 24 * 3600.0);
    const int64_t before = Timer::millisecondNow();
    for (int i = 0; i < 60; ++i) {
        Timer::advance(1.0 / 60.0);
    }
    EXPECT_NEAR(static_cast<double>(Timer::millisecondNow() - before), 1000.0, 1.0);
}

TEST_F(TimerTest, DelayZeroRunsOnTheNextFrameThatMovesTheClock) {
    Timer::AddDelayFunc(0.0f, [&] { ran += "A"; });
    Timer::Update();  // same clock value: due time is not strictly before it
    EXPECT_EQ(ran, "");
    frame(1.0 / 60.0);
    EXPECT_EQ(ran, "A");
    EXPECT_EQ(Timer::pendingActionCount(), 0u);
}

TEST_F(TimerTest, GameSpeedZeroFreezesDelayedActions) {
    Timer::AddDelayFunc(0.5f, [&] { ran += "A"; });
    const double gameSpeed = 0.0;
    for (int i = 0; i < 1000; ++i) {
        frame(0.1 * gameSpeed);
    }
    EXPECT_EQ(ran, "");
    frame(0.6);
    EXPECT_EQ(ran, "A");
}

TEST_F(TimerTest, DueTimeMustBeStrictlyPassed) {
    Timer::advance(1.0);
    Timer::AddDelayFunc(1.0f, [&] { ran += "A"; });
    frame(1.0);  // clock exactly at the due time
    EXPECT_EQ(ran, "");
    frame(0.001);
    EXPECT_EQ(ran, "A");
}

TEST_F(TimerTest, OldestAddedDueActionRunsFirstOnePerFrame) {
    struct Case {
        const char* name;
        float dueA;
        float dueB;
        double firstFrame;
        const char* afterFirst;
        double secondFrame;
        const char* afterSecond;
    };
    const Case cases[] = {
        // B is due first although A was added first.
        {"later added runs when only it is due", 5.0f, 1.0f, 2.0, "B", 4.0, "BA"},
        // Both due: the oldest-added wins, the other follows one frame later.
        {"both due, oldest added first", 1.0f, 0.5f, 2.0, "A", 0.001, "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Timer::reset();
        ran.clear();
        Timer::AddDelayFunc(c.dueA, [&] { ran += "A"; });
        Timer::AddDelayFunc(c.dueB, [&] { ran += "B"; });
        frame(c.firstFrame);
        EXPECT_EQ(ran, c.afterFirst);
        frame(c.secondFrame);
        EXPECT_EQ(ran, c.afterSecond);
    }
}

TEST_F(TimerTest, ActionScheduledByAnActionWaitsForALaterFrame) {
    Timer::AddDelayFunc(0.0f, [&] {
        ran += "A";
        Timer::AddDelayFunc(0.0f, [&] { ran += "B"; });
    });
    frame(0.1);
    EXPECT_EQ(ran, "A");
    Timer::Update();
    EXPECT_EQ(ran, "A");
    frame(0.1);
    EXPECT_EQ(ran, "AB");
}

TEST_F(TimerTest, ThrowingActionIsGoneAndDoesNotBlockTheNextOne) {
    Timer::AddDelayFunc(0.0f, [] { throw std::runtime_error("broken action"); });
    Timer::AddDelayFunc(0.0f, [&] { ran += "B"; });
    Timer::advance(0.1);
    EXPECT_THROW(Timer::Update(), std::runtime_error);
    EXPECT_EQ(Timer::pendingActionCount(), 1u);
    Timer::Update();
    EXPECT_EQ(ran, "B");
}

TEST_F(TimerTest, StopwatchCountsGameClockMilliseconds) {
    Timer watch;
    EXPECT_EQ(watch.GetState(), EStop);
    Timer::advance(3.0);
    watch.Play();
    EXPECT_EQ(watch.GetState(), ERunning);
    Timer::advance(0.25);
    EXPECT_EQ(watch.GetTime(), 250);
    watch.Adjust(100);
    EXPECT_EQ(watch.GetTime(), 350);
    watch.Stop();
    EXPECT_EQ(watch.GetState(), EStop);
}

TEST_F(TimerTest, StopwatchStartedAtClockZeroKeepsRunningWhenAdjusted) {
    // Started at 0 ms and adjusted by 1 ms, the start lands on -1; it must still run.
    Timer watch;
    watch.Play();
    watch.Adjust(1);
    EXPECT_EQ(watch.GetState(), ERunning);
    EXPECT_EQ(watch.GetTime(), 1);
}

// A worker thread with a clock of its own moves only that clock and runs only its own actions;
// the game's clock and actions wait untouched, and the thread's clock goes with its holder.
TEST_F(TimerTest, AThreadClockKeepsAWorkerOffTheGameClock) {
    frame(1.0);
    Timer::AddDelayFunc(0.5f, [this] { ran += "game "; });
    std::thread worker([] {
        const Timer::ThreadClock own;
        EXPECT_EQ(Timer::millisecondNow(), 0);
        EXPECT_EQ(Timer::pendingActionCount(), 0u);
        std::string workerRan;
        Timer::AddDelayFunc(0.25f, [&workerRan] { workerRan += "worker "; });
        for (int i = 0; i < 8; ++i) {
            frame(0.125);
        }
        EXPECT_EQ(workerRan, "worker ");
        EXPECT_EQ(Timer::millisecondNow(), 1000);
        Timer::reset();
    });
    worker.join();
    EXPECT_EQ(Timer::millisecondNow(), 1000);
    EXPECT_EQ(Timer::pendingActionCount(), 1u);
    EXPECT_TRUE(ran.empty());
    frame(1.0);
    EXPECT_EQ(ran, "game ");

    {
        const Timer::ThreadClock own;
        frame(5.0);
        EXPECT_EQ(Timer::millisecondNow(), 5000);
    }
    EXPECT_EQ(Timer::millisecondNow(), 2000) << "the thread is back on the game clock";
}

// Something torn down at exit (a host, a board) resets the clock from its destructor. It was made
// before the clock first ran, so it dies after the clock's own static would have.
struct ResetsClockAtExit {
    ~ResetsClockAtExit() { Timer::reset(); }
};

TEST(TimerAtExitTest, DestructorRunningAtExitStillReachesTheClock) {
    // A fresh process, so the clock is first used inside it; the sanitizer build catches a clock
    // that is gone by then.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static ResetsClockAtExit user;
            Timer::AddDelayFunc(1.0f, [] {});
            std::exit(Timer::pendingActionCount() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
}  // namespace tovos
