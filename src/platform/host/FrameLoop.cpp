#include "platform/host/FrameLoop.h"

#include <algorithm>
#include <cmath>

namespace tovos::platform {

namespace {
// The longest sleep of a still screen with nothing due: a clock on screen that reads the wall
// clock (a heart's refill) asks for no frame, and still moves on each second.
constexpr int kStillScreenWaitMs = 1000;
constexpr int kOneFrameMs = 17;  // a frame at 60 Hz, rounded up
}  // namespace

int eventWaitMs(const FramePacing& pacing, bool countsFrames) {
    if (!(pacing.nextFrameIn > 0.0)) {
        return 0;
    }
    // A due time is waited in steps no longer than a frame may stand for, so the game's clock
    // loses none of the wait.
    int waitMs = kStillScreenWaitMs;
    if (pacing.nextFrameIn != FramePacing::kNoFrameDue) {
        const double seconds = std::min(pacing.nextFrameIn, FrameLoop::kMaxFrameSeconds);
        waitMs = std::max(1, static_cast<int>(std::ceil(seconds * 1000.0)));
    }
    return countsFrames ? std::min(waitMs, kOneFrameMs) : waitMs;
}

void FrameLoop::begin(Micros now) {
    m_lastFrame = now;
    m_accumulator = 0;
}

void FrameLoop::runFrame(Micros now) {
    if (m_paused || m_finished) {
        return;
    }
    const Micros elapsed = std::clamp<Micros>(now - m_lastFrame, 0, kMaxFrameMicros);
    m_lastFrame = now;
    m_frameTime = static_cast<float>(secondsFromMicros(elapsed));
    m_accumulator += elapsed;
    while (m_accumulator >= kFixedStepMicros) {
        m_accumulator -= kFixedStepMicros;
        ++m_fixedSteps;
        m_application.OnFixedStep();
    }
    ++m_frames;
    m_application.OnFrame();
    m_application.OnRepaint();
    m_application.onFrameEnd();
}

void FrameLoop::setPaused(bool paused, Micros now) {
    if (paused == m_paused || m_finished) {
        return;
    }
    m_paused = paused;
    if (!paused) {
        m_lastFrame = now;
    }
    m_application.OnPause(paused);
}

void FrameLoop::finish() {
    if (m_finished) {
        return;
    }
    m_finished = true;
    m_application.OnQuit();
}

}  // namespace tovos::platform
