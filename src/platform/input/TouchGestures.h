#pragma once
// The touch-gesture service: turns raw pointer events into touch start, swipe, touch end and tap,
// for any number of fingers, and reports the back key.
//
// Per finger:
//   down            -> TouchStart
//   move (changed)  -> Swipe, once for every move that changes the position
//   up              -> TouchEnd, then Tap when the touch qualifies as a tap (below)
// A tap is a touch that ends within kTapMaxSeconds of its down and whose finger never strayed more
// than kTapMaxPixels from where it went down (a finger that wanders off and comes back is a swipe).

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/HandlerList.h"
#include "platform/input/PointerEvent.h"

namespace tovos::platform {

enum class GestureKind { TouchStart, Swipe, TouchEnd, Tap };

struct Gesture {
    GestureKind kind = GestureKind::TouchStart;
    int finger = 0;
    PixelPoint position;       // now, pixels, origin bottom-left, y up
    PixelPoint startPosition;  // where the finger went down
    double startTime = 0.0;    // real seconds since start-up of the down
    double time = 0.0;         // real seconds since start-up of this event
};

using GestureHandler = std::function<void(const Gesture&)>;
using BackKeyHandler = std::function<void(KeyAction)>;

// Names a registered gesture handler so it can be removed again.
struct GestureHandlerId {
    GestureKind kind = GestureKind::TouchStart;
    HandlerId id = 0;
};

class TouchGestures {
  public:
    static constexpr double kTapMaxSeconds = 0.3;
    static constexpr float kTapMaxPixels = 20.0f;

    // Handlers may be added and removed from inside a handler: a removed one is not called again,
    // an added one hears from the next event on.
    GestureHandlerId addHandler(GestureKind kind, GestureHandler handler);
    void removeHandler(GestureHandlerId id);
    HandlerId addBackKeyHandler(BackKeyHandler handler);
    void removeBackKeyHandler(HandlerId id);

    // Feeds one raw event. A move or up of a finger that is not down is ignored; a second down of a
    // finger that is down ends its earlier touch first (TouchEnd, no tap). Negative fingers are
    // ignored.
    void handlePointer(const PointerEvent& event);
    void handleBackKey(KeyAction action);

    // Ends every touch in progress with a TouchEnd and no tap (the app lost focus).
    void cancelAll(double time);

    // Back-key transitions seen since the last endFrame(); the host calls endFrame() after each
    // frame.
    bool backKeyWentDown() const { return m_backDownThisFrame; }
    bool backKeyWentUp() const { return m_backUpThisFrame; }
    void endFrame();

    bool isTouching(int finger) const;
    std::size_t activeTouchCount() const;

  private:
    struct Touch {
        bool down = false;
        bool strayed = false;  // went farther than kTapMaxPixels from the start at some point
        PixelPoint start;
        PixelPoint last;
        double startTime = 0.0;
    };

    Touch* touchFor(int finger, bool create);
    void endTouch(int finger, Touch& touch, PixelPoint position, double time, bool allowTap);
    void emit(GestureKind kind, int finger, const Touch& touch, PixelPoint position, double time);
    HandlerList<const Gesture&>& listFor(GestureKind kind);

    std::array<HandlerList<const Gesture&>, 4> m_handlers;
    HandlerList<KeyAction> m_backKeyHandlers;
    std::vector<Touch> m_touches;  // indexed by finger
    bool m_backDownThisFrame = false;
    bool m_backUpThisFrame = false;
};

}  // namespace tovos::platform
