#include "runtime/Timer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace tovos {

// The process-wide game clock the behaviour names: one clock, one list of delayed actions.
struct GameClock {
    double seconds = 0.0;
    std::vector<DelayAction> delayActions;
};

namespace {

// A thread that holds a ThreadClock reads its own clock instead of the game's.
thread_local GameClock* t_threadClock = nullptr;

// Never destroyed: objects torn down at exit (a host, a board) still reset the clock, and the
// order in which statics die would otherwise decide whether that touches freed memory.
GameClock& clock() {
    if (t_threadClock != nullptr) {
        return *t_threadClock;
    }
    static GameClock* const s_clock = new GameClock;
    return *s_clock;
}

}  // namespace

Timer::ThreadClock::ThreadClock() : m_clock(std::make_unique<GameClock>()) {
    m_previous = t_threadClock;
    t_threadClock = m_clock.get();
}

Timer::ThreadClock::~ThreadClock() {
    t_threadClock = m_previous;
}

int64_t Timer::millisecondNow() {
    return static_cast<int64_t>(clock().seconds * 1000.0);
}

float Timer::GetRealTimeSinceStartUp() {
    return static_cast<float>(clock().seconds);
}

double Timer::secondsNow() {
    return clock().seconds;
}

void Timer::advance(double seconds) {
    if (std::isfinite(seconds) && seconds > 0.0) {
        clock().seconds += seconds;
    }
}

void Timer::AddDelayFunc(float time, std::function<void()> action) {
    // A NaN delay would never come due; it runs on the next step like a delay of 0.
    const double delay = std::isnan(time) ? 0.0 : static_cast<double>(time);
    clock().delayActions.push_back({clock().seconds + delay, std::move(action)});
}

void Timer::Update() {
    std::vector<DelayAction>& list = clock().delayActions;
    const double now = clock().seconds;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->startTime < now) {
            std::function<void()> action = std::move(it->action);
            list.erase(it);
            if (action) {
                action();
            }
            return;
        }
    }
}

double Timer::secondsToNextAction() {
    const GameClock& c = clock();
    double soonest = -1.0;
    for (const DelayAction& pending : c.delayActions) {
        // Update runs an action once the clock is strictly past its time.
        const double left = std::max(0.0, pending.startTime - c.seconds);
        soonest = soonest < 0.0 ? left : std::min(soonest, left);
    }
    return soonest;
}

std::size_t Timer::pendingActionCount() {
    return clock().delayActions.size();
}

void Timer::reset() {
    clock().seconds = 0.0;
    clock().delayActions.clear();
}

void Timer::Play() {
    m_startTime = millisecondNow();
    m_running = true;
}

void Timer::Stop() {
    m_startTime = -1;
    m_running = false;
}

TimerEnum Timer::GetState() const {
    return m_running ? ERunning : EStop;
}

int64_t Timer::GetTime() const {
    return millisecondNow() - m_startTime;
}

void Timer::Adjust(int64_t value) {
    m_startTime -= value;
}

}  // namespace tovos
