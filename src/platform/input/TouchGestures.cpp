/*
 * Keeps one Touch record per finger index and turns the host's pointer events into gestures for
 * the registered handlers. handlePointer brings the record up to date before it notifies, so a
 * handler that queries the service sees the new state. A lift, a repeated down and cancelAll all
 * finish in endTouch, which also decides on the tap. Handlers may cause the table to grow, so a
 * Touch reference is not used again after a notification.
 */
#include "platform/input/TouchGestures.h"

#include <cmath>

namespace tovos::platform {
namespace {

// Fingers beyond this index are ignored: no device reports more, and it bounds the table.
constexpr int kMaxFingers = 32;

float distance(PixelPoint a, PixelPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// The returned id carries the kind because each kind has its own handler list, and removal must
// find that list again.
GestureHandlerId TouchGestures::addHandler(GestureKind kind, GestureHandler handler) {
    return GestureHandlerId{kind, listFor(kind).add(std::move(handler))};
}

void TouchGestures::removeHandler(GestureHandlerId id) {
    listFor(id.kind).remove(id.id);
}

HandlerId TouchGestures::addBackKeyHandler(BackKeyHandler handler) {
    return m_backKeyHandlers.add(std::move(handler));
}

void TouchGestures::removeBackKeyHandler(HandlerId id) {
    m_backKeyHandlers.remove(id);
}

void TouchGestures::handlePointer(const PointerEvent& event) {
    switch (event.action) {
        case PointerAction::Down: {
            Touch* touch = touchFor(event.finger, true);
            if (touch == nullptr) {
                return;
            }
            // The earlier touch ends at its last known position, since the new down says nothing
            // about where the finger was lifted.
            if (touch->down) {
                endTouch(event.finger, *touch, touch->last, event.time, false);
                touch = touchFor(event.finger, true);  // a handler may have grown the table
            }
            *touch = Touch{true, false, event.position, event.position, event.time};
            emit(GestureKind::TouchStart, event.finger, *touch, event.position, event.time);
            return;
        }
        case PointerAction::Move: {
            Touch* touch = touchFor(event.finger, false);
            if (touch == nullptr || !touch->down || touch->last == event.position) {
                return;
            }
            touch->last = event.position;
            // The mark stays set until the next down. With a start at (100, 100), a move to (130,
            // 100) is 30 pixels away and rules out the tap, even if the finger is lifted at (105,
            // 100).
            if (distance(event.position, touch->start) > kTapMaxPixels) {
                touch->strayed = true;
            }
            emit(GestureKind::Swipe, event.finger, *touch, event.position, event.time);
            return;
        }
        case PointerAction::Up: {
            Touch* touch = touchFor(event.finger, false);
            if (touch == nullptr || !touch->down) {
                return;
            }
            endTouch(event.finger, *touch, event.position, event.time, true);
            return;
        }
    }
}

void TouchGestures::handleBackKey(KeyAction action) {
    // The flag is set before the handlers run, so polling from a handler agrees with the call.
    // Both flags can be true in one frame when the key is pressed and released between two
    // endFrame() calls.
    if (action == KeyAction::Down) {
        m_backDownThisFrame = true;
    } else {
        m_backUpThisFrame = true;
    }
    m_backKeyHandlers.notify(action);
}

void TouchGestures::cancelAll(double time) {
    // Index and size are looked up afresh on each turn because the handlers run by endTouch may
    // grow the vector, which would invalidate iterators.
    for (std::size_t finger = 0; finger < m_touches.size(); ++finger) {
        if (m_touches[finger].down) {
            endTouch(static_cast<int>(finger), m_touches[finger], m_touches[finger].last, time,
                     false);
        }
    }
}

void TouchGestures::endFrame() {
    m_backDownThisFrame = false;
    m_backUpThisFrame = false;
}

bool TouchGestures::isTouching(int finger) const {
    return finger >= 0 && static_cast<std::size_t>(finger) < m_touches.size() &&
           m_touches[static_cast<std::size_t>(finger)].down;
}

std::size_t TouchGestures::activeTouchCount() const {
    std::size_t count = 0;
    for (const Touch& touch : m_touches) {
        count += touch.down ? 1 : 0;
    }
    return count;
}

TouchGestures::Touch* TouchGestures::touchFor(int finger, bool create) {
    if (finger < 0 || finger >= kMaxFingers) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(finger);
    if (index >= m_touches.size()) {
        if (!create) {
            return nullptr;
        }
        // Growing can move the entries, so pointers from earlier calls become invalid. Finger 3 on
        // an empty table creates four records, of which 0 to 2 start as not down.
        m_touches.resize(index + 1);
    }
    return &m_touches[index];
}

void TouchGestures::endTouch(int finger, Touch& touch, PixelPoint position, double time,
                             bool allowTap) {
    // Marked up before anyone hears of it, so a handler that asks sees the finger lifted.
    touch.down = false;
    // The copy keeps the touch's data for the Tap notification, as a TouchEnd handler may grow the
    // table or start a new touch in this record.
    const Touch ended = touch;
    // The lift position is measured too, because it may differ from the last move. Both limits are
    // inclusive: a lift 12 pixels away after 0.25 s is a tap, one after 0.35 s is not.
    const bool tap = allowTap && !ended.strayed &&
                     distance(position, ended.start) <= kTapMaxPixels &&
                     time - ended.startTime <= kTapMaxSeconds;
    emit(GestureKind::TouchEnd, finger, ended, position, time);
    if (tap) {
        emit(GestureKind::Tap, finger, ended, position, time);
    }
}

void TouchGestures::emit(GestureKind kind, int finger, const Touch& touch, PixelPoint position,
                         double time) {
    const Gesture gesture{kind, finger, position, touch.start, touch.startTime, time};
    listFor(kind).notify(gesture);
}

HandlerList<const Gesture&>& TouchGestures::listFor(GestureKind kind) {
    // The enum value is the index into m_handlers, so a new GestureKind needs a larger array.
    return m_handlers[static_cast<std::size_t>(kind)];
}

}  // namespace tovos::platform
