#pragma once
// A renderer that needs no window and no display: the software renderer drawing into a
// surface in memory. For screenshot tests in CI and for benchmarks.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/core/Result.h"
#include "platform/render/sdl/SdlRenderer.h"

namespace tovos::platform {

class OffscreenCanvas {
  public:
    // An error says what would not start (SDL, SDL2_ttf, SDL2_image or the surface).
    static Result<std::unique_ptr<OffscreenCanvas>> create(ScreenSize size);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    SdlRenderer& renderer();
    ScreenSize size() const;

    // The pixel at (x, y) of what has been drawn, origin at the bottom-left, y up; transparent
    // black outside the canvas.
    Color pixel(int x, int y);

    struct State;

  private:
    explicit OffscreenCanvas(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

}  // namespace tovos::platform
