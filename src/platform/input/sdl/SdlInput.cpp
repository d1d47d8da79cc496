/*
 * Translates SDL events into calls on TouchGestures, using the current window metrics for the
 * positions. Mouse input goes straight to finger 0, while touch input first passes through
 * fingerIndex, which maps SDL's finger ids to small indices that stay the same while a finger is
 * down. Those indices live in m_fingers between calls to feed.
 */
#include "platform/input/sdl/SdlInput.h"

#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

namespace tovos::platform {

namespace {

// No finger may have this id, as fingerIndex would take a free slot for a match.
constexpr SDL_FingerID kFree = -1;

// SDL gives mouse positions in window coordinates, so they are scaled to drawable pixels before y
// is flipped. In an 800 x 600 window with 1600 x 1200 pixels, (100, 50) scales to (200, 100) and
// becomes (200, 1100). The window sizes are divisors and must not be zero.
PixelPoint mousePixel(int x, int y, const InputMetrics& metrics) {
    const float sx =
        static_cast<float>(metrics.pixelWidth) / static_cast<float>(metrics.windowWidth);
    const float sy =
        static_cast<float>(metrics.pixelHeight) / static_cast<float>(metrics.windowHeight);
    return pixelFromTopLeft(static_cast<float>(x) * sx, static_cast<float>(y) * sy,
                            metrics.pixelHeight);
}

// SDL gives touch positions as fractions of the window, so the window size is not needed. On 1600
// x 1200 pixels, (0.25, 0.25) becomes (400, 900).
PixelPoint touchPixel(float x, float y, const InputMetrics& metrics) {
    return pixelFromTopLeft(x * static_cast<float>(metrics.pixelWidth),
                            y * static_cast<float>(metrics.pixelHeight), metrics.pixelHeight);
}

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}

}  // namespace

// Known ids are searched first, so a finger keeps its index. Slots are freed in place, not erased,
// because erasing would shift the other fingers: if A has 0 and B has 1 and A lifts, the next
// finger gets 0 and B stays 1. Without a claim an unknown id gives -1.
int SdlInput::fingerIndex(SDL_FingerID id, bool claim) {
    for (std::size_t i = 0; i < m_fingers.size(); ++i) {
        if (m_fingers[i] == id) {
            return static_cast<int>(i);
        }
    }
    if (!claim) {
        return -1;
    }
    for (std::size_t i = 0; i < m_fingers.size(); ++i) {
        if (m_fingers[i] == kFree) {
            m_fingers[i] = id;
            return static_cast<int>(i);
        }
    }
    m_fingers.push_back(id);
    return static_cast<int>(m_fingers.size() - 1);
}

bool SdlInput::feed(const SDL_Event& event, const InputMetrics& metrics, double time,
                    TouchGestures& gestures) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also send mouse events; their touches arrive as fingers already.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            const PointerAction action =
                event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up;
            gestures.handlePointer(
                {action, 0, mousePixel(event.button.x, event.button.y, metrics), time});
            return true;
        }
        case SDL_MOUSEMOTION:
            // Motion without the left button held belongs to no touch and is left to the caller.
            if (event.motion.which == SDL_TOUCH_MOUSEID ||
                (event.motion.state & SDL_BUTTON_LMASK) == 0) {
                return false;
            }
            gestures.handlePointer({PointerAction::Move, 0,
                                    mousePixel(event.motion.x, event.motion.y, metrics), time});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = event.type == SDL_FINGERDOWN;
            const int finger = fingerIndex(event.tfinger.fingerId, down);
            if (finger < 0) {
                return false;  // a finger that went down before we listened
            }
            const PointerAction action = down                         ? PointerAction::Down
                                         : event.type == SDL_FINGERUP ? PointerAction::Up
                                                                      : PointerAction::Move;
            // The slot is freed before the gesture handlers run: if one of them led to
            // releaseAll(), the index would no longer be valid for m_fingers afterwards. The local
            // copy of the index still names the finger in the event.
            if (action == PointerAction::Up) {
                m_fingers[static_cast<std::size_t>(finger)] = kFree;
            }
            gestures.handlePointer(
                {action, finger, touchPixel(event.tfinger.x, event.tfinger.y, metrics), time});
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats the key-down event while a key is held; dropping the repeats gives one
            // Down per press.
            if (!isBackKey(event.key.keysym.sym) || event.key.repeat != 0) {
                return false;
            }
            gestures.handleBackKey(event.type == SDL_KEYDOWN ? KeyAction::Down : KeyAction::Up);
            return true;
        default:
            return false;
    }
}

}  // namespace tovos::platform
