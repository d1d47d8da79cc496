#include "platform/render/sdl/SdlLibraries.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

namespace tovos::platform {

SdlLibraries::SdlLibraries(Uint32 subsystems) {
    if (SDL_InitSubSystem(subsystems) != 0) {
        m_error = std::string("SDL does not start: ") + SDL_GetError();
        return;
    }
    m_subsystems = subsystems;
    if (TTF_Init() != 0) {
        m_error = std::string("SDL2_ttf does not start: ") + TTF_GetError();
        return;
    }
    m_ttf = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        m_error = std::string("SDL2_image has no PNG support: ") + IMG_GetError();
        return;
    }
}

SdlLibraries::~SdlLibraries() {
    // IMG_Quit is not reference counted: other users of SDL2_image may still be alive, and
    // leaving it loaded costs nothing.
    if (m_ttf) {
        TTF_Quit();
    }
    if (m_subsystems != 0) {
        SDL_QuitSubSystem(m_subsystems);
    }
}

}  // namespace tovos::platform
