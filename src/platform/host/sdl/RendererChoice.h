#pragma once
// Which SDL renderer draws into the desktop window. SDL_RENDER_DRIVER decides when it is set.
// Otherwise the accelerated renderer is taken, unless it would run on a software rasterizer
// (Mesa's llvmpipe, softpipe or swrast where there is no GPU): SDL's own software renderer then
// draws the same picture for a third of the CPU and far less memory. A machine without a
// graphics device goes to software at once; elsewhere the GL renderer string decides.

#include <SDL_render.h>
#include <SDL_video.h>

#include <string>
#include <string_view>

namespace tovos::platform {

// True for the GL renderer strings of software rasterizers ("llvmpipe (LLVM 15.0.6, 256 bits)").
bool isSoftwareRasterizer(std::string_view glRenderer);

struct RendererChoice {
    SDL_Renderer* renderer = nullptr;  // null: no renderer could be made (SDL_GetError says why)
    std::string note;                  // why this one, for the log; empty when nothing to say
};

// Makes the window's renderer with vsync where it has it.
RendererChoice openWindowRenderer(SDL_Window* window);

}  // namespace tovos::platform
