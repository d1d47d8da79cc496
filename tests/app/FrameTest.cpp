// The application frame on its own: the per-frame drive, the state switch timing, the back key
// and the screen metrics, with probe states that record what happens in which frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BrellApplication.h"
#include "platform/assets/JsonAssets.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/scene/Search.h"
#include "platform/settings/MemorySettings.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIRoot.h"
#include "progress/WallClock.h"
#include "runtime/Timer.h"

namespace tovos::test {
namespace {

// Shared between a test, the app and its states. The fixture raises `frame` before it drives the
// app, so the numbers in `events` start at 1. A request field of -1 asks for nothing; state 0 is a
// real request.
struct Probe {
    int frame = 0;
    std::vector<std::string> events;  // "<frame> <what>"
    int requestOnFrame = -1;          // a state the current state requests in its OnFrame
    int requestOnRepaint = -1;
    int backKeys = 0;
    int levelsLoaded = 0;

    void log(const std::string& what) { events.push_back(std::to_string(frame) + " " + what); }
};

// A state whose id shows in the log, so that an overlap of the old and new state can be read from
// the order of events.
class ProbeState final : public State {
  public:
    ProbeState(int id, Probe& probe, BrellApplication& app)
        : m_id(id), m_probe(probe), m_app(app) {}
    void DoInitState() override { m_probe.log("init " + std::to_string(m_id)); }
    void DoDeInitState() override { m_probe.log("deinit " + std::to_string(m_id)); }
    void OnFrame() override {
        if (m_probe.requestOnFrame >= 0) {
            // The exchange clears the request before it is passed on. Left in place, it would be
            // made again by the new state in every later frame.
            m_app.ChangeState(std::exchange(m_probe.requestOnFrame, -1));
        }
    }
    void OnBackKey() override { ++m_probe.backKeys; }
    void OnLoadLevel() override { ++m_probe.levelsLoaded; }

  private:
    int m_id;
    Probe& m_probe;
    BrellApplication& m_app;
};

class ProbeApp final : public BrellApplication {
  public:
    ProbeApp(AppPlatform& platform, Probe& probe) : BrellApplication(platform), m_probe(probe) {}

  protected:
    // Only asks for state 0; the state itself is created by the first frame's switch step.
    void DoInit() override { ChangeState(0); }
    std::unique_ptr<State> CreateState(int32_t state) override {
        return std::make_unique<ProbeState>(state, m_probe, *this);
    }
    void DoOnRepaint() override {
        if (m_probe.requestOnRepaint >= 0) {
            ChangeState(std::exchange(m_probe.requestOnRepaint, -1));
        }
    }

  private:
    Probe& m_probe;
};

// Acts both as the test and as the application the headless host drives: the host calls `onStart`,
// `OnFrame` and `OnRepaint`, and these pass the calls on to the ProbeApp.
class FrameFixture : public ::testing::Test, public platform::Application {
  protected:
    FrameFixture() {
        // The timer is static, so its clock and waiting actions would otherwise carry over from
        // one test to the next.
        Timer::reset();
        const platform::ObjectHandle root = scene.create("UI Root");
        scene.get(root)->addComponent<platform::UIRoot>();
        const platform::ObjectHandle camera = scene.create("Camera", root);
        scene.get(camera)->addComponent<platform::UICamera>();
        // The anchors sit below the camera and exist before `Init` runs, as does the rest of the
        // scene.
        for (const char* name :
             {"CenterAnchor", "TopLeftAnchor", "TopAnchor", "TopRightAnchor", "LeftAnchor",
              "RightAnchor", "BottomLeftAnchor", "BottomAnchor", "BottomRightAnchor"}) {
            scene.create(name, camera);
        }
    }
    ~FrameFixture() override {
        // The host goes first, so nothing drives the app any more. The app must be reset by hand
        // here: `m_platform` is declared after `app` and would be destroyed before it, though the
        // app was built on it.
        m_host.reset();
        app.reset();
        Timer::reset();
    }

    void start(platform::ScreenSize screen = {480, 800}) {
        m_host = std::make_unique<platform::HeadlessHost>(
            *this, platform::HeadlessOptions{.screen = screen});
        m_host->start();
    }

    void onStart(platform::HostServices& host) override {
        // The platform bundle needs the host, which is known only now; that is why it is an
        // optional filled in here.
        m_platform.emplace(AppPlatform{host, scene, registry, texts, json, settings, wallClock});
        app = std::make_unique<ProbeApp>(*m_platform, probe);
        ASSERT_TRUE(app->Init());
    }
    void OnFrame() override {
        ++probe.frame;
        app->OnFrame();
    }
    void OnRepaint() override { app->OnRepaint(); }

    platform::HeadlessHost& host() { return *m_host; }

    platform::Scene scene;
    platform::ComponentRegistry registry;
    platform::MemoryTextAssets texts;
    platform::MemoryJsonAssets json;
    platform::MemorySettings settings;
    ManualWallClock wallClock;
    Probe probe;
    std::unique_ptr<ProbeApp> app;

  private:
    std::optional<AppPlatform> m_platform;
    std::unique_ptr<platform::HeadlessHost> m_host;
};

using Events = std::vector<std::string>;

TEST_F(FrameFixture, TheFirstFrameCreatesTheRequestedState) {
    start();
    EXPECT_EQ(app->currentState(), nullptr) << "no state before the first frame";
    host().runFrames(1);
    EXPECT_EQ(probe.events, (Events{"1 init 0"}));
}

TEST_F(FrameFixture, ARequestFromTheStateTakesEffectInTheSameFrame) {
    start();
    host().runFrames(1);
    // Acted on in frame 2: the state's own OnFrame comes before the switch step, so the new state
    // starts in that same frame.
    probe.requestOnFrame = 1;
    host().runFrames(2);
    // The new state starts in frame 2; the old one is torn down at the start of frame 3.
    EXPECT_EQ(probe.events, (Events{"1 init 0", "2 init 1", "3 deinit 0"}));
}

TEST_F(FrameFixture, ARequestLaterInTheFrameWaitsForTheNextFrame) {
    start();
    host().runFrames(1);
    // A delayed action runs in DoUpdate after the switch step; a repaint comes after the drive.
    Timer::AddDelayFunc(0.0f, [this] { app->ChangeState(1); });
    // Frame 2 only records the request, as its switch step is already over; frame 3 creates state
    // 1. The repaint request is then made in frame 4 and carried out in frame 5, with the old
    // state torn down in frame 6.
    host().runFrames(1);
    EXPECT_EQ(app->requestedState(), 1);
    host().runFrames(1);
    probe.requestOnRepaint = 0;
    host().runFrames(3);
    EXPECT_EQ(probe.events,
              (Events{"1 init 0", "3 init 1", "4 deinit 0", "5 init 0", "6 deinit 1"}));
}

TEST_F(FrameFixture, OnlyTheLastRequestOfAFrameIsCarriedOut) {
    start();
    host().runFrames(1);
    // All three requests come from one action after the switch step of frame 2. State 7 is never
    // created and state 1 leaves no trace; frame 3 starts state 2.
    Timer::AddDelayFunc(0.0f, [this] {
        app->ChangeState(1);
        app->ChangeState(7);
        app->ChangeState(2);
    });
    host().runFrames(3);
    EXPECT_EQ(probe.events, (Events{"1 init 0", "3 init 2", "4 deinit 0"}));
}

TEST_F(FrameFixture, TheBackKeyFiresOncePerReleaseAndNotWhileHeld) {
    start();
    host().runFrames(1);
    const double t = host().realTimeSinceStartup();
    // Pressed and released within one frame: fires once.
    host().queueBackKey(t, platform::KeyAction::Down);
    host().queueBackKey(t, platform::KeyAction::Up);
    host().runFrames(1);
    EXPECT_EQ(probe.backKeys, 1);
    // Held for half a second: nothing until the release, then once.
    host().queueBackKey(t + 0.05, platform::KeyAction::Down);
    host().queueBackKey(t + 0.55, platform::KeyAction::Up);
    // This run stops about 0.52 s after `t`, one frame plus half a second, short of the release at
    // 0.55 s. The next 0.1 s goes past it.
    host().runFor(0.5);
    EXPECT_EQ(probe.backKeys, 1);
    host().runFor(0.1);
    EXPECT_EQ(probe.backKeys, 2);
    host().runFor(0.5);
    EXPECT_EQ(probe.backKeys, 2);
}

// Runs routines once per frame after the drive, as the launcher does.
class Routines final : public RoutineHost {
  public:
    void StartRoutine(Routine routine) override { m_routines.push_back(std::move(routine)); }
    void resume() {
        // A routine returns true when it has finished and is then dropped; the others are called
        // again at the next resume.
        std::erase_if(m_routines, [](Routine& routine) { return routine(); });
    }

  private:
    std::vector<Routine> m_routines;
};

TEST_F(FrameFixture, ASceneLoadCompletesThroughTheRoutineHostAndTellsTheState) {
    start();
    host().runFrames(1);
    {
        ScopedLogCapture log;
        // Without a routine host the load cannot run at all and only logs a message.
        app->LoadLevel("Main");
        EXPECT_TRUE(log.contains("Can't start coroutine because mCoroutineStarter undefine"));
    }
    Routines routines;
    app->mRoutineHost = &routines;
    ScopedLogCapture log;
    app->LoadLevel("Main");
    // The first resume starts the load and leaves it waiting; the second finishes it and tells the
    // state.
    routines.resume();
    EXPECT_EQ(probe.levelsLoaded, 0) << "the load completes at the next resume";
    routines.resume();
    EXPECT_EQ(probe.levelsLoaded, 1);
    EXPECT_TRUE(log.contains("Loading complete"));
}

TEST_F(FrameFixture, TheGameClockRunsOnFrameTimeAndDelayedActionsOnePerFrame) {
    start();
    int ran = 0;
    // Both actions are due at once, yet the first frame runs only one of them and the second waits
    // for the next frame.
    Timer::AddDelayFunc(0.0f, [&ran] { ++ran; });
    Timer::AddDelayFunc(0.0f, [&ran] { ++ran; });
    host().runFrames(1);
    EXPECT_NEAR(Timer::secondsNow(), 1.0 / 60.0, 1e-6);
    EXPECT_EQ(ran, 1);
    host().runFrames(1);
    EXPECT_EQ(ran, 2);
}

struct MetricsCase {
    platform::ScreenSize screen;
    int32_t width;
    int32_t height;
    float factor;
};

// The fixed side is exact and the other is cut to a whole number: 1080 x 1920 gives 640 * 1920 /
// 1080 = 1137.8, so 1137, and 1920 x 1080 gives 960 * 1920 / 1080 = 1706.7, so 1706. The factor is
// 960 divided by the resulting height, which makes it 1 whenever the height is 960.
TEST(ScreenMetrics, NineHundredSixtyHighWhenWideSixHundredFortyWideWhenNarrow) {
    const MetricsCase cases[] = {
        {{1080, 1920}, 640, 1137, 960.0f / 1137.0f},
        {{1920, 1080}, 1706, 960, 1.0f},
        {{480, 800}, 640, 1066, 960.0f / 1066.0f},
        {{640, 960}, 640, 960, 1.0f},   // exactly 2:3 reads as narrow
        {{768, 1024}, 719, 960, 1.0f},  // 768 / (1024 / 960) truncates
    };
    for (const MetricsCase& c : cases) {
        const auto metrics = BrellApplication::computeScreenMetrics(c.screen);
        EXPECT_EQ(metrics.width, c.width) << c.screen.width << "x" << c.screen.height;
        EXPECT_EQ(metrics.height, c.height) << c.screen.width << "x" << c.screen.height;
        EXPECT_NEAR(metrics.factor3D, c.factor, 1e-4) << c.screen.width << "x" << c.screen.height;
    }
}

TEST_F(FrameFixture, TheUiRootAndCameraFollowTheScreenMetrics) {
    start({1080, 1920});
    const platform::ObjectHandle root = platform::findObject(scene, "UI Root");
    const auto& uiRoot = *scene.get(root)->getComponent<platform::UIRoot>();
    // All three heights are set alike, so the root has no range left in which to scale by itself.
    EXPECT_EQ(uiRoot.manualHeight(), 1137);
    EXPECT_EQ(uiRoot.minimumHeight(), 1137);
    EXPECT_EQ(uiRoot.maximumHeight(), 1137);
    EXPECT_EQ(app->Height(), 1137);
    EXPECT_EQ(app->Width(), 640);
    const auto* camera = platform::findComponentBelow<platform::UICamera>(scene, root);
    // The camera works in real pixels, 1080 across, while the app's own Width() is 640.
    EXPECT_EQ(camera->screenSize().x, 1080.0f);
    EXPECT_TRUE(host().keepAwake());
}

}  // namespace
}  // namespace tovos::test
