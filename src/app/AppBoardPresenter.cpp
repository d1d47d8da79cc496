#include "app/AppBoardPresenter.h"

#include <array>

#include "ui/UIWindowManager.h"

namespace tovos {

namespace {

constexpr std::array<std::string_view, 3> kPlayWindows = {"UIGameHead1", "UIGameBottom1",
                                                          "UIMainMenu"};
// Closed by CloseTopDialog: the first of them that is open.
constexpr std::array<std::string_view, 5> kTopDialogs = {
    "UIHowToPlay", "UINoMoreHearts", "UIPurchaseNoTarget", "UIStageInfo", "UIMainMenuExtend"};
constexpr std::array<std::string_view, 3> kPurchaseWindows = {
    "UIPurchaseNoTarget", "UIPurchaseTarget", "UIPurchaseNotEnoughMoney"};

}  // namespace

AppBoardPresenter::AppBoardPresenter(UIWindowManager& windows, BoardPresenter& scene)
    : m_windows(windows), m_scene(scene), m_router(*this, &scene) {}

BoardWindow* AppBoardPresenter::FindWindow(std::string_view name) {
    return dynamic_cast<BoardWindow*>(m_windows.GetUIWindow(name).get());
}

void AppBoardPresenter::show(std::string_view name) {
    if (UIWindow* window = m_windows.GetUIWindow(name).get()) {
        window->ShowWindow();
    }
}

void AppBoardPresenter::hide(std::string_view name) {
    if (UIWindow* window = m_windows.GetUIWindow(name).get()) {
        window->HideWindow();
    }
}

void AppBoardPresenter::notify(BoardNotice notice, int value) {
    switch (notice) {
        case BoardNotice::ShowPlayWindows:
            for (std::string_view name : kPlayWindows) {
                show(name);
            }
            return;
        case BoardNotice::HidePlayWindows:
            for (std::string_view name : kPlayWindows) {
                hide(name);
            }
            return;
        case BoardNotice::CloseTopDialog:
            for (std::string_view name : kTopDialogs) {
                UIWindow* window = m_windows.GetUIWindow(name).get();
                if (window != nullptr && window->Visible()) {
                    window->HideWindow();
                    return;
                }
            }
            return;
        case BoardNotice::ClosePurchaseWindows:
            for (std::string_view name : kPurchaseWindows) {
                hide(name);
            }
            return;
        default:
            break;
    }
    if (m_router.Route(notice, value)) {
        return;
    }
    if (notice == BoardNotice::StageEndDialog) {
        show("UIRetry");
    } else if (notice == BoardNotice::ShowGameEndWindow) {
        show("UIGameEnd");
    }
}

}  // namespace tovos
