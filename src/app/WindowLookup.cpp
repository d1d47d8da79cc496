/*
 * Finds windows and controls by name through the window manager's singleton, so callers need hold
 * no window pointers. The window functions go through findWindow, and a missing manager or window
 * turns into null, false or no action.
 */
#include "app/WindowLookup.h"

#include <utility>

#include "app/TovosApplication.h"
#include "ui/UIToolkits.h"
#include "ui/UIWindowManager.h"

namespace tovos::frame {

// The pointer is not owned by the caller; look it up again rather than keep it.
UIWindow* findWindow(std::string_view name) {
    UIWindowManager* windows = UIWindowManager::Singleton();
    return windows != nullptr ? windows->GetUIWindow(name).get() : nullptr;
}

bool isOpen(std::string_view name) {
    const UIWindow* window = findWindow(name);
    return window != nullptr && (window->state() == UIWindowStateEnum::Show ||
                                 window->state() == UIWindowStateEnum::PlayingShowEffect);
}

bool exists(std::string_view name) {
    return findWindow(name) != nullptr;
}

// If the window does not exist, `finished` is dropped without being called, so nothing essential
// may hang on it alone. An empty `finished` takes the overload without a callback.
void showWindow(std::string_view name, WindowEffectFinished finished) {
    if (UIWindow* window = findWindow(name)) {
        if (finished) {
            window->ShowWindow(std::move(finished));
        } else {
            window->ShowWindow();
        }
    }
}

void hideWindow(std::string_view name, WindowEffectFinished finished) {
    if (UIWindow* window = findWindow(name)) {
        if (finished) {
            window->HideWindow(std::move(finished));
        } else {
            window->HideWindow();
        }
    }
}

std::optional<platform::PixelPoint> controlTapPoint(std::string_view name) {
    UIWindowManager* windows = UIWindowManager::Singleton();
    if (windows == nullptr) {
        return std::nullopt;
    }
    const auto [control, window] = windows->FindUIControll(name);
    platform::Scene& scene = windows->scene();
    const platform::SceneObject* object = scene.get(control);
    // The control must exist, be active along with its parents, and have come with a window.
    if (object == nullptr || !object->activeInHierarchy() || !window) {
        return std::nullopt;
    }
    const TovosApplication* app = TovosApplication::Singleton();
    if (app == nullptr) {
        return std::nullopt;
    }
    // The toolkit measures from the top edge; taps come from the bottom edge.
    const platform::Vec2 fromTop = UIToolkits::GetUIObjectScreenPos(scene, control);
    // On a screen 800 pixels high, a control 200 from the top gives y = 600.
    const auto height = static_cast<float>(app->platform().host.screenSize().height);
    return platform::PixelPoint{fromTop.x, height - fromTop.y};
}

}  // namespace tovos::frame
