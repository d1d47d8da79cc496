#pragma once
// Raw input as a host delivers it: pointer down / move / up per finger, and the back key.

namespace tovos::platform {

// A screen position in pixels, origin at the bottom-left corner, y growing upward.
struct PixelPoint {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Converts a window position whose origin is the top-left corner (y downward) into a PixelPoint.
inline PixelPoint pixelFromTopLeft(float x, float y, int screenHeight) {
    return PixelPoint{x, static_cast<float>(screenHeight) - y};
}

enum class PointerAction { Down, Move, Up };

struct PointerEvent {
    PointerAction action = PointerAction::Down;
    int finger = 0;  // 0 is the first finger, and the mouse
    PixelPoint position;
    double time = 0.0;  // real seconds since start-up
};

enum class KeyAction { Down, Up };

}  // namespace tovos::platform
