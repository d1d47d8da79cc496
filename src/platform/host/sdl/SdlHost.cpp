#include "platform/host/sdl/SdlHost.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/audio/DeferredAudio.h"
#include "platform/audio/NullAudio.h"
#include "platform/core/Log.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/sdl/RendererChoice.h"
#include "platform/i18n/DeviceLanguage.h"
#include "platform/input/sdl/SdlInput.h"
#include "platform/render/sdl/SdlLibraries.h"
#include "platform/render/sdl/SdlRendererFactory.h"

namespace tovos::platform {

namespace {
// One frame of a 60 Hz display: the time step of an off-screen run.
constexpr Micros kOffscreenFrameMicros = 1'000'000 / 60;
// A change covering more of the screen than this is drawn whole: a partial frame saves little
// then, and one full frame costs the same.
constexpr float kPartialFrameShare = 0.5f;

// Drawing borrows large blocks (the scaled copy of a full-screen sprite is megabytes) and glibc
// keeps what is freed for the next frame. While the screen stands still there is no next frame
// soon: the free memory goes back to the system, to be borrowed again when something moves.
void returnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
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
    // What the first frame does not need, once it is on screen: the window's icon and the sound.
    void openAfterFirstFrame();
    void pumpEvents();
    void handleWindowEvent(const SDL_WindowEvent& event);
    void updatePaused();
    void refreshMetrics();
    void toggleFullScreen();
    void writeScreenshot(const std::filesystem::path& file, bool* failed);
    void drawFrame(std::optional<Rect> area = {});
    std::optional<Rect> partOfScreen(const FramePacing& pacing) const;
    void present(const std::optional<Rect>& area);
    void waitForNextFrame(const FramePacing& pacing);
    // Before a wait longer than a frame: what the frames drawn since the last wait freed.
    void returnMemoryBeforeWaiting();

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
    DeferredAudio audio;
    TouchGestures gestures;
    SdlInput input;
    InputMetrics metrics;
    std::string deviceLanguage;
    int frameRateCap = 60;
    Micros nextFrame = 0;     // earliest start of the next frame under the frame-rate cap
    bool windowDirty = true;  // the window lost its picture (shown, exposed, resized)
    // The window's renderer draws in software into the window's own pixels, which keep the
    // last frame: a frame may redraw only where it changed.
    bool keepsPicture = false;
    std::int64_t framesDrawn = 0;
    bool freedSinceWait = false;  // frames drew or art was let go since memory was handed back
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
        // The host's frame cap paces the frames where vsync is gone.
        const RendererChoice choice = openWindowRenderer(window);
        if (!choice.note.empty()) {
            logInfo("Renderer choice: " + choice.note);
        }
        sdlRenderer = choice.renderer;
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
    keepsPicture = window != nullptr && std::string_view(info.name) == "software";
    refreshMetrics();

    deviceLanguage =
        options.deviceLanguage.empty() ? deviceLanguageFromEnvironment() : options.deviceLanguage;
    frameRateCap = options.frameRateCap;
    return {};
}

void SdlHost::State::openAfterFirstFrame() {
    if (window != nullptr && !options.icon.empty()) {
        if (SDL_Surface* icon = IMG_Load(options.icon.c_str())) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        }
    }
    audio.attach(options.sound ? openAudioOrSilence(options.audio) : std::make_unique<NullAudio>());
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
            windowDirty = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focusLost = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            refreshMetrics();
            windowDirty = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            windowDirty = true;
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
            case SDL_TEXTINPUT:
                if (!loop.paused()) {
                    application.onTextTyped(event.text.text);
                }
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
                if (!loop.paused() && event.key.keysym.sym == SDLK_BACKSPACE) {
                    application.onEditKey(Application::EditKey::Backspace);
                    break;
                }
                if (!loop.paused() && (event.key.keysym.sym == SDLK_RETURN ||
                                       event.key.keysym.sym == SDLK_KP_ENTER)) {
                    application.onEditKey(Application::EditKey::Enter);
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

std::optional<Rect> SdlHost::State::partOfScreen(const FramePacing& pacing) const {
    if (!keepsPicture || windowDirty || !pacing.changedArea) {
        return std::nullopt;
    }
    const ScreenSize size = renderer->outputSize();
    const Rect screen{0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)};
    const Rect area = pacing.changedArea->intersect(screen);
    if (area.width * area.height > kPartialFrameShare * screen.width * screen.height) {
        return std::nullopt;
    }
    return area;
}

void SdlHost::State::present(const std::optional<Rect>& area) {
    if (!area) {
        SDL_RenderPresent(sdlRenderer);
        return;
    }
    if (area->empty()) {
        return;
    }
    // What the renderer drew is in the window's pixels already (flushed): show that part.
    const int height = renderer->outputSize().height;
    const SDL_Rect r{static_cast<int>(area->x), height - static_cast<int>(area->top()),
                     static_cast<int>(area->width), static_cast<int>(area->height)};
    SDL_UpdateWindowSurfaceRects(window, &r, 1);
}

void SdlHost::State::drawFrame(std::optional<Rect> area) {
    renderer->beginFrame(Color{0.0f, 0.0f, 0.0f, 1.0f}, area);
    painter.paint(*renderer);
    renderer->flush();
    windowDirty = false;
    freedSinceWait = true;
    if (++framesDrawn == 1) {
        // With the wall-clock moment, so that a script can measure from before the exec.
        const Micros since = options.processStart != 0 ? options.processStart : startedAt;
        const double unixSeconds =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        char line[128];
        std::snprintf(line, sizeof line, "First frame drawn %.0f ms after start (at %.3f)",
                      secondsFromMicros(clock.now() - since) * 1000.0, unixSeconds);
        logInfo(line);
    }
}

// Vsync paces the frames where it exists; the cap holds where it does not (Xvfb) and where a
// frame is not presented. A still screen then sleeps in the event wait until input, or until
// the game's next due time.
void SdlHost::State::waitForNextFrame(const FramePacing& pacing) {
    Micros now = clock.now();
    if (frameRateCap > 0) {
        const Micros period = 1'000'000 / frameRateCap;
        nextFrame = std::max(nextFrame + period, now - period);
        if (nextFrame > now) {
            std::this_thread::sleep_for(std::chrono::microseconds(nextFrame - now));
            now = clock.now();
        }
    }
    // A window that lost its picture is drawn again in the next frame, without waiting.
    const int waitMs = windowDirty ? 0 : eventWaitMs(pacing, options.maxFrames > 0);
    if (waitMs == 0) {
        return;
    }
    if (frameRateCap <= 0 || waitMs > 1000 / frameRateCap) {
        returnMemoryBeforeWaiting();
    }
    SDL_WaitEventTimeout(nullptr, waitMs);
    nextFrame = clock.now();
}

void SdlHost::State::returnMemoryBeforeWaiting() {
    if (freedSinceWait) {
        freedSinceWait = false;
        returnFreeMemory();
    }
}

int SdlHost::run() {
    State& s = *m_state;
    s.application.onStart(*this);
    s.loop.begin(s.now());
    bool screenshotFailed = false;
    bool exitShotTaken = false;
    s.nextFrame = s.clock.now();
    while (!s.loop.finished()) {
        s.pumpEvents();
        if (s.quitRequested) {
            break;
        }
        if (s.loop.paused()) {
            s.returnMemoryBeforeWaiting();
            SDL_WaitEventTimeout(nullptr, 100);
            s.nextFrame = s.clock.now();
            continue;
        }
        if (s.options.offscreen) {
            s.offscreenTime += kOffscreenFrameMicros;
        }
        s.loop.runFrame(s.now());
        const FramePacing pacing = s.application.framePacing();
        const std::int64_t frames = s.loop.framesRun();
        const bool last = s.options.maxFrames > 0 && frames >= s.options.maxFrames;
        // Off screen every frame is drawn: nothing shows it, and a run is a screenshot.
        const bool exitShot = last && !s.options.screenshotOnExit.empty();
        const bool draw = pacing.pictureChanged || s.windowDirty || s.options.offscreen ||
                          s.screenshotRequested || exitShot;
        const std::optional<Rect> area = s.partOfScreen(pacing);
        if (draw) {
            s.drawFrame(area);
        }
        if (s.screenshotRequested) {
            s.screenshotRequested = false;
            s.writeScreenshot(s.options.screenshotFolder /
                                  screenshotFileName(static_cast<std::int64_t>(std::time(nullptr))),
                              nullptr);
        }
        if (exitShot) {
            s.writeScreenshot(s.options.screenshotOnExit, &screenshotFailed);
            exitShotTaken = true;
        }
        if (draw) {
            s.present(area);
            if (!s.audio.attached()) {
                s.openAfterFirstFrame();
            }
        } else {
            // A still screen lets go of art it no longer needs, too, and art cut again for a
            // new window size is drawn whole.
            const SdlRenderer::Tidied tidied = s.renderer->tidy();
            s.windowDirty = s.windowDirty || tidied.artChanged;
            s.freedSinceWait = s.freedSinceWait || tidied.freed;
        }
        s.gestures.endFrame();
        if (last) {
            break;
        }
        if (!s.options.offscreen) {
            s.waitForNextFrame(pacing);
        }
    }
    // Closed or quit before the frame count ran out: the last frame is drawn once more (a
    // presented frame cannot be read back) and kept.
    if (!exitShotTaken && !s.options.screenshotOnExit.empty() && s.loop.framesRun() > 0) {
        s.drawFrame();
        s.writeScreenshot(s.options.screenshotOnExit, &screenshotFailed);
    }
    const double seconds = secondsFromMicros(s.clock.now() - s.startedAt);
    if (s.loop.framesRun() > 0 && seconds > 0.0) {
        char line[128];
        std::snprintf(line, sizeof line, "%lld frames (%lld drawn) in %.2f s (%.1f per second)",
                      static_cast<long long>(s.loop.framesRun()),
                      static_cast<long long>(s.framesDrawn), seconds,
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
    return m_state->audio;
}

}  // namespace tovos::platform
