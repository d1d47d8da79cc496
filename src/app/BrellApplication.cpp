/*
 * Drives the application frame by frame and owns the current state, the windows, the text table
 * and the drawer. The constructor sizes the UI to the screen, and Init must succeed before OnFrame
 * or OnRepaint do anything. A state switch spans two frames: ChangeState only stores a number,
 * DoUpdate builds and initialises the new state, and the next OnFrame tears the old one down.
 * DoUpdate also advances the game clock, scaled by the configured speed, and secondsToNextFrame
 * tells from the same data how long the application can rest.
 */
#include "app/BrellApplication.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "config/TextTable.h"
#include "config/TovosConfig.h"
#include "platform/core/Log.h"
#include "platform/host/FrameLoop.h"
#include "platform/input/TouchGestures.h"
#include "platform/scene/Search.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIRoot.h"
#include "runtime/Timer.h"
#include "ui/UIDrawer.h"
#include "ui/UIWindowManager.h"

namespace tovos {

// One side is fixed and the other follows the aspect, cut to a whole number. 1920 x 1080 is wide:
// the scale is 1.125, giving 1706 x 960 and a factor of 1. 1080 x 1920 is narrow: the scale is
// 1.6875, giving 640 x 1137 and a factor of about 0.844.
BrellApplication::ScreenMetrics BrellApplication::computeScreenMetrics(
    platform::ScreenSize screen) {
    ScreenMetrics metrics;
    if (screen.width <= 0 || screen.height <= 0) {
        return metrics;  // no screen yet: the phone's design size
    }
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    if (static_cast<double>(aspect) > 0.667) {
        const float scale = static_cast<float>(screen.height) / 960.0f;
        metrics.height = 960;
        metrics.width = static_cast<int32_t>(static_cast<float>(screen.width) / scale);
    } else {
        const float scale = static_cast<float>(screen.width) / 640.0f;
        metrics.height = static_cast<int32_t>(static_cast<float>(screen.height) / scale);
        metrics.width = 640;
    }
    metrics.factor3D = 960.0f / static_cast<float>(metrics.height);
    return metrics;
}

BrellApplication::BrellApplication(AppPlatform& platform) : m_platform(platform) {
    m_metricsScreen = platform.host.screenSize();
    m_metrics = computeScreenMetrics(m_metricsScreen);
    applyScreenMetrics();
    std::ostringstream line;
    line << "Width = " << m_metrics.width << "Height = " << m_metrics.height
         << "Factor = " << m_metrics.factor3D;
    logInfo(line.str());
    platform.host.setKeepAwake(true);
}

void BrellApplication::followScreenSize() {
    const platform::ScreenSize screen = m_platform.host.screenSize();
    // A screen without area keeps the last metrics and is not remembered, so coming back to the
    // former size counts as no change.
    if (screen == m_metricsScreen || screen.width <= 0 || screen.height <= 0) {
        return;
    }
    m_metricsScreen = screen;
    m_metrics = computeScreenMetrics(screen);
    applyScreenMetrics();
    std::ostringstream line;
    line << "Screen " << screen.width << " x " << screen.height << ": Width = " << m_metrics.width
         << " Height = " << m_metrics.height;
    logInfo(line.str());
    onScreenChanged();
}

// Defined here, where the window manager, text table and drawer are complete types; the header
// only declares them, and unique_ptr needs the full type to delete.
BrellApplication::~BrellApplication() = default;

void BrellApplication::applyScreenMetrics() {
    platform::Scene& scene = m_platform.scene;
    const platform::ScreenSize screen = m_platform.host.screenSize();
    const platform::ObjectHandle rootObject = platform::findObject(scene, "UI Root");
    platform::SceneObject* root = scene.get(rootObject);
    platform::UIRoot* uiRoot = root != nullptr ? root->getComponent<platform::UIRoot>() : nullptr;
    if (uiRoot == nullptr) {
        logError("The scene has no \"UI Root\" with its UI root: the UI keeps its own size");
        return;
    }
    // With manual, minimum and maximum height all equal, the logical height is the same whichever
    // of them applies. The real pixel height follows, as does the camera's size in pixels.
    uiRoot->setManualHeight(m_metrics.height);
    uiRoot->setMinimumHeight(m_metrics.height);
    uiRoot->setMaximumHeight(m_metrics.height);
    uiRoot->applyScreenHeight(screen.height);
    if (auto* camera = platform::findComponentBelow<platform::UICamera>(scene, rootObject)) {
        camera->setScreenSize(
            {static_cast<float>(screen.width), static_cast<float>(screen.height)});
    }
}

// Each early return leaves m_initialised false, which keeps OnFrame and OnRepaint idle. The drawer
// is built on the window manager, so it cannot come before it; DoInit may use all three.
bool BrellApplication::Init() {
    auto windows = UIWindowManager::create(m_platform.scene);
    if (!windows) {
        logError("The window manager cannot be made: " + windows.error().message);
        return false;
    }
    m_windows = std::move(windows).value();
    auto textTable = TextTable::Create(m_platform.textAssets);
    if (!textTable) {
        logError("The text table cannot be made: " + textTable.error().message);
        return false;
    }
    m_textTable = std::move(textTable).value();
    auto drawer = UIDrawer::create(*m_windows);
    if (!drawer) {
        logError("The drawer cannot be made: " + drawer.error().message);
        return false;
    }
    m_drawer = std::move(drawer).value();
    DoInit();
    m_initialised = true;
    return true;
}

void BrellApplication::OnFrame() {
    if (!m_initialised) {
        return;
    }
    followScreenSize();
    if (mOldGameState) {
        // Teardown of the state replaced in the previous frame. Our assets are shared and
        // reference counted, so there is nothing to unload here.
        mOldGameState->DeInitState();
        mOldGameState.reset();
    }
    if (!mHasFirstUpdate) {
        mHasFirstUpdate = true;
        InitWhenFirstFrame();
    }
    if (mCurGameState) {
        mCurGameState->OnFrame();
    }
    DoUpdate();
    m_windows->OnFrame();
    m_drawer->OnFrame();

    const platform::TouchGestures& gestures = m_platform.host.gestures();
    // A release counts only after a press was seen. The press frame goes on to the release check,
    // so a key that went down and up within one frame still reaches OnBackKey.
    if (!backKeyPress) {
        if (!gestures.backKeyWentDown()) {
            return;
        }
        backKeyPress = true;
    }
    if (gestures.backKeyWentUp()) {
        backKeyPress = false;
        if (mCurGameState) {
            mCurGameState->OnBackKey();
        }
    }
}

void BrellApplication::OnFixedStep() {
    if (mCurGameState) {
        mCurGameState->OnFixedStep();
    }
}

void BrellApplication::OnRepaint() {
    if (!m_initialised) {
        return;
    }
    if (mCurGameState) {
        mCurGameState->OnRepaint();
    }
    m_windows->OnRepaint();
    DoOnRepaint();
}

void BrellApplication::ChangeState(int32_t state) {
    m_changeStateNextFrame = state;
}

void BrellApplication::DoUpdate() {
    if (m_changeStateNextFrame >= 0) {
        if (mCurGameState) {
            // The old state is only parked here: the new state's InitState runs in this frame, the
            // old one's DeInitState at the start of the next, before the new state's first
            // OnFrame. An InitState must therefore expect its predecessor's teardown to come after
            // it. The slot is free, since OnFrame emptied it earlier in this frame.
            mOldGameState = std::move(mCurGameState);
        }
        const int32_t requested = m_changeStateNextFrame;
        // Cleared before the new state is made, so a request from within its InitState survives
        // and is carried out in the next frame.
        m_changeStateNextFrame = -1;
        mCurGameState = CreateState(requested);
        if (mCurGameState) {
            mCurGameState->InitState();
        }
    }
    const TovosConfig* config = TovosConfig::Instance();
    const float gameSpeed = config != nullptr ? config->GameSpeed : 1.0f;
    // The clock moves before the update, so an action that falls due within this frame's time is
    // seen now.
    Timer::advance(static_cast<double>(m_platform.host.frameTime()) * gameSpeed);
    Timer::Update();
}

double BrellApplication::secondsToNextFrame() const {
    if (m_changeStateNextFrame >= 0 || mOldGameState || !mHasFirstUpdate) {
        return 0.0;
    }
    double due = -1.0;
    const double gameSeconds = Timer::secondsToNextAction();
    if (gameSeconds >= 0.0) {
        const TovosConfig* config = TovosConfig::Instance();
        const float speed = config != nullptr ? config->GameSpeed : 1.0f;
        // A stopped game clock brings no action nearer.
        if (speed > 0.0f) {
            // Game seconds become real ones: an action 3 game seconds away at speed 1.5 is due in
            // 2.
            due = gameSeconds / static_cast<double>(speed);
        }
    }
    if (mCurGameState && mCurGameState->watchesClock()) {
        // No longer than a frame may stand for, so the watched clock loses none of the wait.
        const double tick = platform::FrameLoop::kMaxFrameSeconds;
        // A negative due means nothing is scheduled, so it must not win the minimum.
        due = due < 0.0 ? tick : std::min(due, tick);
    }
    return due;
}

std::unique_ptr<State> BrellApplication::CreateState(int32_t) {
    return nullptr;
}

void BrellApplication::StartRoutine(Routine routine) {
    if (mRoutineHost == nullptr) {
        logError("Can't start coroutine because mCoroutineStarter undefine");
        return;
    }
    mRoutineHost->StartRoutine(std::move(routine));
}

void BrellApplication::LoadLevel(std::string_view) {
    bool loaded = false;
    // The flag lives in the routine's own copy, hence mutable. The first call only sets it; the
    // second notifies whichever state is current by then. The routine holds this, so the
    // application must outlive it.
    StartRoutine([this, loaded]() mutable {
        if (!loaded) {
            loaded = true;  // the scene is already there: done at the next resume
            return false;
        }
        logInfo("Loading complete");
        if (mCurGameState) {
            mCurGameState->OnLoadLevel();
        }
        return true;
    });
}

void BrellApplication::ExceptionProcessor(std::string_view message, std::string_view stackTrace) {
    logError("[Application Update] " + std::string(message) + " " + std::string(stackTrace));
}

}  // namespace tovos
