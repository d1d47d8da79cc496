#pragma once
// What the game reads from, and asks of, the host it runs in.

#include <string_view>

#include "platform/core/ScreenSize.h"

namespace tovos::platform {

class AudioDevice;
class TouchGestures;

enum class PlatformKind {
    Desktop,     // the desktop build (window 480 x 800, not full screen)
    DesktopDev,  // the desktop build started in development mode (development saves, editor)
    Android,
    iOS,
};

inline bool isPhone(PlatformKind kind) {
    return kind == PlatformKind::Android || kind == PlatformKind::iOS;
}
inline bool isDevelopmentMode(PlatformKind kind) {
    return kind == PlatformKind::DesktopDev;
}

class HostServices {
  public:
    virtual ~HostServices() = default;

    // Seconds of real time the current frame stands for, at most FrameLoop::kMaxFrameSeconds.
    virtual float frameTime() const = 0;
    // Real seconds since the host started, pauses included.
    virtual double realTimeSinceStartup() const = 0;
    virtual ScreenSize screenSize() const = 0;
    // The device's language by name, e.g. "English", "Chinese (Simplified)".
    virtual std::string_view deviceLanguage() const = 0;
    virtual PlatformKind platformKind() const = 0;

    // Keep the screen from dimming; ask for a frame rate. Hosts without a display ignore both.
    virtual void setKeepAwake(bool keepAwake) = 0;
    virtual void setTargetFrameRate(int framesPerSecond) = 0;
    // Asks a desktop host for a window of that size; phones and the headless host keep their
    // screen (the headless host records the request).
    virtual void setWindowSize(ScreenSize size, bool fullScreen) = 0;
    // Asks the host to stop after the current frame; the application then gets OnQuit.
    virtual void requestQuit() = 0;

    virtual TouchGestures& gestures() = 0;
    virtual AudioDevice& audio() = 0;
};

}  // namespace tovos::platform
