#pragma once
// The desktop host: an SDL2 window (resizable, high-DPI aware) or an off-screen surface, the
// shared frame loop on real time from the monotonic clock, vsync and a frame-rate cap, input
// from the mouse, touch and keyboard, and sound through SDL2_mixer (silent when the machine has
// no sound device). F11 switches full screen, F12 writes a screenshot into the screenshot
// folder. Minimising the window or moving focus away pauses the game until it comes back.
//
// The first frame waits only for the window and its renderer: the sound device opens (and the
// window gets its icon) once that frame is on screen; what the game asked of the sound before
// then plays when it opens (DeferredAudio).

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/sdl/SdlAudio.h"
#include "platform/core/Result.h"
#include "platform/host/Application.h"
#include "platform/host/Clock.h"
#include "platform/host/HostServices.h"
#include "platform/render/sdl/SdlRenderer.h"

namespace tovos::platform {

// Draws each frame the application has run; the renderer has been cleared for it.
class FramePainter {
  public:
    virtual ~FramePainter() = default;
    virtual void paint(SdlRenderer& renderer) = 0;
};

struct SdlHostOptions {
    std::string title = "Tovos";
    // The window's icon (any image SDL2_image reads, SVG included); empty or unreadable: none.
    std::filesystem::path icon;
    ScreenSize window{480, 800};  // window size; pixels may be more on a high-DPI screen
    bool fullScreen = false;
    // No window and no display: frames are drawn by the software renderer into a surface.
    bool offscreen = false;
    // Empty: taken from the environment (LC_ALL, LC_MESSAGES, LANG).
    std::string deviceLanguage;
    PlatformKind platformKind = PlatformKind::Desktop;
    // Stop after this many frames; 0 runs until the window closes or the game quits.
    int maxFrames = 0;
    // When set, the last frame is written there as a PNG before the host stops, however it
    // stops.
    std::filesystem::path screenshotOnExit;
    // Where F12 screenshots go (created when needed).
    std::filesystem::path screenshotFolder;
    bool sound = true;
    SdlAudioOptions audio;
    int frameRateCap = 60;
    // The monotonic clock's reading when the process started, for the start-up log line; 0:
    // measured from the host's creation.
    Micros processStart = 0;
};

class SdlHost final : public HostServices {
  public:
    // Opens the window (or surface) and its renderer; an error says what failed.
    static Result<std::unique_ptr<SdlHost>> create(Application& application, FramePainter& painter,
                                                   SdlHostOptions options);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Starts the application and runs frames until the window closes, the game asks to quit
    // or maxFrames have run; then OnQuit. Returns 0, or 1 when the exit screenshot failed.
    int run();

    SdlRenderer& renderer();
    std::int64_t framesRun() const;

    // HostServices
    float frameTime() const override;
    double realTimeSinceStartup() const override;
    ScreenSize screenSize() const override;
    std::string_view deviceLanguage() const override;
    PlatformKind platformKind() const override;
    void setKeepAwake(bool keepAwake) override;
    void setTargetFrameRate(int framesPerSecond) override;
    void setWindowSize(ScreenSize size, bool fullScreen) override;
    void requestQuit() override;
    TouchGestures& gestures() override;
    AudioDevice& audio() override;

    struct State;

  private:
    explicit SdlHost(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

// The device language from a POSIX environment: the first set of LC_ALL, LC_MESSAGES and
// LANG, by name ("English", "Chinese (Simplified)", "Unknown").
std::string deviceLanguageFromEnvironment();

// A screenshot file name for the moment given: "tovos-YYYYMMDD-HHMMSS.png" (UTC).
std::string screenshotFileName(std::int64_t unixSeconds);

}  // namespace tovos::platform
