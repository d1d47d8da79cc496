/*
 * Runs the frame loop from a clock and a time-sorted script of input. A frame starts the
 * application if needed, moves the host's own clock, hands due input to the gestures, then lets
 * the loop call the application. Time is counted from construction, and the script and the loop
 * both read it through now(). A quit request is only a flag, turned into OnQuit before or after a
 * frame.
 */
#include "platform/host/HeadlessHost.h"

#include <algorithm>
#include <cmath>

namespace tovos::platform {

HeadlessHost::HeadlessHost(Application& application, HeadlessOptions options)
    : m_application(application),
      m_options(std::move(options)),
      m_clock(&m_ownClock),
      m_advancesClock(true),
      m_startedAt(m_ownClock.now()),
      m_loop(application) {
    // Zero matches now(), which subtracts the start reading, so the first frame measures from
    // construction.
    m_loop.begin(0);
}

HeadlessHost::HeadlessHost(Application& application, HeadlessOptions options,
                           const RealTimeClock& clock)
    : m_application(application),
      m_options(std::move(options)),
      m_clock(&clock),
      m_advancesClock(false),
      m_startedAt(clock.now()),
      m_loop(application) {
    m_loop.begin(0);
}

void HeadlessHost::start() {
    if (m_started) {
        return;
    }
    // Set before the call, so a run call made inside onStart does not start the application again.
    m_started = true;
    m_application.onStart(*this);
}

void HeadlessHost::runFrame() {
    start();
    // Catches a quit asked for in onStart or between frames: OnQuit follows without another frame.
    if (m_quitRequested) {
        m_loop.finish();
    }
    if (m_loop.finished()) {
        return;
    }
    // Comes before the pause check so that time passes while paused; input falling due meanwhile
    // waits for the first frame after resume.
    if (m_advancesClock) {
        m_ownClock.advance(microsFromSeconds(m_options.frameSeconds));
    }
    if (m_loop.paused()) {
        return;
    }
    deliverDueInput();
    m_loop.runFrame(now());
    m_gestures.endFrame();
    if (m_quitRequested) {
        m_loop.finish();
    }
}

void HeadlessHost::runFrames(int count) {
    for (int i = 0; i < count && !m_loop.finished(); ++i) {
        runFrame();
    }
}

void HeadlessHost::runFor(double seconds) {
    if (!(seconds > 0.0) || !(m_options.frameSeconds > 0.0)) {
        return;
    }
    // The small allowance keeps 1.0 s at 1/50 s from becoming 51 frames through rounding.
    const double frames = std::ceil(seconds / m_options.frameSeconds - 1e-9);
    // The cap keeps the conversion within int; 0.05 s at 1/60 s gives 3 frames.
    runFrames(static_cast<int>(std::min(frames, 1e9)));
}

bool HeadlessHost::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !m_loop.finished(); ++i) {
        // The frame runs before the test, so one frame passes even when done() already holds.
        runFrame();
        if (done()) {
            return true;
        }
    }
    return false;
}

void HeadlessHost::restartFixedSteps() {
    // Drops the pending part of a step: after one frame of 1/60 s, 16667 of the 20000 microseconds
    // are waiting, and without this the next frame would make a step due.
    m_loop.begin(now());
}

void HeadlessHost::pause() {
    start();
    if (m_loop.paused() || m_loop.finished()) {
        return;
    }
    // A touch in progress cannot finish while the app is away.
    m_gestures.cancelAll(secondsFromMicros(now()));
    m_loop.setPaused(true, now());
}

void HeadlessHost::resume() {
    m_loop.setPaused(false, now());
}

void HeadlessHost::quit() {
    start();
    m_loop.finish();
}

double HeadlessHost::realTimeSinceStartup() const {
    return secondsFromMicros(now());
}

void HeadlessHost::queuePointer(double at, PointerAction action, int finger, PixelPoint position) {
    ScriptedInput input;
    input.at = microsFromSeconds(at);
    input.pointer = PointerEvent{action, finger, position, secondsFromMicros(input.at)};
    queue(input);
}

void HeadlessHost::queueTap(double at, int finger, PixelPoint position) {
    // Both events carry the same time; queue() keeps equal times in call order, so Down arrives
    // first.
    queuePointer(at, PointerAction::Down, finger, position);
    queuePointer(at, PointerAction::Up, finger, position);
}

void HeadlessHost::queueSwipe(double at, int finger, PixelPoint from, PixelPoint to,
                              double duration, int steps) {
    // At least one move, which also keeps the division below from dividing by zero. With 4 steps
    // over 0.2 s the moves come 0.05 s apart, and Up shares the last one's time but follows it.
    steps = std::max(steps, 1);
    queuePointer(at, PointerAction::Down, finger, from);
    for (int i = 1; i <= steps; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(steps);
        const PixelPoint point{from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share};
        queuePointer(at + duration * share, PointerAction::Move, finger, point);
    }
    queuePointer(at + duration, PointerAction::Up, finger, to);
}

void HeadlessHost::queueBackKey(double at, KeyAction action) {
    ScriptedInput input;
    input.at = microsFromSeconds(at);
    input.isBackKey = true;
    input.key = action;
    queue(input);
}

void HeadlessHost::queue(ScriptedInput input) {
    // After every entry due at the same time or earlier: equal times keep their queued order.
    const auto pending = m_script.begin() + static_cast<std::ptrdiff_t>(m_nextScripted);
    // Only undelivered entries are searched, so input queued with a past time still lands ahead of
    // the later ones and is not lost.
    const auto place =
        std::upper_bound(pending, m_script.end(), input.at,
                         [](Micros at, const ScriptedInput& queued) { return at < queued.at; });
    m_script.insert(place, input);
}

void HeadlessHost::deliverDueInput() {
    const Micros current = now();
    // Index loop: a handler may queue more input, which can reallocate the script.
    while (m_nextScripted < m_script.size() && m_script[m_nextScripted].at <= current) {
        // Copied, and the index moved on, before the handler runs: input it queues can then
        // neither invalidate this entry nor be placed before it.
        const ScriptedInput input = m_script[m_nextScripted++];
        if (input.isBackKey) {
            m_gestures.handleBackKey(input.key);
        } else {
            m_gestures.handlePointer(input.pointer);
        }
    }
    // Delivered entries stay in the script until the last one is done, then all go at once.
    if (m_nextScripted == m_script.size()) {
        m_script.clear();
        m_nextScripted = 0;
    }
}

}  // namespace tovos::platform
