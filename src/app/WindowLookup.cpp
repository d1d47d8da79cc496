#include "app/WindowLookup.h"

#include <utility>

#include "ui/UIWindowManager.h"

namespace tovos::frame {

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

}  // namespace tovos::frame
