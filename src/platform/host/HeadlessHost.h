#pragma once
// The headless host: drives an Application without a window, for tests, the simulator and bots.
// Each frame stands for a fixed frame time; its clock advances by that much before every frame,
// and fixed steps fall between frames as real time passes (50 Hz). Pointer and back-key events
// are scripted with the real time at which they happen and are delivered before the first frame
// at or after that time.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/NullAudio.h"
#include "platform/host/Clock.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/HostServices.h"
#include "platform/input/TouchGestures.h"

namespace tovos::platform {

struct HeadlessOptions {
    double frameSeconds = 1.0 / 60.0;
    ScreenSize screen{480, 800};
    std::string deviceLanguage = "English";
    PlatformKind platformKind = PlatformKind::Desktop;
};

class HeadlessHost final : public HostServices {
  public:
    // The host keeps its own manual clock and advances it by the frame time before every frame.
    explicit HeadlessHost(Application& application, HeadlessOptions options = {});
    // Time comes from the given clock alone (the host never advances it); frame time is measured.
    HeadlessHost(Application& application, HeadlessOptions options, const RealTimeClock& clock);

    // Calls onStart once; the run calls do it when it has not happened yet.
    void start();
    // One frame (while paused: the clock still advances, the application hears nothing).
    void runFrame();
    void runFrames(int count);
    // Frames covering `seconds` of frame time: ceil(seconds / frame time) of them.
    void runFor(double seconds);
    // Runs frames until done() holds after a frame, the host has finished, or maxFrames ran.
    // Returns whether done() held.
    bool runUntil(const std::function<bool()>& done, int maxFrames);

    // Starts the fixed steps afresh from now, as on a new host: the next frame is one frame time
    // long and its fixed steps fall as on the first frame. A run that must not depend on the runs
    // before it restarts here, since their frames leave part of a fixed step pending.
    void restartFixedSteps();

    void pause();
    void resume();
    // The window closed: OnQuit, and no more frames.
    void quit();
    bool finished() const { return m_loop.finished(); }

    // Scripted input; `at` is real seconds since start-up, position in pixels (bottom-left, y up).
    void queuePointer(double at, PointerAction action, int finger, PixelPoint position);
    void queueTap(double at, int finger, PixelPoint position);
    // Down at `from`, `steps` evenly spaced moves reaching `to` at `at + duration`, then up.
    void queueSwipe(double at, int finger, PixelPoint from, PixelPoint to, double duration,
                    int steps);
    void queueBackKey(double at, KeyAction action);
    std::size_t pendingInputCount() const { return m_script.size() - m_nextScripted; }

    // The host's own clock: advance it to make a stall before the next frame.
    ManualClock& clock() { return m_ownClock; }
    void setScreenSize(ScreenSize screen) { m_options.screen = screen; }
    NullAudio& nullAudio() { return m_audio; }
    std::int64_t framesRun() const { return m_loop.framesRun(); }
    std::int64_t fixedStepsRun() const { return m_loop.fixedStepsRun(); }
    bool keepAwake() const { return m_keepAwake; }
    bool quitRequested() const { return m_quitRequested; }
    int targetFrameRate() const { return m_targetFrameRate; }
    // The last window the game asked for ({0, 0} when none); the screen size does not follow it.
    ScreenSize requestedWindow() const { return m_requestedWindow; }
    bool requestedFullScreen() const { return m_requestedFullScreen; }
    // How often the game asked to stop.
    int quitRequests() const { return m_quitRequests; }

    // HostServices
    float frameTime() const override { return m_loop.frameTime(); }
    double realTimeSinceStartup() const override;
    ScreenSize screenSize() const override { return m_options.screen; }
    std::string_view deviceLanguage() const override { return m_options.deviceLanguage; }
    PlatformKind platformKind() const override { return m_options.platformKind; }
    void setKeepAwake(bool keepAwake) override { m_keepAwake = keepAwake; }
    void setTargetFrameRate(int framesPerSecond) override { m_targetFrameRate = framesPerSecond; }
    void setWindowSize(ScreenSize size, bool fullScreen) override {
        m_requestedWindow = size;
        m_requestedFullScreen = fullScreen;
    }
    void requestQuit() override {
        m_quitRequested = true;
        ++m_quitRequests;
    }
    TouchGestures& gestures() override { return m_gestures; }
    AudioDevice& audio() override { return m_audio; }

  private:
    struct ScriptedInput {
        Micros at = 0;
        bool isBackKey = false;
        PointerEvent pointer;
        KeyAction key = KeyAction::Down;
    };

    Micros now() const { return m_clock->now() - m_startedAt; }
    void queue(ScriptedInput input);
    void deliverDueInput();

    Application& m_application;
    HeadlessOptions m_options;
    ManualClock m_ownClock;
    const RealTimeClock* m_clock;
    bool m_advancesClock;
    Micros m_startedAt;
    FrameLoop m_loop;
    TouchGestures m_gestures;
    NullAudio m_audio;
    std::vector<ScriptedInput> m_script;  // sorted by time, equal times in queued order
    std::size_t m_nextScripted = 0;
    bool m_started = false;
    bool m_quitRequested = false;
    int m_quitRequests = 0;
    bool m_keepAwake = false;
    int m_targetFrameRate = 0;
    ScreenSize m_requestedWindow;
    bool m_requestedFullScreen = false;
};

}  // namespace tovos::platform
