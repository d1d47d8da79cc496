#pragma once
// What a host drives: the game side of the frame loop. Every call comes on the host's one thread.
//
// Order within one delivered frame: due input events (gesture handlers), then every fixed step
// that real time has made due, then OnFrame, then OnRepaint, then onFrameEnd.

#include <limits>
#include <optional>
#include <string_view>

#include "platform/scene/Math.h"

namespace tovos::platform {

class HostServices;

// What a host reads after each frame to pace the next: a still screen costs neither drawing nor
// frames.
struct FramePacing {
    static constexpr double kNoFrameDue = std::numeric_limits<double>::infinity();

    // The frame shows something other than the frame before it. When false the host may leave
    // the last picture on screen (it still redraws when the window itself needs it).
    bool pictureChanged = true;
    // Where it changed (screen pixels, y up), when that is known: a host whose
    // renderer keeps its last picture may redraw only there. Empty: the whole screen.
    std::optional<Rect> changedArea;
    // Real seconds until the game needs another frame if no input comes: 0 for the next frame
    // at the frame rate, kNoFrameDue for none until input.
    double nextFrameIn = 0.0;
};

class Application {
  public:
    virtual ~Application() = default;

    // Once, before the first frame. The services outlive the application's use of them.
    virtual void onStart(HostServices& host) = 0;
    // Once per delivered frame; the host's frame time is this frame's.
    virtual void OnFrame() = 0;
    // At 50 Hz of real time, before the frame that made the step due.
    virtual void OnFixedStep() {}
    // Once per frame after OnFrame: the immediate-mode repaint.
    virtual void OnRepaint() {}
    // Last call of every frame: deferred clean-up (destroyed objects) belongs here.
    virtual void onFrameEnd() {}
    // The app went to the background (paused true) or came back (false). No frames while paused.
    virtual void OnPause(bool paused) { (void)paused; }
    // Once, when the host stops (its window closed, or the game asked to quit). No call follows.
    virtual void OnQuit() {}
    // Read after each frame. The default draws every frame at the frame rate.
    virtual FramePacing framePacing() const { return {}; }

    // Typed text (UTF-8) and the editing keys of a text field, on hosts with a keyboard.
    enum class EditKey { Backspace, Enter };
    virtual void onTextTyped(std::string_view text) { (void)text; }
    virtual void onEditKey(EditKey key) { (void)key; }
};

}  // namespace tovos::platform
