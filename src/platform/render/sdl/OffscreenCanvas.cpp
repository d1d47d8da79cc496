/*
 * Draws into a plain memory surface through SDL's software renderer and lets callers read single
 * pixels back. create() builds the chain of libraries, surface, SDL renderer and SdlRenderer, each
 * needing the one before, and returns an error if a step up to the SDL renderer fails.
 */
#include "platform/render/sdl/OffscreenCanvas.h"

#include <SDL.h>

#include "platform/render/sdl/SdlLibraries.h"
#include "platform/render/sdl/SdlRendererFactory.h"

namespace tovos::platform {

// Owns the whole chain and takes it down in reverse. The libraries member is declared first, so it
// is destroyed last, after the destructor body has made its SDL calls.
struct OffscreenCanvas::State {
    State() : libraries(SDL_INIT_EVENTS) {}
    ~State() {
        renderer.reset();
        // Null when create() gave up halfway, as its early returns also end here.
        if (sdlRenderer != nullptr) {
            SDL_DestroyRenderer(sdlRenderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
    }

    SdlLibraries libraries;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

Result<std::unique_ptr<OffscreenCanvas>> OffscreenCanvas::create(ScreenSize size) {
    auto state = std::make_unique<State>();
    if (!state->libraries.ok()) {
        return Error{state->libraries.error()};
    }
    if (size.width <= 0 || size.height <= 0) {
        return Error{"an off-screen canvas needs a positive size, not " +
                     std::to_string(size.width) + " x " + std::to_string(size.height)};
    }
    state->surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (state->surface != nullptr) {
        state->sdlRenderer = SDL_CreateSoftwareRenderer(state->surface);
    }
    // Covers both failures, since without a surface the renderer was never made.
    if (state->sdlRenderer == nullptr) {
        return Error{std::string("no off-screen surface to draw on: ") + SDL_GetError()};
    }
    state->renderer = makeSdlRenderer(state->sdlRenderer);
    return std::unique_ptr<OffscreenCanvas>(new OffscreenCanvas(std::move(state)));
}

OffscreenCanvas::OffscreenCanvas(std::unique_ptr<State> state) : m_state(std::move(state)) {}
OffscreenCanvas::~OffscreenCanvas() = default;

SdlRenderer& OffscreenCanvas::renderer() {
    return *m_state->renderer;
}

ScreenSize OffscreenCanvas::size() const {
    return {m_state->surface->w, m_state->surface->h};
}

// Counts y upwards from the bottom: on a canvas 100 high, y 0 reads row 99. Outside the canvas the
// answer is fully transparent black.
Color OffscreenCanvas::pixel(int x, int y) {
    SDL_Surface* s = m_state->surface;
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) {
        return Color{0, 0, 0, 0};
    }
    // Drawing still queued in the renderer has to reach the surface before its memory is read.
    m_state->renderer->flush();
    const int row = s->h - 1 - y;
    const auto* line = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(s->pixels) + row * s->pitch);
    // For example 0xFF112233 gives red 17, green 34, blue 51 and alpha 255.
    const std::uint32_t p = line[x];
    return Color::fromBytes(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                            static_cast<int>(p & 0xFF), static_cast<int>(p >> 24));
}

}  // namespace tovos::platform
