#include "platform/host/sdl/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace tovos::platform {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The GL renderer string of the OpenGL context the renderer made current; empty for other
// renderers.
std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string_view(info.name).find("opengl") == std::string_view::npos ||
        SDL_GL_GetCurrentContext() == nullptr) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// Whether the machine has a device OpenGL could run on. Without one Mesa rasterizes in software,
// and asking is not free: loading OpenGL and LLVM costs a hundred milliseconds and some 75 MB
// that stay resident after the renderer is dropped.
bool machineHasGpu() {
#ifdef __linux__
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidiactl", ec)) {
        return true;
    }
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) {
            return true;
        }
    }
    return false;
#else
    return true;
#endif
}

SDL_Renderer* openSoftware(SDL_Window* window) {
    // Frames go straight to the window's framebuffer; left to itself SDL would copy them
    // through OpenGL, which is the software rasterizer again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool isSoftwareRasterizer(std::string_view glRenderer) {
    const std::string name = lowerCase(glRenderer);
    for (const std::string_view rasterizer : {"llvmpipe", "softpipe", "swrast"}) {
        if (name.find(rasterizer) != std::string::npos) {
            return true;
        }
    }
    return false;
}

RendererChoice openWindowRenderer(SDL_Window* window) {
    const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
    if (driver != nullptr && driver[0] != '\0') {
        if (std::string_view(driver) == "software") {
            return {openSoftware(window), "SDL_RENDER_DRIVER asks for the software renderer"};
        }
        // SDL itself takes the named driver first.
        return {SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC), {}};
    }
    if (!machineHasGpu()) {
        return {openSoftware(window),
                "no graphics device (/dev/dri), so OpenGL would rasterize in software; drawing "
                "with SDL's software renderer (SDL_RENDER_DRIVER chooses another)"};
    }
    SDL_Renderer* accelerated =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (accelerated == nullptr) {
        const std::string why = SDL_GetError();
        return {openSoftware(window), "no hardware renderer (" + why + "); drawing in software"};
    }
    const std::string glRenderer = glRendererOf(accelerated);
    if (!isSoftwareRasterizer(glRenderer)) {
        return {accelerated, {}};
    }
    SDL_DestroyRenderer(accelerated);
    return {openSoftware(window), "OpenGL here is " + glRenderer +
                                      ", a software rasterizer; drawing with SDL's software "
                                      "renderer instead (SDL_RENDER_DRIVER chooses another)"};
}

}  // namespace tovos::platform
