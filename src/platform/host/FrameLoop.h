#pragma once
// The timing every host shares: frame time from real time (capped), fixed steps at 50 Hz of
// real time through an accumulator, pause / resume and quit. A host feeds it the clock's reading
// once per frame; input delivery stays with the host.

#include <cstdint>

#include "platform/host/Application.h"
#include "platform/host/Clock.h"

namespace tovos::platform {

// How long a host that can wait for events may sleep after a frame before it runs the next, in
// milliseconds (0: no sleep, run at the frame rate). A still screen sleeps until its due time,
// a second at most; a run that counts its frames (`--frames N`) sleeps one frame at most, so its
// N frames stand for N sixtieths of a second even on a screen where nothing moves.
int eventWaitMs(const FramePacing& pacing, bool countsFrames);

class FrameLoop {
  public:
    static constexpr Micros kFixedStepMicros = 20'000;  // 50 Hz
    // A frame never stands for more than this: after a stall the game runs on from where it was
    // (at most 5 fixed steps catch up) instead of jumping by seconds.
    static constexpr Micros kMaxFrameMicros = 100'000;
    static constexpr double kMaxFrameSeconds = secondsFromMicros(kMaxFrameMicros);

    explicit FrameLoop(Application& application) : m_application(application) {}

    // Marks the start of real time; later frames measure from here. Does not call the application.
    void begin(Micros now);

    // One frame at real time `now`: the due fixed steps, OnFrame, OnRepaint, onFrameEnd.
    // Does nothing while paused or after the loop has finished.
    void runFrame(Micros now);

    // Calls OnPause on a change only. Time spent paused is not frame time: the first frame after
    // resume measures from the resume.
    void setPaused(bool paused, Micros now);
    bool paused() const { return m_paused; }

    // Calls OnQuit once; afterwards no call reaches the application.
    void finish();
    bool finished() const { return m_finished; }

    // The last frame's time in seconds (0 before the first frame).
    float frameTime() const { return m_frameTime; }
    std::int64_t framesRun() const { return m_frames; }
    std::int64_t fixedStepsRun() const { return m_fixedSteps; }

  private:
    Application& m_application;
    Micros m_lastFrame = 0;
    Micros m_accumulator = 0;  // real time not yet covered by fixed steps
    float m_frameTime = 0.0f;
    std::int64_t m_frames = 0;
    std::int64_t m_fixedSteps = 0;
    bool m_paused = false;
    bool m_finished = false;
};

}  // namespace tovos::platform
