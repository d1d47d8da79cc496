#pragma once
// The window manager: creates windows by name from UI assets, owns every window it created,
// places each UI object under one of the nine screen anchors, steps the visible windows once per
// frame and destroys windows on request.
//
// Destruction is safe from anywhere, a click handler or a window's own step included: the window
// leaves the map at once and its handles read as none, but the object itself is freed only at
// the start of the next OnFrame, after every handler that might still run on it has returned.
//
// Wiring, once at start-up: the UI components are registered with the real time of the host
// (registerUiComponents), the resource manager reads UI assets through that registry
// (ResourceManager::setUiAssets), then the manager is created over the scene, then the drawer
// (with registerDefaultPrefabs). Per frame, after the current state's update: this OnFrame, then
// UIDrawer::OnFrame; the scene step (which runs the effects' tweens and clips) and, after the
// frame, Scene::flushDestroyed. The manager must be gone before the scene is.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Result.h"
#include "platform/scene/Scene.h"
#include "ui/UIWindow.h"

namespace tovos {

namespace platform {
class UIRoot;
}

class UIWindowManager {
  public:
    // The one window manager over the scene (which must outlive it): finds the scene object
    // "Camera" and its nine anchor children. Fails, leaving the first one in place, when a
    // manager exists.
    static Result<std::unique_ptr<UIWindowManager>> create(platform::Scene& scene);
    static UIWindowManager* Singleton() { return s_singleton; }

    ~UIWindowManager();
    UIWindowManager(const UIWindowManager&) = delete;
    UIWindowManager& operator=(const UIWindowManager&) = delete;

    // --- creation ---

    // Makes the windows of that name: a screen's class, so that code which knows the window by
    // name only (the application frame) still gets the screen. Replaces an earlier maker.
    using WindowMaker = std::function<std::shared_ptr<UIWindow>()>;
    void registerWindowClass(std::string_view name, WindowMaker make);

    // The window of that name: the one scheduled for destruction (the destruction is cancelled),
    // the one already registered (the anchor is ignored), or a new window built from the UI
    // asset of that name: a T, or for T = UIWindow the registered class of that name. A missing
    // UI asset logs "Load prefab name = <name> Error " and leaves the window registered without
    // a UI object. Empty when a registered window of that name is not a T.
    template <class T = UIWindow>
    WindowHandle<T> CreateWindow(std::string_view name, Anchor anchor = Anchor::Center) {
        if (std::shared_ptr<UIWindow> existing = takeExisting(name)) {
            return WindowHandle<T>(std::dynamic_pointer_cast<T>(existing));
        }
        std::shared_ptr<T> window;
        if constexpr (std::is_same_v<T, UIWindow>) {
            window = makeRegistered(name);
        } else {
            window = std::make_shared<T>();
        }
        registerAndBuild(window, name, anchor);
        return WindowHandle<T>(window);
    }
    // A screen class names its window: `static constexpr std::string_view kWindowName`.
    template <class T>
    WindowHandle<T> CreateWindow(Anchor anchor = Anchor::Center) {
        return CreateWindow<T>(T::kWindowName, anchor);
    }

    // Instantiates the named UI asset under the scene's roots; unset (with the error logged) when
    // it is missing.
    platform::ObjectHandle InstancePreb(std::string_view assetName);
    // Builds the window's UI object: instantiated, anchored, hidden, OnCreate, effects and
    // colliders collected. False (logged) when its UI asset is missing.
    bool CreatePrefab(UIWindow& window);

    // --- lookups (none when absent) ---

    WindowHandle<UIWindow> GetUIWindow(std::string_view name) const;
    template <class T>
    WindowHandle<T> GetUIWindow() const {
        return GetUIWindow(T::kWindowName).template as<T>();
    }
    // The first object of that name under a shown window, skipping hidden windows and windows
    // parked at a local x below -1000; the window it was found in comes with it.
    std::pair<platform::ObjectHandle, WindowHandle<UIWindow>> FindUIControll(
        std::string_view name) const;
    // The first non-zero screen rectangle of a named active child, looking into hidden windows
    // too (but not parked ones); nullopt when none.
    std::optional<platform::Rect> FindUIControllRect(std::string_view name) const;

    // --- destruction ---

    // Immediately: logs "Window Destoryed, name = <name>", OnDestory, ReleaseWindow, unregistered.
    // Otherwise: scheduled for the next OnFrame (scheduling twice changes nothing).
    void DestroyWindow(UIWindow& window, bool immediately = true);

    // --- every window ---

    void HideAllWindow();
    void UpdateUIData();
    void UpdateWindowUIData(std::string_view name);
    // Runs the action on every window whose state bit (1 << state) is in the mask.
    void ExcuteFuncOnWindowsWithFlag(const std::function<void(UIWindow&)>& action, int mask);

    // Per frame, after the current state's update: steps every window that is not hidden, then
    // destroys the scheduled ones. Windows registered during the step are stepped from the next
    // frame on.
    void OnFrame();
    // The immediate-mode repaint: OnRepaint of every window that is not hidden.
    void OnRepaint();

    platform::ObjectHandle anchorObject(Anchor anchor) const {
        return AnchorObject[static_cast<int>(anchor)];
    }
    platform::UIRoot* uiRoot() const { return mUIRoot; }
    platform::Scene& scene() const { return m_scene; }
    std::size_t windowCount() const { return mWindowMap.size(); }
    // The names of the windows that are not hidden, in the order they were created.
    std::vector<std::string> visibleWindowNames() const;

  private:
    explicit UIWindowManager(platform::Scene& scene);
    void OnCreate();
    std::shared_ptr<UIWindow> takeExisting(std::string_view name);
    // A new window of the class registered for the name, else a plain one.
    std::shared_ptr<UIWindow> makeRegistered(std::string_view name) const;
    void registerAndBuild(std::shared_ptr<UIWindow> window, std::string_view name, Anchor anchor);
    // Runs the action on every window that is not hidden, as the map stood when the call began.
    template <class Action>
    void forEachVisible(Action&& action);

    static inline UIWindowManager* s_singleton = nullptr;

    platform::Scene& m_scene;
    std::array<platform::ObjectHandle, kAnchorCount> AnchorObject{};
    std::map<std::string, std::shared_ptr<UIWindow>, std::less<>> mWindowMap;
    platform::UIRoot* mUIRoot = nullptr;
    std::map<std::string, std::shared_ptr<UIWindow>, std::less<>> mWindowToRemoveList;
    std::map<std::string, WindowMaker, std::less<>> m_windowClasses;
    std::vector<std::shared_ptr<UIWindow>> m_released;  // freed at the next OnFrame
    std::vector<std::shared_ptr<UIWindow>> m_stepBuffer;
    uint64_t m_createdCount = 0;
};

}  // namespace tovos
