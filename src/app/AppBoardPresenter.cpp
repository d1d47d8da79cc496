/*
 * Turns the board's notices into windows shown, hidden and closed by name, and into calls of the
 * two advert hooks. notify settles the notices of its switch itself and offers the others to the
 * router, which comes back through findWindow for the receiver. Only two notices have a fallback
 * when the router finds none; any other is dropped. No state is kept here, so whether a window is
 * open is asked of the window manager each time.
 */
#include "app/AppBoardPresenter.h"

#include <array>
#include <utility>

#include "app/ScreenOperations.h"
#include "ui/UIWindowManager.h"

namespace tovos {

namespace {

constexpr std::array<std::string_view, 3> kPlayWindows = {"UIGameHead1", "UIGameBottom1",
                                                          "UIMainMenu"};

// A window and the operation of its screen that closes it as the player's cancel would.
struct Closing {
    std::string_view window;
    std::string_view screen;
    std::string_view operation;  // empty: the window is only hidden
};

// Closed by CloseTopDialog: the first of them that is open.
constexpr std::array<Closing, 5> kTopDialogs = {{
    {"UIHowToPlay", "UIHowToPlay", "OnClose"},
    {"UINoMoreHearts", "UINoMoreHearts", "Close"},
    {"UIPurchaseNoTarget", "UIPurchaseNoTarget", "OnCancelClicked"},
    {"UIStageInfo", "", ""},
    {"UIMainMenuExtend", "UIMainMenu", "HideExtendMainMenu"},
}};
// Closed when play ends: a booster being bought is cancelled, never charged. The coin prompt is
// only hidden, as its close would resume the board.
constexpr std::array<Closing, 3> kPurchaseWindows = {{
    {"UIPurchaseNoTarget", "UIPurchaseNoTarget", "OnCancelClicked"},
    {"UIPurchaseTarget", "UIPurchaseTarget", "OnCancelClicked"},
    {"UIPurchaseNotEnoughMoney", "", ""},
}};

}  // namespace

// The router gets *this before construction has finished, which works because it only stores the
// reference; findWindow is first needed in notify. With null as the fallback presenter, route
// returns false for notices that have no window.
AppBoardPresenter::AppBoardPresenter(UIWindowManager& windows, ScreenOperations& screens,
                                     BoardAdvertHooks adverts)
    : m_windows(windows),
      m_screens(screens),
      m_adverts(std::move(adverts)),
      m_router(*this, nullptr) {}

bool AppBoardPresenter::isOpen(std::string_view name) const {
    const UIWindow* window = m_windows.GetUIWindow(name).get();
    return window != nullptr && (window->state() == UIWindowStateEnum::Show ||
                                 window->state() == UIWindowStateEnum::PlayingShowEffect);
}

void AppBoardPresenter::close(std::string_view window, std::string_view screen,
                              std::string_view operation) {
    // An empty operation skips run altogether, so "UIStageInfo" goes straight to hide. When run
    // returns false the window is hidden as well, so a screen that did not carry out its operation
    // does not leave its window up.
    if (operation.empty() || !m_screens.run(screen, operation)) {
        hide(window);
    }
}

BoardWindow* AppBoardPresenter::findWindow(std::string_view name) {
    // Null both for a window that does not exist and for one that is not a BoardWindow; the router
    // treats the two alike.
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

void AppBoardPresenter::closePurchaseWindows() {
    for (const Closing& prompt : kPurchaseWindows) {
        if (isOpen(prompt.window)) {
            close(prompt.window, prompt.screen, prompt.operation);
        }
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
            // Table order is priority: with "UIHowToPlay" and "UIStageInfo" both open, only
            // "UIHowToPlay" is closed and the other stays.
            for (const Closing& dialog : kTopDialogs) {
                if (isOpen(dialog.window)) {
                    close(dialog.window, dialog.screen, dialog.operation);
                    break;
                }
            }
            // Play has ended: an open play-on offer or pause panel goes with it, and a booster
            // being bought is cancelled.
            if (isOpen("UIGameEnd")) {
                hide("UIGameEnd");
            }
            closePurchaseWindows();
            return;
        case BoardNotice::ClosePurchaseWindows:
            closePurchaseWindows();
            return;
        case BoardNotice::ShowBannerAdvert:
            // The hooks default to empty, and calling an empty std::function throws.
            if (m_adverts.showBanner) {
                m_adverts.showBanner();
            }
            return;
        case BoardNotice::ShowFullScreenAdvert:
            if (m_adverts.showInterstitial) {
                m_adverts.showInterstitial();
            }
            return;
        default:
            break;
    }
    // A false here covers a notice without a window as well as a window that cannot take it.
    // HurryUpSteps, for example, has no window, matches neither fallback below and ends here
    // without effect.
    if (m_router.route(notice, value)) {
        return;
    }
    if (notice == BoardNotice::StageEndDialog) {
        // RefreshData decides the result, so it has to run before the window appears. Its return
        // value is not looked at: "UIRetry" is shown either way.
        m_screens.run("UIRetry", "RefreshData");
        show("UIRetry");
    } else if (notice == BoardNotice::ShowGameEndWindow) {
        show("UIGameEnd");
    }
}

}  // namespace tovos
