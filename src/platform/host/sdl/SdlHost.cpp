#include "platform/host/sdl/SdlHost.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <thread>

#include "platform/audio/NullAudio.h"
#include "platform/core/Log.h"
#include "platform/host/FrameLoop.h"
#include "platform/i18n/DeviceLanguage.h"
#include "platform/input/sdl/SdlInput.h"
#include "platform/render/sdl/SdlLibraries.h"
#include "platform/render/sdl/SdlRendererFactory.h"

namespace tovos::platform {

namespace {
// One frame of a 60 Hz display: the time step of an off-screen run.
constexpr Micros kOffscreenFrameMicros = 1'000'000 / 60;
}  // namespace

std::string deviceLanguageFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            return std::string(deviceLanguageFromLocale(value));
        }
    }
    return "Unknown";
}

std::string screenshotFileName(std::int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char name[64];
    std::strftime(name, sizeof name, "tovos-%Y%m%d-%H%M%S.png", &utc);
    return name;
}

struct SdlHost::State {
    State(Application& app, FramePainter& paint, SdlHostOptions opts)
        : application(app),
          painter(paint),
          options(std::move(opts)),
          libraries(options.offscreen ? SDL_INIT_EVENTS : SDL_INIT_VIDEO),
          startedAt(clock.now()),
          loop(app) {}

    ~State() {
        renderer.reset();
        if (sdlRenderer != nullptr) {
            SDL_DestroyRenderer(sdlRenderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
    }

    // Off screen nothing paces the frames, so time advances by one 60 Hz frame per frame drawn:
    // a run of N frames shows what N frames of play show, however fast they are drawn.
    Micros now() const { return options.offscreen ? offscreenTime : clock.now() - startedAt; }
    double seconds() const { return secondsFromMicros(now()); }

    Status open();
    void pumpEvents();
    void handleWindowEvent(const SDL_WindowEvent& event);
    void updatePaused();
    void refreshMetrics();
    void toggleFullScreen();
    void writeScreenshot(const std::filesystem::path& file, bool* failed);

    Application& application;
    FramePainter& painter;
    SdlHostOptions options;
    SdlLibraries libraries;
    SteadyClock clock;
    Micros startedAt;
    Micros offscreenTime = 0;
    FrameLoop loop;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    SDL_Surface* surface = nullptr;  // off-screen target
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<AudioDevice> audio;
    TouchGestures gestures;
    SdlInput input;
    InputMetrics metrics;
    std::string deviceLanguage;
    int frameRateCap = 60;
    bool quitRequested = false;
    bool minimised = false;
    bool focusLost = false;
    bool screenshotRequested = false;
};

Status SdlHost::State::open() {
    if (!libraries.ok()) {
        return Error{libraries.error()};
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    const int width = std::max(1, options.window.width);
    const int height = std::max(1, options.window.height);
    if (options.offscreen) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        sdlRenderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (sdlRenderer == nullptr) {
            return Error{std::string("no off-screen surface to draw on: ") + SDL_GetError()};
        }
    } else {
        // The software renderer shows its frames through the window's framebuffer; left to
        // itself SDL copies that through OpenGL (llvmpipe where there is no GPU), which costs
        // three times the drawing. The host's frame cap paces frames where vsync is gone.
        const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
        if (driver != nullptr && std::string_view(driver) == "software") {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullScreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (window == nullptr) {
            return Error{std::string("no window opens: ") + SDL_GetError() +
                         " (without a display, run under xvfb-run)"};
        }
        sdlRenderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (sdlRenderer == nullptr) {
            logInfo(std::string("No hardware renderer (") + SDL_GetError() +
                    "); drawing in software");
            if (!options.icon.empty()) {
                if (SDL_Surface* icon = IMG_Load(options.icon.c_str())) {
                    SDL_SetWindowIcon(window, icon);
                    SDL_FreeSurface(icon);
                }
            }
            sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (sdlRenderer == nullptr) {
            return Error{std::string("no renderer for the window: ") + SDL_GetError()};
        }
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer, &info);
    logInfo(std::string("Renderer: ") + info.name +
            (options.offscreen                               ? " (off-screen)"
             : (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? ", vsync"
                                                             : ", no vsync"));
    renderer = makeSdlRenderer(sdlRenderer);
    refreshMetrics();

    deviceLanguage =
        options.deviceLanguage.empty() ? deviceLanguageFromEnvironment() : options.deviceLanguage;
    frameRateCap = options.frameRateCap;
    if (options.sound) {
        audio = openAudioOrSilence(options.audio);
    } else {
        audio = std::make_unique<NullAudio>();
    }
    return {};
}

void SdlHost::State::refreshMetrics() {
    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(sdlRenderer, &pw, &ph);
    int ww = pw, wh = ph;
    if (window != nullptr) {
        SDL_GetWindowSize(window, &ww, &wh);
    }
    metrics = InputMetrics{std::max(1, ww), std::max(1, wh), std::max(1, pw), std::max(1, ph)};
}

void SdlHost::State::toggleFullScreen() {
    if (window == nullptr) {
        return;
    }
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    refreshMetrics();
}

void SdlHost::State::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focusLost = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            refreshMetrics();
            break;
        default:
            break;
    }
}

void SdlHost::State::updatePaused() {
    const bool paused = minimised || focusLost;
    if (paused == loop.paused()) {
        return;
    }
    if (paused) {
        // A finger down when the window went away will never see its release.
        gestures.cancelAll(seconds());
        input.releaseAll();
    }
    loop.setPaused(paused, now());
}

void SdlHost::State::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                quitRequested = true;
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(event.window);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                minimised = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                minimised = false;
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F11) {
                    toggleFullScreen();
                    break;
                }
                if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F12) {
                    screenshotRequested = true;
                    break;
                }
                [[fallthrough]];
            default:
                if (!loop.paused()) {
                    input.feed(event, metrics, seconds(), gestures);
                }
                break;
        }
    }
    updatePaused();
}

void SdlHost::State::writeScreenshot(const std::filesystem::path& file, bool* failed) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    const Status saved = renderer->savePng(file);
    if (saved.ok()) {
        logInfo("Screenshot written to " + file.string());
    } else {
        logError("Screenshot " + file.string() + " not written: " + saved.error().message);
        if (failed != nullptr) {
            *failed = true;
        }
    }
}

Result<std::unique_ptr<SdlHost>> SdlHost::create(Application& application, FramePainter& painter,
                                                 SdlHostOptions options) {
    auto state = std::make_unique<State>(application, painter, std::move(options));
    const Status opened = state->open();
    if (!opened.ok()) {
        return opened.error();
    }
    return std::unique_ptr<SdlHost>(new SdlHost(std::move(state)));
}

SdlHost::SdlHost(std::unique_ptr<State> state) : m_state(std::move(state)) {}
SdlHost::~SdlHost() = default;

int SdlHost::run() {
    State& s = *m_state;
    s.application.OnStart(*this);
    s.loop.begin(s.now());
    bool screenshotFailed = false;
    bool exitShotTaken = false;
    Micros nextFrame = s.clock.now();
    while (!s.loop.finished()) {
        s.pumpEvents();
        if (s.quitRequested) {
            break;
        }
        if (s.loop.paused()) {
            SDL_WaitEventTimeout(nullptr, 100);
            nextFrame = s.clock.now();
            continue;
        }
        if (s.options.offscreen) {
            s.offscreenTime += kOffscreenFrameMicros;
        }
        s.loop.runFrame(s.now());
        s.renderer->beginFrame(Color{0.0f, 0.0f, 0.0f, 1.0f});
        s.painter.paint(*s.renderer);
        s.renderer->flush();
        const std::int64_t frames = s.loop.framesRun();
        if (frames == 1) {
            const Micros since = s.options.processStart != 0 ? s.options.processStart : s.startedAt;
            char line[96];
            std::snprintf(line, sizeof line, "First frame drawn %.0f ms after start",
                          secondsFromMicros(s.clock.now() - since) * 1000.0);
            logInfo(line);
        }
        const bool last = s.options.maxFrames > 0 && frames >= s.options.maxFrames;
        if (s.screenshotRequested) {
            s.screenshotRequested = false;
            s.writeScreenshot(s.options.screenshotFolder /
                                  screenshotFileName(static_cast<std::int64_t>(std::time(nullptr))),
                              nullptr);
        }
        if (last && !s.options.screenshotOnExit.empty()) {
            s.writeScreenshot(s.options.screenshotOnExit, &screenshotFailed);
            exitShotTaken = true;
        }
        SDL_RenderPresent(s.sdlRenderer);
        s.gestures.endFrame();
        if (last) {
            break;
        }
        // Vsync paces the frames where it exists; the cap holds where it does not (Xvfb).
        if (s.frameRateCap > 0 && !s.options.offscreen) {
            const Micros period = 1'000'000 / s.frameRateCap;
            const Micros now = s.clock.now();
            nextFrame = std::max(nextFrame + period, now - period);
            if (nextFrame > now) {
                std::this_thread::sleep_for(std::chrono::microseconds(nextFrame - now));
            }
        }
    }
    // Closed or quit before the frame count ran out: the last frame is drawn once more (a
    // presented frame cannot be read back) and kept.
    if (!exitShotTaken && !s.options.screenshotOnExit.empty() && s.loop.framesRun() > 0) {
        s.renderer->beginFrame(Color{0.0f, 0.0f, 0.0f, 1.0f});
        s.painter.paint(*s.renderer);
        s.renderer->flush();
        s.writeScreenshot(s.options.screenshotOnExit, &screenshotFailed);
    }
    const double seconds = secondsFromMicros(s.clock.now() - s.startedAt);
    if (s.loop.framesRun() > 0 && seconds > 0.0) {
        char line[96];
        std::snprintf(line, sizeof line, "%lld frames in %.2f s (%.1f per second)",
                      static_cast<long long>(s.loop.framesRun()), seconds,
                      static_cast<double>(s.loop.framesRun()) / seconds);
        logInfo(line);
    }
    s.loop.finish();
    return screenshotFailed ? 1 : 0;
}

SdlRenderer& SdlHost::renderer() {
    return *m_state->renderer;
}
std::int64_t SdlHost::framesRun() const {
    return m_state->loop.framesRun();
}
float SdlHost::frameTime() const {
    return m_state->loop.frameTime();
}
double SdlHost::realTimeSinceStartup() const {
    return m_state->seconds();
}
ScreenSize SdlHost::screenSize() const {
    return ScreenSize{m_state->metrics.pixelWidth, m_state->metrics.pixelHeight};
}
std::string_view SdlHost::deviceLanguage() const {
    return m_state->deviceLanguage;
}
PlatformKind SdlHost::platformKind() const {
    return m_state->options.platformKind;
}
void SdlHost::setKeepAwake(bool keepAwake) {
    if (keepAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}
void SdlHost::setTargetFrameRate(int framesPerSecond) {
    m_state->frameRateCap = std::max(0, framesPerSecond);
}
void SdlHost::setWindowSize(ScreenSize size, bool fullScreen) {
    State& s = *m_state;
    if (s.window == nullptr || size.width <= 0 || size.height <= 0) {
        return;
    }
    SDL_SetWindowFullscreen(s.window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) {
        SDL_SetWindowSize(s.window, size.width, size.height);
    }
    s.refreshMetrics();
}
void SdlHost::requestQuit() {
    m_state->quitRequested = true;
}
TouchGestures& SdlHost::gestures() {
    return m_state->gestures;
}
AudioDevice& SdlHost::audio() {
    return *m_state->audio;
}

}  // namespace tovos::platform
