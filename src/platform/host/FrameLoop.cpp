#include "platform/host/FrameLoop.h"

#include <algorithm>

namespace tovos::platform {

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
    m_application.OnFrameEnd();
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
