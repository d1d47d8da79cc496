#pragma once
// The time line of one tween: where it is between its start (factor 0) and its end (factor 1),
// which way it is heading, its delay, easing curve and finished handlers. It carries no value;
// Tween<T> adds the start and end values.

#include <functional>
#include <vector>

#include "platform/tween/Curve.h"

namespace tovos::platform {

enum class TweenStyle {
    Once,      // stops at the end it is heading for and reports finished
    Loop,      // starts over from the other end, never finishes
    PingPong,  // turns round at each end, never finishes
};

struct TweenSettings {
    float duration = 1.0f;  // seconds from start to end; 0 or less jumps to the end at once
    float delay = 0.0f;     // seconds waited before the first move after creation or restart()
    Curve curve{};          // easing of the factor; linear by default
    TweenStyle style = TweenStyle::Once;
};

using TweenFinished = std::function<void()>;

// What one advance did: nothing (stopped or still in its delay), moved, or arrived at the end
// it was heading for (a Once tween, which stops there).
enum class TweenStep { Unchanged, Moved, Arrived };

class TweenTimer {
  public:
    explicit TweenTimer(TweenSettings settings = {});

    // Heads toward the end (forward) or the start (reverse) from the current point, so reversing
    // mid-way has no jump. The tween is running at once: its value is the one to show this frame.
    void playForward() { play(true); }
    void playReverse() { play(false); }
    void play(bool forward);
    // Back to the start (factor 0) heading forward, not running; the delay is waited again on
    // the next play. So "restart, then play forward" always runs the whole way, whichever way
    // the tween last went.
    void restart();
    // Halts where it is; no finished notice.
    void stop() { m_running = false; }

    // Advances a running tween by dt seconds. Returns true when its value changed (the caller
    // applies it). A Once tween that arrives stops and then runs its finished handlers.
    bool step(float dt) {
        const TweenStep result = advance(dt);
        if (result == TweenStep::Arrived) {
            runFinished();
        }
        return result != TweenStep::Unchanged;
    }
    // step() in two halves, for owners that show the arrived value before the handlers run.
    TweenStep advance(float dt);
    void runFinished();

    bool isRunning() const { return m_running; }
    // Running but still waiting out its delay: its value is not shown yet.
    bool isWaiting() const { return m_running && m_delayLeft > 0.0f; }
    bool isForward() const { return m_forward; }
    // Linear position in time, 0 at the start and 1 at the end.
    float factor() const { return m_factor; }
    // The factor through the easing curve (may leave 0..1 when the curve overshoots).
    float easedFactor() const { return m_settings.curve.evaluate(m_factor); }
    // Jumps to a point in time (clamped to 0..1) without running or notices.
    void setFactor(float factor);

    float duration() const { return m_settings.duration; }
    void setDuration(float seconds) { m_settings.duration = seconds; }
    float delay() const { return m_settings.delay; }
    void setDelay(float seconds) { m_settings.delay = seconds; }
    const Curve& curve() const { return m_settings.curve; }
    void setCurve(Curve curve) { m_settings.curve = std::move(curve); }
    TweenStyle style() const { return m_settings.style; }
    void setStyle(TweenStyle style) { m_settings.style = style; }

    // Finished handlers run, in the order added, each time a Once tween arrives at its end.
    // setOnFinished replaces every handler (an empty one clears them); a one-shot handler is
    // dropped after its first run. Handlers may play, restart or re-register on this tween.
    void setOnFinished(TweenFinished handler);
    void addOnFinished(TweenFinished handler, bool oneShot = false);
    void clearOnFinished();

  private:
    struct Handler {
        TweenFinished run;
        bool oneShot = false;
    };

    TweenSettings m_settings;
    float m_factor = 0.0f;
    float m_delayLeft = 0.0f;
    bool m_forward = true;
    bool m_running = false;
    bool m_started = false;  // the delay of this run has been armed
    std::vector<Handler> m_handlers;
    bool m_handlersReplaced = false;  // set when the list is replaced while handlers run
    bool m_finishing = false;
};

}  // namespace tovos::platform
