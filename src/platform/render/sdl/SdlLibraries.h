#pragma once
// Starts SDL subsystems, SDL2_ttf and SDL2_image for as long as the object lives (each is
// reference counted, so several may live at once).

#include <SDL.h>

#include <string>

namespace tovos::platform {

class SdlLibraries {
  public:
    explicit SdlLibraries(Uint32 subsystems);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    bool ok() const { return m_error.empty(); }
    // Why starting failed; empty when it did not.
    const std::string& error() const { return m_error; }

  private:
    Uint32 m_subsystems = 0;
    bool m_ttf = false;
    std::string m_error;
};

}  // namespace tovos::platform
