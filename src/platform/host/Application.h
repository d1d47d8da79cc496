#pragma once
// What a host drives: the game side of the frame loop. Every call comes on the host's one thread.
//
// Order within one delivered frame: due input events (gesture handlers), then every fixed step
// that real time has made due, then OnFrame, then OnRepaint, then OnFrameEnd.

namespace tovos::platform {

class HostServices;

class Application {
  public:
    virtual ~Application() = default;

    // Once, before the first frame. The services outlive the application's use of them.
    virtual void OnStart(HostServices& host) = 0;
    // Once per delivered frame; the host's frame time is this frame's.
    virtual void OnFrame() = 0;
    // At 50 Hz of real time, before the frame that made the step due.
    virtual void OnFixedStep() {}
    // Once per frame after OnFrame: the immediate-mode repaint.
    virtual void OnRepaint() {}
    // Last call of every frame: deferred clean-up (destroyed objects) belongs here.
    virtual void OnFrameEnd() {}
    // The app went to the background (paused true) or came back (false). No frames while paused.
    virtual void OnPause(bool paused) { (void)paused; }
    // Once, when the host stops (its window closed, or the game asked to quit). No call follows.
    virtual void OnQuit() {}
};

}  // namespace tovos::platform
