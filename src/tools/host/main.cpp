// tovos-headless: runs the headless host with a small stand-in application and reports what the
// frame loop delivered. The game itself and its window come with later milestones.
#include <cstdio>

#include "platform/host/HeadlessHost.h"

namespace {

using namespace tovos::platform;

// Counts what the host delivers and taps itself once, to show input flowing through.
class FrameCounter final : public Application {
  public:
    void onStart(HostServices& host) override {
        m_host = &host;
        host.gestures().addHandler(GestureKind::Tap, [this](const Gesture&) { ++taps; });
    }
    void OnFrame() override {
        ++frames;
        gameSeconds += m_host->frameTime();
    }
    void OnFixedStep() override { ++fixedSteps; }

    int frames = 0;
    int fixedSteps = 0;
    int taps = 0;
    double gameSeconds = 0.0;

  private:
    HostServices* m_host = nullptr;
};

}  // namespace

int main() {
    constexpr int kFrames = 300;
    FrameCounter app;
    HeadlessHost host(app);
    host.queueTap(1.0, 0, {240, 400});
    host.runFrames(kFrames);
    host.quit();

    std::printf(
        "Tovos headless host: %d frames (%.2f s at 60 frames per second), %d fixed steps "
        "at 50 Hz, %d scripted tap delivered.\n",
        app.frames, app.gameSeconds, app.fixedSteps, app.taps);
    std::printf(
        "Only the frame loop runs here: the board, the screens and the desktop window "
        "come with later milestones, so nothing is drawn yet.\n");
    return app.frames == kFrames ? 0 : 1;
}
