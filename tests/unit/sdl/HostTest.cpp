/*
 * Runs the SDL host from start to quit with a scripted application in the game's place, and checks
 * the order of its calls, its frame and paint counts, its screenshots and when its sound opens. A
 * test sets options and hooks first, then builds the host over the fixture's application and calls
 * run(), which calls back into those hooks. The frame number handed to onFrame is the tests'
 * clock, and input is imitated by pushing events into SDL's own queue from inside a hook. The last
 * test needs no host: it checks screenshot names and the language taken from environment
 * variables.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/input/TouchGestures.h"

namespace tovos::platform {
namespace {

// Records the host's calls; `onFrame` lets a test act at a given frame.
class ScriptedApp final : public Application, public FramePainter {
  public:
    void onStart(HostServices& services) override {
        // Null until run() reaches onStart; the hooks and the checks after run() reach the host
        // through it, so the host must still be alive then.
        host = &services;
        calls.push_back("start");
        services.gestures().addHandler(GestureKind::TouchEnd,
                                       [this](const Gesture&) { calls.push_back("touch end"); });
    }
    void OnFrame() override {
        // Counted before the hook runs, so the first frame is number 1.
        ++frames;
        if (onFrame) {
            onFrame(frames);
        }
    }
    void OnPause(bool paused) override {
        calls.push_back(paused ? "pause" : "resume");
        // The hook runs for a pause only, after the call is recorded; a resume is just recorded.
        if (paused && onPause) {
            onPause();
        }
    }
    void OnQuit() override { calls.push_back("quit"); }
    FramePacing framePacing() const override { return pacing; }
    void paint(SdlRenderer& renderer) override {
        ++paints;
        // An empty list: the tests count paints and need no picture of their own.
        renderer.drawItems({});
    }

    HostServices* host = nullptr;
    // framePacing() hands this over as it stands, so a hook can change it in the middle of a run.
    FramePacing pacing;
    std::vector<std::string> calls;
    std::function<void(int)> onFrame;
    std::function<void()> onPause;
    int frames = 0;
    int paints = 0;
};

// SDL copies the event into its queue, so passing a local is fine. The result is 1 when queued, 0
// when a filter dropped it and negative on an error; the assertion leaves only this helper, not
// the test that called it.
void pushEvent(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void pushWindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    pushEvent(e);
}

class HostTest : public ::testing::Test {
  protected:
    // Off screen unless told; a window is SDL's dummy one (software pixels, no display).
    std::unique_ptr<SdlHost> makeHost(SdlHostOptions options = {}, bool window = false,
                                      bool sound = false) {
        // These four options are overwritten whatever the caller put in them; the rest, such as
        // maxFrames and screenshotOnExit, pass through. A failed create is reported here and gives
        // null, so each caller asserts on the pointer before using it.
        options.offscreen = !window;
        options.sound = sound;
        options.window = {120, 200};
        options.screenshotFolder = dir.path() / "shots";
        // The same object is passed twice, once as the application and once as the painter of its
        // frames.
        Result<std::unique_ptr<SdlHost>> host = SdlHost::create(app, app, options);
        EXPECT_TRUE(host.ok()) << host.error().message;
        return host.ok() ? std::move(host).value() : nullptr;
    }
    // A fixture member, so it outlives the host, which is a local of each test body.
    ScriptedApp app;
    testing::TempDir dir;
};

TEST_F(HostTest, RunsTheFramesAskedForThenWritesTheLastOneAsPng) {
    SdlHostOptions options;
    options.maxFrames = 3;
    // The test does not make the "out" folder itself, so the picture can only be found below if
    // the run made it.
    options.screenshotOnExit = dir.path() / "out" / "last.png";
    options.deviceLanguage = "Chinese (Simplified)";
    auto host = makeHost(options);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(app.frames, 3);
    EXPECT_EQ(app.paints, 3);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"start", "quit"}));
    EXPECT_EQ(app.host->screenSize(), (ScreenSize{120, 200}));
    EXPECT_EQ(app.host->deviceLanguage(), "Chinese (Simplified)");

    SDL_Surface* png = IMG_Load((dir.path() / "out" / "last.png").c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 120);
    EXPECT_EQ(png->h, 200);
    SDL_FreeSurface(png);
}

TEST_F(HostTest, TheSoundOpensOnceTheFirstFrameIsShownAndPlaysWhatWasAskedBefore) {
    testing::writeWav(dir.path() / "MapMusic.wav", 2.0);
    SdlHostOptions options;
    options.maxFrames = 3;
    options.audio.clipFolders = {dir.path()};
    // Until the device opens any clip counts as known; the real device knows only its files.
    std::vector<bool> deviceOpen;
    std::vector<bool> musicPlaying;
    // The hook holds references to locals of this test, which is sound because it is called only
    // within run().
    app.onFrame = [&](int frame) {
        if (frame == 1) {
            app.host->audio().startMusic("MapMusic", true);
        }
        // The answer is turned round: an unknown clip that counts as known gives false, so frame 1
        // records false and frames 2 and 3 record true.
        deviceOpen.push_back(!app.host->audio().hasClip("NoSuchClip"));
        musicPlaying.push_back(app.host->audio().isMusicPlaying());
    };
    auto host = makeHost(options, /*window=*/false, /*sound=*/true);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(deviceOpen, (std::vector<bool>{false, true, true}));
    // The music was asked for in frame 1, before the device opened, and must still count as
    // playing after the change to the real device.
    EXPECT_EQ(musicPlaying, (std::vector<bool>{true, true, true}));
}

TEST_F(HostTest, AnExitScreenshotThatCannotBeWrittenFailsTheRun) {
    SdlHostOptions options;
    options.maxFrames = 1;
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // run. A regular file cannot be a parent folder, which makes the path below it impossible to
    // write.
    std::ofstream(dir.path() / "file") << "a file, not a folder";
    options.screenshotOnExit = dir.path() / "file" / "last.png";
    auto host = makeHost(options);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->run(), 1);
}

TEST_F(HostTest, TheGameAskingToQuitEndsTheRunAfterThatFrameAndKeepsItsPicture) {
    app.onFrame = [this](int frame) {
        if (frame == 2) {
            app.host->requestQuit();
        }
    };
    // maxFrames stays at its default, so it is the request made in frame 2 that has to end the
    // run.
    SdlHostOptions options;
    options.screenshotOnExit = dir.path() / "quit.png";
    auto host = makeHost(options);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(app.frames, 2);
    EXPECT_EQ(app.calls.back(), "quit");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "quit.png"));
}

TEST_F(HostTest, SigtermEndsTheRunThroughOnQuit) {
    app.onFrame = [](int frame) {
        if (frame == 2) {
            // raise() delivers the signal before it returns. With SIGTERM's default action the
            // whole test process would end here, so the host must have its handler in place by
            // frame 2.
            std::raise(SIGTERM);
        }
    };
    auto host = makeHost();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(app.frames, 2);
    EXPECT_EQ(app.calls.back(), "quit");
}

TEST_F(HostTest, AWindowIsDrawnOnlyWhenItsPictureChangesAndSleepsWhenNothingIsDue) {
    SdlHostOptions options;
    options.maxFrames = 6;
    // Set before the run, so the paint of the first frame cannot come from the application
    // reporting a change.
    app.pacing.pictureChanged = false;
    app.onFrame = [this](int frame) {
        app.pacing.pictureChanged = frame == 4;
        // Nothing due after the fifth frame: only input wakes the host, and here it comes.
        app.pacing.nextFrameIn = frame == 5 ? FramePacing::kNoFrameDue : 0.0;
        // Queued within frame 5, before the host can go to sleep; without it nothing in this test
        // would bring frame 6 and the run would not reach its limit.
        if (frame == 5) {
            pushWindowEvent(SDL_WINDOWEVENT_MOVED);
        }
    };
    auto host = makeHost(options, /*window=*/true);
    ASSERT_NE(host, nullptr);
    host->run();
    EXPECT_EQ(app.frames, 6);
    // The first frame fills the new window; then only the frame that changed.
    EXPECT_EQ(app.paints, 2);
}

TEST_F(HostTest, LosingFocusPausesAndEndsTouchesUntilFocusReturns) {
    SdlHostOptions options;
    options.maxFrames = 4;
    app.onFrame = [](int frame) {
        if (frame == 1) {
            // The button goes down and no release is ever sent, so the "touch end" expected below
            // must come from the loss of focus.
            SDL_Event down{};
            down.type = SDL_MOUSEBUTTONDOWN;
            down.button.button = SDL_BUTTON_LEFT;
            pushEvent(down);
        }
        if (frame == 2) {
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        }
    };
    // Focus comes back from inside the pause itself, so the host finds the event waiting once it
    // has paused the application.
    app.onPause = [] { pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); };
    auto host = makeHost(options);
    ASSERT_NE(host, nullptr);
    host->run();
    // The order matters: the open touch is ended before the application hears of the pause.
    EXPECT_EQ(app.calls,
              (std::vector<std::string>{"start", "touch end", "pause", "resume", "quit"}));
    EXPECT_EQ(app.frames, 4);
}

TEST_F(HostTest, F12WritesAScreenshotIntoTheScreenshotFolder) {
    SdlHostOptions options;
    options.maxFrames = 2;
    app.onFrame = [](int frame) {
        // Pressed in the first of two frames, which leaves the host another round to take the key
        // from the queue.
        if (frame == 1) {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_F12;
            pushEvent(key);
        }
    };
    auto host = makeHost(options);
    ASSERT_NE(host, nullptr);
    host->run();
    int pngs = 0;
    // The iterator throws if the folder does not exist, so a run that wrote no screenshot fails
    // here too.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "shots")) {
        pngs += entry.path().extension() == ".png" ? 1 : 0;
        EXPECT_TRUE(entry.path().filename().string().starts_with("tovos-"));
    }
    EXPECT_EQ(pngs, 1);
}

TEST(HostNamesTest, ScreenshotNamesAndTheEnvironmentsLanguage) {
    // The argument is seconds since the Unix epoch and the name is in UTC: the second value is
    // 33000 seconds past midnight, which is 9 hours and 10 minutes, hence 091000 in any time zone.
    EXPECT_EQ(screenshotFileName(0), "tovos-19700101-000000.png");
    EXPECT_EQ(screenshotFileName(1766481000), "tovos-20251223-091000.png");

    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // The first variable that is set and not empty decides, in the order LC_ALL, LC_MESSAGES,
    // LANG; in the third row LC_ALL wins over both others.
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", "Chinese (Simplified)"},
        {nullptr, "en_GB.UTF-8", "zh_CN.UTF-8", "English"},
        {"zh_TW.UTF-8", "en_GB.UTF-8", "en_US", "Chinese (Traditional)"},
        {"", nullptr, "de_DE", "German"},  // an empty variable counts as unset
        {nullptr, nullptr, nullptr, "Unknown"},
    };
    auto set = [](const char* name, const char* value) {
        // Null removes the variable and the 1 overwrites an old value; as all three are set in
        // each round, nothing carries over from the row before.
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    };
    for (const Case& c : cases) {
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        EXPECT_EQ(deviceLanguageFromEnvironment(), c.expected) << c.expected;
    }
}

}  // namespace
}  // namespace tovos::platform
