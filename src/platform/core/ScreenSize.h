#pragma once
// The size of a screen, window or drawing surface in pixels.

namespace tovos::platform {

struct ScreenSize {
    int width = 0;  // pixels
    int height = 0;

    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

}  // namespace tovos::platform
