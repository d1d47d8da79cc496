/*
 * Creates, finds, steps and destroys the windows of one scene, keyed by asset name. A new window
 * is registered first and then built from its asset under one of the anchors that OnCreate looked
 * up. Each OnFrame steps the windows that are not hidden and then carries out the queued
 * destructions. Destroyed windows stay in m_released until the next OnFrame, so code still running
 * inside them can return. Hooks and actions may change the window map, so the loops that call them
 * work on a copied list.
 */
#include "ui/UIWindowManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Search.h"
#include "platform/widgets/UIRoot.h"
#include "runtime/ResourceManager.h"

namespace tovos {

using platform::ObjectHandle;
using platform::SceneObject;

namespace {

// The order must match the Anchor enum, whose values index this table and AnchorObject: entry 3 is
// "TopRightAnchor", as Anchor::TopRight is 3.
constexpr std::array<std::string_view, kAnchorCount> kAnchorNames = {
    "CenterAnchor", "TopLeftAnchor",    "TopAnchor",    "TopRightAnchor",    "LeftAnchor",
    "RightAnchor",  "BottomLeftAnchor", "BottomAnchor", "BottomRightAnchor",
};

// Windows parked far to the left are out of sight and out of the control searches.
constexpr float kParkedX = -1000.0f;

bool isParked(const platform::Scene& scene, const UIWindow& window) {
    const SceneObject* object = scene.get(window.uiObject());
    // The x is local, so it is measured from the window's anchor. Exactly -1000 is not yet parked,
    // and a window without a UI object never is.
    return object != nullptr && object->localPosition().x < kParkedX;
}

}  // namespace

Result<std::unique_ptr<UIWindowManager>> UIWindowManager::create(platform::Scene& scene) {
    if (s_singleton != nullptr) {
        std::string message = "UIWindowManager: an instance already exists";
        logError(message);
        return Error{std::move(message)};
    }
    std::unique_ptr<UIWindowManager> manager(new UIWindowManager(scene));
    // Set before OnCreate, so the instance can already be reached while it sets itself up. The
    // destructor clears it, after which create can succeed again.
    s_singleton = manager.get();
    manager->OnCreate();
    return manager;
}

UIWindowManager::UIWindowManager(platform::Scene& scene) : m_scene(scene) {}

UIWindowManager::~UIWindowManager() {
    if (s_singleton == this) {
        s_singleton = nullptr;
    }
}

void UIWindowManager::OnCreate() {
    const ObjectHandle camera = platform::findObject(m_scene, "Camera");
    if (!m_scene.isAlive(camera)) {
        logError("UIWindowManager: the scene has no object \"Camera\"");
        return;
    }
    for (int i = 0; i < kAnchorCount; ++i) {
        AnchorObject[i] = platform::findPath(m_scene, camera, kAnchorNames[i]);
        if (!m_scene.isAlive(AnchorObject[i])) {
            // A missing anchor is only logged, and the remaining ones are still looked up.
            logError("UIWindowManager: \"Camera\" has no child \"" + std::string(kAnchorNames[i]) +
                     "\"");
        }
    }
    // Takes the nearest UIRoot, starting at the camera object itself and moving up through its
    // parents.
    for (SceneObject* o = m_scene.get(camera); o != nullptr; o = m_scene.get(o->parent())) {
        if (auto* root = o->getComponent<platform::UIRoot>()) {
            mUIRoot = root;
            break;
        }
    }
}

std::shared_ptr<UIWindow> UIWindowManager::takeExisting(std::string_view name) {
    // A window queued for destruction is still in mWindowMap too, so dropping the queue entry is
    // enough to cancel the destruction and hand the same window back.
    if (auto it = mWindowToRemoveList.find(name); it != mWindowToRemoveList.end()) {
        std::shared_ptr<UIWindow> window = std::move(it->second);
        mWindowToRemoveList.erase(it);
        return window;
    }
    if (auto it = mWindowMap.find(name); it != mWindowMap.end()) {
        return it->second;
    }
    return nullptr;
}

void UIWindowManager::registerWindowClass(std::string_view name, WindowMaker make) {
    // A later registration under the same name replaces the earlier one; windows already made keep
    // their class.
    m_windowClasses.insert_or_assign(std::string(name), std::move(make));
}

std::shared_ptr<UIWindow> UIWindowManager::makeRegistered(std::string_view name) const {
    // An unknown name, an empty maker and a maker that returns null all fall through to a plain
    // UIWindow, so the result is never null.
    if (auto it = m_windowClasses.find(name); it != m_windowClasses.end() && it->second) {
        if (std::shared_ptr<UIWindow> window = it->second()) {
            return window;
        }
    }
    return std::make_shared<UIWindow>();
}

void UIWindowManager::registerAndBuild(std::shared_ptr<UIWindow> window, std::string_view name,
                                       Anchor anchor) {
    window->prefabName = std::string(name);
    window->mAnchor = anchor;
    window->m_scene = &m_scene;
    window->m_creationSerial = ++m_createdCount;
    // Taken before the move below empties the pointer. From then on the map keeps the window
    // alive, so the name must not be in the map yet: emplace would leave an existing entry in
    // place and not store this window.
    UIWindow& built = *window;
    // Registered before it is built, so its OnCreate may create windows and find itself.
    mWindowMap.emplace(std::string(name), std::move(window));
    CreatePrefab(built);
}

ObjectHandle UIWindowManager::InstancePreb(std::string_view assetName) {
    ResourceManager* resources = ResourceManager::Singleton();
    const platform::UiAsset* asset =
        resources != nullptr ? resources->GetUIPrefabByName(assetName) : nullptr;
    // A missing resource manager and an unknown asset end in the same log line and an unset
    // handle.
    if (asset == nullptr) {
        logError("Load prefab name = " + std::string(assetName) + " Error ");
        return {};
    }
    return asset->instantiate(m_scene);
}

bool UIWindowManager::CreatePrefab(UIWindow& window) {
    const ObjectHandle object = InstancePreb(window.prefabName);
    if (!m_scene.isAlive(object)) {
        // The window stays registered without a UI object, and neither OnCreate nor AfterCreate is
        // called for it.
        return false;
    }
    window.mUIObject = object;
    window.SetAnchor(anchorObject(window.mAnchor));
    // Hidden before the screen's own setup, matching the initial Hide state.
    window.DoHideWindow();
    // Runs before AfterCreate, so effect players and colliders that a screen adds here are still
    // collected. Until then the effect list is empty, and a show started from OnCreate has no
    // effect to wait for.
    window.OnCreate();
    window.AfterCreate();
    return true;
}

WindowHandle<UIWindow> UIWindowManager::GetUIWindow(std::string_view name) const {
    // A window that is only queued for destruction is still found until OnFrame removes it.
    const auto it = mWindowMap.find(name);
    return it != mWindowMap.end() ? WindowHandle<UIWindow>(it->second) : WindowHandle<UIWindow>();
}

std::pair<ObjectHandle, WindowHandle<UIWindow>> UIWindowManager::FindUIControll(
    std::string_view name) const {
    for (const auto& [windowName, window] : mWindowMap) {
        if (window->state() == UIWindowStateEnum::Hide || isParked(m_scene, *window)) {
            continue;
        }
        // Inactive controls are found as well, since only the window's own state and position are
        // tested. If several windows have the name, the first in map order wins.
        const ObjectHandle found = platform::findChild(m_scene, window->uiObject(), name);
        if (m_scene.isAlive(found)) {
            return {found, WindowHandle<UIWindow>(window)};
        }
    }
    return {};
}

std::optional<platform::Rect> UIWindowManager::FindUIControllRect(std::string_view name) const {
    for (const auto& [windowName, window] : mWindowMap) {
        if (isParked(m_scene, *window)) {
            continue;
        }
        const platform::Rect rect = window->GetChildRect(name);
        // An all-zero rectangle stands for not found. A control without a measurable size but with
        // a position, such as (120, 40, 0, 0), still counts as found.
        if (rect != platform::Rect{}) {
            return rect;
        }
    }
    return std::nullopt;
}

void UIWindowManager::DestroyWindow(UIWindow& window, bool immediately) {
    const auto it = mWindowMap.find(window.prefabName);
    // Compares the pointer as well as the name, so a stale reference cannot destroy a newer window
    // of the same name.
    if (it == mWindowMap.end() || it->second.get() != &window) {
        return;  // not ours, or already destroyed
    }
    if (!immediately) {
        // Queuing the same window twice keeps one entry. It stays registered and is still stepped
        // until the queue is worked off.
        mWindowToRemoveList.try_emplace(window.prefabName, it->second);
        return;
    }
    logInfo("Window Destoryed, name = " + window.prefabName);
    // Holds the window through the erasures below, which drop the manager's other references while
    // its name is still being read.
    std::shared_ptr<UIWindow> kept = it->second;
    window.OnDestory();
    window.ReleaseWindow();
    // Set only after both hooks, so handles to the window still resolve inside OnDestory and
    // ReleaseWindow.
    window.m_released = true;
    // Erased by name and not through the iterator, because the hooks above may have changed the
    // map.
    mWindowMap.erase(window.prefabName);
    mWindowToRemoveList.erase(window.prefabName);
    m_released.push_back(std::move(kept));
}

std::vector<std::string> UIWindowManager::visibleWindowNames() const {
    std::vector<const UIWindow*> shown;
    for (const auto& [name, window] : mWindowMap) {
        if (window->state() != UIWindowStateEnum::Hide) {
            shown.push_back(window.get());
        }
    }
    // The map order says nothing about age, so the names are put in order of creation, oldest
    // first.
    std::sort(shown.begin(), shown.end(), [](const UIWindow* a, const UIWindow* b) {
        return a->creationSerial() < b->creationSerial();
    });
    std::vector<std::string> names;
    names.reserve(shown.size());
    for (const UIWindow* window : shown) {
        names.push_back(window->name());
    }
    return names;
}

template <class Action>
void UIWindowManager::forEachVisible(Action&& action) {
    // Moved out and back, so a call made from inside an action (a window hiding every window
    // from its own step) fills a buffer of its own instead of this one.
    std::vector<std::shared_ptr<UIWindow>> windows = std::move(m_stepBuffer);
    windows.clear();
    for (const auto& [name, window] : mWindowMap) {
        if (window->state() != UIWindowStateEnum::Hide) {
            windows.push_back(window);
        }
    }
    for (const std::shared_ptr<UIWindow>& window : windows) {
        // Tested again because an earlier action may have hidden or destroyed this window after
        // the list was filled. Windows shown during the pass are not visited unless they were
        // already listed.
        if (!window->isReleased() && window->state() != UIWindowStateEnum::Hide) {
            action(*window);
        }
    }
    windows.clear();
    m_stepBuffer = std::move(windows);
}

void UIWindowManager::HideAllWindow() {
    // Windows with hide effects only begin to hide here and count as visible until those effects
    // end.
    forEachVisible([](UIWindow& window) { window.HideWindow(); });
}

void UIWindowManager::UpdateUIData() {
    forEachVisible([](UIWindow& window) { window.UpdateUIData(); });
}

void UIWindowManager::UpdateWindowUIData(std::string_view name) {
    if (UIWindow* window = GetUIWindow(name).get()) {
        if (window->state() != UIWindowStateEnum::Hide) {
            window->UpdateUIData();
        }
    }
}

void UIWindowManager::ExcuteFuncOnWindowsWithFlag(const std::function<void(UIWindow&)>& action,
                                                  int mask) {
    std::vector<std::shared_ptr<UIWindow>> windows;
    for (const auto& [name, window] : mWindowMap) {
        // Each state is one bit: Hide 1, PlayingShowEffect 2, Show 4, PlayingHideEffect 8. A mask
        // of 6 picks windows that are showing or shown. The state is read only here, so a window
        // whose state changes during the pass still gets the action.
        if ((mask & (1 << static_cast<int>(window->state()))) != 0) {
            windows.push_back(window);
        }
    }
    for (const std::shared_ptr<UIWindow>& window : windows) {
        if (!window->isReleased()) {
            action(*window);
        }
    }
}

void UIWindowManager::OnFrame() {
    // Every handler that could still run on these has returned by now.
    m_released.clear();

    forEachVisible([](UIWindow& window) { window.OnUpdate(); });

    // Runs after the steps, so a window queued during its own OnUpdate goes in the same frame. The
    // first entry is read afresh each time because OnDestory may queue or cancel others, and it is
    // erased before the call so that the loop always advances.
    while (!mWindowToRemoveList.empty()) {
        std::shared_ptr<UIWindow> window = mWindowToRemoveList.begin()->second;
        mWindowToRemoveList.erase(mWindowToRemoveList.begin());
        DestroyWindow(*window, true);
    }
}

void UIWindowManager::OnRepaint() {
    forEachVisible([](UIWindow& window) { window.OnRepaint(); });
}

}  // namespace tovos
