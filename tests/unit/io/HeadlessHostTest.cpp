/*
 * Drives a host through frames without a window and checks what an application is told, in which
 * order and at which time. RecordingApp is the probe: the host calls its overrides, and each test
 * compares the recorded calls, frame times and counters with numbers worked out by hand. Time
 * moves by the frame length in the options or by an injected clock, so the expected values do not
 * depend on how fast the machine runs. Scripted input is queued with a time and comes back through
 * the same gesture services that the application uses. The last test needs no host and checks how
 * long to sleep between frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/host/HeadlessHost.h"

namespace tovos::platform {
namespace {

// Logs every call the host makes, with the host's clock where it matters.
class RecordingApp : public Application {
  public:
    // The pointer is kept for the later callbacks and for the tests, so it may be used only after
    // the host has started and while it exists. The tests declare the app before the host, so the
    // app is destroyed last.
    void onStart(HostServices& host) override {
        services = &host;
        calls.push_back("start");
        // The handler captures this, so the app must stay at one address while the host can still
        // deliver gestures.
        host.gestures().addHandler(GestureKind::Tap, [this](const Gesture& g) {
            taps.push_back(g);
            // Stores how many frames had run when the tap came: 2 means that it was delivered
            // after frame 2 and before frame 3.
            tapFrames.push_back(frames);
        });
    }
    void OnFrame() override {
        // Counting comes first, so inside the callback frames is the 1-based number of the current
        // frame and frameTimes[frames - 1] is its time.
        ++frames;
        frameTimes.push_back(services->frameTime());
        backDownInFrame.push_back(services->gestures().backKeyWentDown());
        calls.push_back("frame");
        // The initial -1 never matches, because frames is at least 1 here; a test that sets 3 asks
        // to quit from inside the third frame.
        if (quitAtFrame == frames) {
            services->requestQuit();
        }
    }
    void OnFixedStep() override {
        ++steps;
        calls.push_back("step");
    }
    void OnRepaint() override { calls.push_back("repaint"); }
    void onFrameEnd() override { calls.push_back("end"); }
    void OnPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnQuit() override { calls.push_back("quit"); }

    // Counts exact matches in the call log, which lets a test check that a notice came once
    // without fixing its place among the other calls.
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) {
            n += c == call ? 1 : 0;
        }
        return n;
    }

    HostServices* services = nullptr;
    std::vector<std::string> calls;
    std::vector<float> frameTimes;
    std::vector<bool> backDownInFrame;
    std::vector<Gesture> taps;
    std::vector<int> tapFrames;
    int frames = 0;
    int steps = 0;
    int quitAtFrame = -1;
};

TEST(HeadlessHostTest, FixedStepsFollowRealTimeAtFiftyHertzWhateverTheFrameTime) {
    // The lengths lie on both sides of the 20 ms step. At 0.0167 s the first frame runs no step
    // (16700 / 20000 = 0) and the second runs one (33400 / 20000 = 1), while at 0.1 s each frame
    // runs five.
    for (double frameSeconds : {0.0167, 0.033, 0.007, 0.02, 0.1}) {
        SCOPED_TRACE(frameSeconds);
        RecordingApp app;
        HeadlessHost host(app, HeadlessOptions{frameSeconds});
        const Micros frameMicros = microsFromSeconds(frameSeconds);
        for (int frame = 1; frame <= 300; ++frame) {
            host.runFrame();
            // Every step that real time has made due has run, and no more.
            ASSERT_EQ(app.steps, frame * frameMicros / FrameLoop::kFixedStepMicros) << frame;
            ASSERT_FLOAT_EQ(app.frameTimes.back(), static_cast<float>(frameSeconds));
        }
        // Exact equality works because both sides come from whole microseconds; adding up 300
        // floating-point frame lengths could drift.
        EXPECT_EQ(host.realTimeSinceStartup(), secondsFromMicros(300 * frameMicros));
    }
}

TEST(HeadlessHostTest, OneFrameRunsDueStepsThenFrameRepaintAndEnd) {
    RecordingApp app;
    // 45 ms holds two 20 ms steps and leaves 5 ms; the next frame has 50 ms to spend, so it again
    // runs two and leaves 10 ms. The steps come before the frame callback, and "start" shows that
    // runFrames starts the host by itself.
    HeadlessHost host(app, HeadlessOptions{0.045});
    host.runFrames(2);
    EXPECT_EQ(app.calls,
              (std::vector<std::string>{"start", "step", "step", "frame", "repaint", "end", "step",
                                        "step", "frame", "repaint", "end"}));
}

TEST(HeadlessHostTest, AStallIsCappedInFrameTimeAndInCatchUpSteps) {
    RecordingApp app;
    HeadlessHost host(app, HeadlessOptions{0.01});
    // Ten frames use up exactly 100 ms, so no remainder is carried into the stall and the step
    // count below is a plain division.
    host.runFrames(10);  // 0.1 s: 5 steps
    ASSERT_EQ(app.steps, 5);
    host.clock().advanceSeconds(2.0);
    host.runFrame();
    EXPECT_FLOAT_EQ(app.frameTimes.back(), static_cast<float>(FrameLoop::kMaxFrameSeconds));
    EXPECT_EQ(app.steps, 5 + FrameLoop::kMaxFrameMicros / FrameLoop::kFixedStepMicros);
    EXPECT_NEAR(host.realTimeSinceStartup(), 2.11, 1e-9);  // real time itself is not capped
    // The time cut off by the cap is dropped for good: the next frame is an ordinary 0.01 s one
    // and does not pay back the rest of the stall.
    host.runFrame();
    EXPECT_FLOAT_EQ(app.frameTimes.back(), 0.01f);
}

TEST(HeadlessHostTest, PauseStopsFramesAndItsTimeIsNotFrameTime) {
    RecordingApp app;
    HeadlessHost host(app, HeadlessOptions{0.02});
    host.runFrames(5);
    host.pause();
    host.pause();         // already paused: no second notice
    // The clock runs on while paused: 5, 100 and 1 frames of 0.02 s make the 2.12 s checked below,
    // although only six of those frames reach the app.
    host.runFrames(100);  // two seconds pass in the background
    EXPECT_EQ(app.frames, 5);
    EXPECT_EQ(app.steps, 5);
    host.resume();
    host.runFrame();
    EXPECT_EQ(app.frames, 6);
    EXPECT_EQ(app.steps, 6);
    // The first frame after the pause reports its own 0.02 s, not the two seconds spent in the
    // background, and so runs a single step.
    EXPECT_FLOAT_EQ(app.frameTimes.back(), 0.02f);
    EXPECT_NEAR(host.realTimeSinceStartup(), 2.12, 1e-9);
    EXPECT_EQ(app.count("pause"), 1);
    EXPECT_EQ(app.count("resume"), 1);
}

TEST(HeadlessHostTest, PauseEndsTouchesInProgressWithoutTap) {
    RecordingApp app;
    HeadlessHost host(app);
    int ends = 0;
    host.start();
    host.gestures().addHandler(GestureKind::TouchEnd, [&](const Gesture&) { ++ends; });
    host.queuePointer(0.0, PointerAction::Down, 0, {10, 10});
    host.runFrame();
    // The finger is still down, so pausing has to end its touch. Otherwise the release after the
    // resume would still belong to that touch and could count as a tap.
    host.pause();
    EXPECT_EQ(ends, 1);
    host.resume();
    // The touch has already ended, so this release has no press to pair with and must produce
    // nothing.
    host.queuePointer(host.realTimeSinceStartup(), PointerAction::Up, 0, {10, 10});
    host.runFrame();
    EXPECT_TRUE(app.taps.empty());
}

TEST(HeadlessHostTest, ScriptedInputArrivesBeforeTheFirstFrameAtItsTime) {
    RecordingApp app;
    HeadlessHost host(app, HeadlessOptions{0.02});
    host.queueTap(0.1, 0, {40, 700});
    // Input is delivered by its time and not by the order of queueing, so this tap of finger 2
    // becomes taps[0].
    host.queueTap(0.05, 2, {5, 5});  // queued later, happens earlier
    int swipes = 0;
    host.start();
    host.gestures().addHandler(GestureKind::Swipe, [&](const Gesture&) { ++swipes; });
    // The final 4 is the number of moves, and each gives one Swipe gesture. The swipe is over by
    // 0.3 s, and twenty frames reach 0.4 s, so the queue ends up empty.
    host.queueSwipe(0.2, 0, {100, 100}, {200, 100}, 0.1, 4);
    host.runFrames(20);

    ASSERT_EQ(app.taps.size(), 2u);
    EXPECT_EQ(app.taps[0].finger, 2);
    EXPECT_EQ(app.tapFrames[0], 2);  // delivered before the frame at 0.06 s, which is frame 3
    EXPECT_EQ(app.taps[1].position, (PixelPoint{40, 700}));
    // Input due exactly at a frame's time belongs to that frame: the tap at 0.1 s comes before
    // frame 5, when four frames have run.
    EXPECT_EQ(app.tapFrames[1], 4);
    EXPECT_EQ(swipes, 4);
    EXPECT_EQ(host.pendingInputCount(), 0u);
}

TEST(HeadlessHostTest, BackKeyIsSeenInTheFrameItWasPressed) {
    RecordingApp app;
    HeadlessHost host(app, HeadlessOptions{0.02});
    // Frames fall at 0.02, 0.04 and 0.06 s, so a press at 0.03 s shows in the second frame and is
    // cleared again before the third.
    host.queueBackKey(0.03, KeyAction::Down);
    host.runFrames(3);
    EXPECT_EQ(app.backDownInFrame, (std::vector<bool>{false, true, false}));
}

TEST(HeadlessHostTest, QuitEndsTheRunWithOneQuitNotice) {
    RecordingApp app;
    app.quitAtFrame = 3;
    HeadlessHost host(app);
    // The condition is never met, so false is the answer whether the run stops at the limit of 10
    // or, as here, at the quit in frame 3.
    EXPECT_FALSE(host.runUntil([] { return false; }, 10));
    EXPECT_EQ(app.frames, 3);
    EXPECT_TRUE(host.finished());
    // Quitting a finished host must add no second notice, and frames asked for afterwards must not
    // reach the app.
    host.quit();
    host.runFrames(5);
    EXPECT_EQ(app.frames, 3);
    EXPECT_EQ(app.count("quit"), 1);
    EXPECT_EQ(app.calls.back(), "quit");
}

TEST(HeadlessHostTest, RunForAndRunUntilCountFrames) {
    RecordingApp app;
    HeadlessHost host(app, HeadlessOptions{0.02});
    host.runFor(1.0);
    EXPECT_EQ(app.frames, 50);
    // At 0.02 s every frame runs one step, so the sixtieth step comes with frame 60, well inside
    // the limit of 100 more frames.
    EXPECT_TRUE(host.runUntil([&] { return app.steps >= 60; }, 100));
    EXPECT_EQ(app.frames, 60);
}

TEST(HeadlessHostTest, AnInjectedClockAloneDrivesTime) {
    RecordingApp app;
    // The host sees later changes of this clock, so the clock has to outlive the host; declaring
    // it first ensures that.
    ManualClock clock;
    clock.advanceSeconds(100.0);  // start-up is measured from the host's creation
    HeadlessHost host(app, HeadlessOptions{}, clock);
    host.runFrame();
    // With a clock from outside, running a frame moves no time: nothing has passed since creation,
    // so the frame time is zero and no step is due.
    EXPECT_EQ(app.frameTimes.back(), 0.0f);
    EXPECT_EQ(app.steps, 0);
    clock.advanceSeconds(0.05);
    host.runFrame();
    EXPECT_FLOAT_EQ(app.frameTimes.back(), 0.05f);
    EXPECT_EQ(app.steps, 2);
    EXPECT_NEAR(host.realTimeSinceStartup(), 0.05, 1e-9);
}

TEST(HeadlessHostTest, ServicesReportTheConfiguredDevice) {
    RecordingApp app;
    HeadlessOptions options;
    options.screen = {1080, 1920};
    options.deviceLanguage = "Chinese (Simplified)";
    options.platformKind = PlatformKind::DesktopDev;
    HeadlessHost host(app, options);
    // app.services is null until onStart has run, so the host must be started before the pointer
    // is followed.
    host.start();
    HostServices& services = *app.services;
    EXPECT_EQ(services.screenSize(), (ScreenSize{1080, 1920}));
    EXPECT_EQ(services.deviceLanguage(), "Chinese (Simplified)");
    EXPECT_EQ(services.platformKind(), PlatformKind::DesktopDev);
    services.setKeepAwake(true);
    services.setTargetFrameRate(60);
    services.setWindowSize({480, 800}, false);
    EXPECT_TRUE(host.keepAwake());
    EXPECT_EQ(host.targetFrameRate(), 60);
    EXPECT_EQ(host.requestedWindow(), (ScreenSize{480, 800}));
    // Asking for a window size is only recorded; the reported screen stays the configured one.
    EXPECT_EQ(services.screenSize(), (ScreenSize{1080, 1920}));
    services.audio().playOneShot("Eat");
    EXPECT_EQ(host.nullAudio().oneShots(), (std::vector<std::string>{"Eat"}));
}

TEST(HeadlessHostTest, NonsenseTimesNeitherCrashNorHang) {
    RecordingApp app;
    HeadlessHost host(app);
    host.queueTap(std::nan(""), 0, {1, 1});  // taken as time 0
    host.queueTap(1e300, 1, {1, 1});         // as the end of time
    host.runFrames(2);
    EXPECT_EQ(app.taps.size(), 1u);
    // A tap is queued as two events, press and release, so the one at the end of time leaves two
    // waiting.
    EXPECT_EQ(host.pendingInputCount(), 2u);
    host.clock().advanceSeconds(1e300);  // saturates instead of overflowing
    // The second advance starts from a clock already at its upper end, which is where a plain
    // addition would overflow.
    host.clock().advanceSeconds(1e300);
    host.runFrame();
    EXPECT_EQ(app.taps.size(), 2u);
    EXPECT_FLOAT_EQ(app.frameTimes.back(), static_cast<float>(FrameLoop::kMaxFrameSeconds));
    // A duration that is not a number runs no frame, so the count stays at the three frames run
    // above.
    host.runFor(std::nan(""));
    EXPECT_EQ(app.frames, 3);
}

// What a host with an event wait sleeps after a frame: nothing while frames are due, the due time
// (a frame's worth at most a step) when one is known, a second on a still screen — and never more
// than one frame in a run that counts its frames, or `--frames N` on a still title would take
// N seconds.
TEST(FrameWaitTest, AStillScreenSleepsButACountedRunKeepsItsFrameRate) {
    struct Case {
        double nextFrameIn;
        bool countsFrames;
        int expectedMs;
    };
    // A counted run caps the wait at 17 ms, so 0.05 s becomes 17 while 0.004 s stays 4. A due time
    // that is past or not a number gives 0, so the host goes straight on and never passes a
    // negative wait.
    const Case cases[] = {
        {0.0, false, 0},
        {0.0, true, 0},
        {0.004, false, 4},
        {0.05, false, 50},
        {5.0, false, 100},  // a due time is waited a frame's longest step at a time
        {FramePacing::kNoFrameDue, false, 1000},
        {FramePacing::kNoFrameDue, true, 17},
        {0.05, true, 17},
        {0.004, true, 4},
        {-1.0, false, 0},
        {std::nan(""), false, 0},
    };
    for (const Case& c : cases) {
        FramePacing pacing;
        pacing.nextFrameIn = c.nextFrameIn;
        EXPECT_EQ(eventWaitMs(pacing, c.countsFrames), c.expectedMs)
            << c.nextFrameIn << (c.countsFrames ? " counted" : "");
    }
}

}  // namespace
}  // namespace tovos::platform
