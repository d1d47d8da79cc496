#pragma once
// For the SDL backends only: a renderer on an SDL_Renderer the caller keeps alive longer.

#include <SDL_render.h>

#include <memory>

#include "platform/render/sdl/SdlRenderer.h"

namespace tovos::platform {

std::unique_ptr<SdlRenderer> makeSdlRenderer(SDL_Renderer* renderer);

}  // namespace tovos::platform
