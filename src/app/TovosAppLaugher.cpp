/*
 * Sits between the host and the application. onStart builds the scene, then the platform bundle,
 * then the application; a failure on the way leaves a fatal error and no application, which later
 * host calls check for. OnFrame advances the application, its routines and the scene, and
 * onFrameEnd then rebuilds the draw list and decides when the next frame is due. Taps are tested
 * against that list, so they hit what was last drawn.
 */
#include "app/TovosAppLaugher.h"

#include <exception>
#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/Search.h"
#include "platform/scene/UiAsset.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/UICamera.h"
#include "progress/GlobalVars.h"

namespace tovos {

namespace {

constexpr std::string_view kSceneName = "Main";

// The object of that name among the scene file's objects and their children, depth first.
const nlohmann::json* findDescribedObject(const nlohmann::json& objects, std::string_view name,
                                          int depth = 0) {
    constexpr int kDeepestObject = 64;
    if (!objects.is_array() || depth > kDeepestObject) {
        return nullptr;
    }
    for (const nlohmann::json& object : objects) {
        if (!object.is_object()) {
            continue;
        }
        if (const auto it = object.find("name"); it != object.end() && *it == name) {
            return &object;
        }
        if (const auto it = object.find("children"); it != object.end()) {
            if (const nlohmann::json* found = findDescribedObject(*it, name, depth + 1)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

std::string startUpPictureSprite(const platform::JsonAssetSource& assets) {
    const auto loaded = assets.loadJson(platform::JsonAssetKind::Scene, kSceneName);
    if (!loaded.ok() || !loaded.value() || !loaded.value()->json.is_object()) {
        return {};
    }
    const nlohmann::json& scene = loaded.value()->json;
    const auto objects = scene.find("objects");
    const nlohmann::json* picture =
        objects != scene.end() ? findDescribedObject(*objects, kStartUpPictureObject) : nullptr;
    if (picture == nullptr || !picture->contains("components") ||
        !(*picture)["components"].is_array()) {
        return {};
    }
    for (const nlohmann::json& component : (*picture)["components"]) {
        if (component.is_object() && component.value("type", "") == "Sprite" &&
            component.contains("sprite") && component["sprite"].is_string()) {
            return component["sprite"].get<std::string>();
        }
    }
    return {};
}

TovosAppLaugher::TovosAppLaugher(LauncherSetup setup) : m_setup(std::move(setup)) {}

TovosAppLaugher::~TovosAppLaugher() = default;

bool TovosAppLaugher::buildScene() {
    // The clock callback captures the host pointer itself, so clearing m_host in OnQuit does not
    // affect it; the host must exist whenever a component asks for the time.
    platform::HostServices* host = m_host;
    m_libraries = registerGameComponents(m_registry, m_setup.jsonAssets,
                                         [host] { return host->realTimeSinceStartup(); });

    auto loaded = m_setup.jsonAssets.loadJson(platform::JsonAssetKind::Scene, kSceneName);
    if (!loaded.ok() || !loaded.value()) {
        logError(loaded.ok() ? "The scene file \"Main\" is missing" : loaded.error().message);
        return false;
    }
    auto scene = platform::SceneFile::read(loaded.value()->file, loaded.value()->json, m_registry);
    if (!scene.ok()) {
        logError(scene.error().message);
        return false;
    }
    scene.value().instantiate(m_scene);
    m_scene.setAtlasIndex(m_setup.atlas);
    if (platform::SceneObject* global =
            m_scene.get(platform::findObject(m_scene, "GlobalObject"))) {
        global->setKeepAcrossSceneChanges(true);
    }
    m_cameraObject = platform::findObject(m_scene, "Camera");
    return true;
}

void TovosAppLaugher::onStart(platform::HostServices& host) {
    m_host = &host;
    if (!buildScene()) {
        m_fatalError = "The game cannot start without its scene";
        logError(m_fatalError);
        return;
    }
    m_platform.emplace(AppPlatform{host, m_scene, m_registry, m_setup.textAssets,
                                   m_setup.jsonAssets, m_setup.settings, m_setup.wallClock});
    auto application = TovosApplication::create(*m_platform, m_setup.application);
    if (!application) {
        m_fatalError = application.error().message;
        logError(m_fatalError);
        return;
    }
    m_application = std::move(application).value();
    // Set before Init, so a routine started during start-up already has a host to go to.
    m_application->mRoutineHost = this;
    if (!m_application->Init()) {
        m_fatalError = "The game could not start";
        m_application.reset();
        return;
    }
    // Only a missing key gets the 100 coins, so a saved balance of 0 stays 0.
    if (!m_setup.settings.hasKey("coin")) {
        (void)m_setup.settings.setInt("coin", 100);
    }
    // Registered last, so a failed start leaves no handler behind; OnQuit needs the id to remove
    // it.
    m_tapHandler = host.gestures().addHandler(
        platform::GestureKind::Tap, [this](const platform::Gesture& gesture) { onTap(gesture); });
}

std::string TovosAppLaugher::fatalError() const {
    if (m_fatalError.empty() && m_application) {
        return m_application->fatalError();
    }
    return m_fatalError;
}

void TovosAppLaugher::onTap(const platform::Gesture& gesture) {
    const platform::ObjectHandle hit =
        m_drawList.hitTest(m_scene, {gesture.position.x, gesture.position.y});
    // A tap anywhere ends the typing into a field; a tap on a field starts it there.
    if (platform::TextInput* typing = selectedInput()) {
        // Deselecting comes before the click, so a tap on the field already in use can select it
        // again instead of leaving it deselected.
        typing->setSelected(false);
    }
    if (m_scene.isAlive(hit)) {
        m_scene.click(hit);
    }
}

// Searches the scene on each call instead of keeping a pointer that could go stale. Selected
// fields that are hidden or being destroyed are deselected on the way, so they do not take typing
// again when their window returns; if several remain, the last one walked wins.
platform::TextInput* TovosAppLaugher::selectedInput() {
    platform::TextInput* selected = nullptr;
    m_scene.walk([&](platform::SceneObject& object) {
        auto* input = object.getComponent<platform::TextInput>();
        if (input != nullptr && input->selected()) {
            if (object.activeInHierarchy() && !object.isPendingDestroy()) {
                selected = input;
            } else {
                input->setSelected(false);  // hidden with its window
            }
        }
        return !object.isPendingDestroy();
    });
    return selected;
}

void TovosAppLaugher::onTextTyped(std::string_view text) {
    if (platform::TextInput* typing = selectedInput()) {
        typing->insert(text);
    }
}

void TovosAppLaugher::onEditKey(EditKey key) {
    platform::TextInput* typing = selectedInput();
    if (typing == nullptr) {
        return;
    }
    // Whatever is not Backspace submits, so a key added to EditKey needs its own branch here.
    if (key == EditKey::Backspace) {
        typing->backspace();
    } else {
        typing->submit();
    }
}

// Goes to a waiting list because a running routine may call this: growing m_routines during the
// loop in OnFrame could move the function being executed.
void TovosAppLaugher::StartRoutine(Routine routine) {
    m_startedRoutines.push_back(std::move(routine));
}

void TovosAppLaugher::OnFrame() {
    if (!m_application) {
        return;
    }
    try {
        m_application->OnFrame();
        for (std::size_t i = 0; i < m_routines.size();) {
            if (m_routines[i]()) {
                // True means finished. The index stays put after an erase: when B of A, B, C ends
                // at index 1, C moves to 1 and is resumed next.
                m_routines.erase(m_routines.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        // Joined after the loop, so a routine started in onStart sits out the first OnFrame and is
        // resumed in the second.
        for (Routine& routine : m_startedRoutines) {
            m_routines.push_back(std::move(routine));
        }
        m_startedRoutines.clear();
        m_scene.step(m_host->frameTime());
    } catch (const std::exception& error) {
        // A throw skips the rest of the frame's work, the scene step included. A routine that
        // threw is still in m_routines and is resumed again next frame; waiting routines not yet
        // moved over stay queued.
        m_application->ExceptionProcessor(error.what(), "");
    }
}

void TovosAppLaugher::OnFixedStep() {
    if (m_application) {
        m_application->OnFixedStep();
    }
}

void TovosAppLaugher::OnRepaint() {
    if (m_application) {
        m_application->OnRepaint();
    }
}

void TovosAppLaugher::onFrameEnd() {
    if (m_application) {
        m_application->showBoardEvents();  // whatever the routines and the scene step started
    }
    // Destroyed objects go before the draw list is built, so it is made from what remains, and
    // pacing comes last because it compares the finished list.
    m_scene.flushDestroyed();
    if (const platform::UICamera* uiCamera = camera()) {
        if (m_application) {
            m_drawList.setTextScale(m_application->vars().Comfort.textScale());
        }
        m_drawList.build(m_scene, *uiCamera);
    }
    updatePacing();
}

// Asks for the next frame at once (0.0) while something moves. At rest the application's answer is
// used: 0.25 means a frame in a quarter of a second, and a negative value means none is due.
// takeFrameRequest stands first in the condition so that it is called on each update; behind
// another test, short-circuiting could skip it.
void TovosAppLaugher::updatePacing() {
    m_damage.update(m_drawList.items());
    m_pacing.pictureChanged = m_damage.changed();
    m_pacing.changedArea = m_damage.area();
    // A changed picture asks for one more frame at the frame rate: whatever moved it may not
    // have said so, and it is the next frame that shows whether it keeps moving.
    const bool moving = m_scene.takeFrameRequest() || m_pacing.pictureChanged ||
                        !m_routines.empty() || !m_startedRoutines.empty();
    if (moving || !m_application) {
        m_pacing.nextFrameIn = moving ? 0.0 : platform::FramePacing::kNoFrameDue;
        return;
    }
    const double due = m_application->secondsToNextFrame();
    m_pacing.nextFrameIn = due < 0.0 ? platform::FramePacing::kNoFrameDue : due;
}

const platform::UICamera* TovosAppLaugher::camera() const {
    const platform::SceneObject* object = m_scene.get(m_cameraObject);
    return object != nullptr ? object->getComponent<platform::UICamera>() : nullptr;
}

void TovosAppLaugher::OnPause(bool paused) {
    if (!m_application) {
        return;
    }
    m_application->OnPause(paused);
}

void TovosAppLaugher::OnQuit() {
    if (m_application) {
        m_application->OnQuit();
        // Copied before the reset, so fatalError can still answer afterwards; an earlier launcher
        // error is kept.
        if (m_fatalError.empty()) {
            m_fatalError = m_application->fatalError();
        }
    }
    // The game ends while the host's services are still there: its handlers leave them now.
    m_application.reset();
    // The handler captures this, so it must leave the host before the launcher goes. Both checks
    // are needed because onStart may have failed or never run.
    if (m_host != nullptr && m_tapHandler) {
        m_host->gestures().removeHandler(*m_tapHandler);
    }
    m_tapHandler.reset();
    m_host = nullptr;
}

}  // namespace tovos
