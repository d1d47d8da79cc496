#pragma once
// Turns SDL's mouse, touch and key events into the platform's pointer events and back key.
// The mouse is finger 0; each touch finger takes the lowest free finger index while it is down.
// Positions become pixels with the origin at the bottom-left, y up.

#include <SDL_events.h>

#include <vector>

#include "platform/input/TouchGestures.h"

namespace tovos::platform {

// The window's size in SDL's window coordinates and in drawable pixels (they differ on high-DPI
// screens).
struct InputMetrics {
    int windowWidth = 1;
    int windowHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;
};

class SdlInput {
  public:
    // Hands the event to the gestures when it is pointer or back-key input (`time` is real
    // seconds since start-up) and returns true; any other event is left alone (false).
    bool feed(const SDL_Event& event, const InputMetrics& metrics, double time,
              TouchGestures& gestures);

    // Forgets the touch fingers that are down (after the gestures were cancelled).
    void releaseAll() { m_fingers.clear(); }

  private:
    int fingerIndex(SDL_FingerID id, bool claim);

    std::vector<SDL_FingerID> m_fingers;  // by finger index; kFree where no finger is down
};

}  // namespace tovos::platform
