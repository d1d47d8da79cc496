/*
 * Tells the window manager which class to build for each window name. Registration only stores
 * factories, so no window is constructed here. Windows without special behaviour share
 * ScreenWindow, and the others are registered through add() under the name their class declares.
 * Two screens also register operations with the application's screens, which needs the application
 * to exist already.
 */
#include "screens/RegisterScreens.h"

#include <memory>

#include "app/TovosApplication.h"
#include "screens/ScreenWindow.h"
#include "screens/UIBloomingTime.h"
#include "screens/UIDialog.h"
#include "screens/UIFTUE.h"
#include "screens/UIGameBottom1.h"
#include "screens/UIGameEnd.h"
#include "screens/UIGameHead1.h"
#include "screens/UIHowToPlay.h"
#include "screens/UILogin.h"
#include "screens/UIMainMenu.h"
#include "screens/UIMap.h"
#include "screens/UIMessageBox.h"
#include "screens/UINoMoreHearts.h"
#include "screens/UIPurchaseNoTarget.h"
#include "screens/UIPurchaseNotEnoughMoney.h"
#include "screens/UIPurchaseTarget.h"
#include "screens/UIQuitConfirm.h"
#include "screens/UIRetry.h"
#include "screens/UISettings.h"
#include "screens/UIStageEditor.h"
#include "screens/UIStageInfo.h"
#include "screens/UIStageTarget.h"
#include "screens/UIStore.h"
#include "ui/UIWindowManager.h"

namespace tovos {

namespace {

// Screen must offer a kWindowName and a constructor without arguments; a class lacking either
// fails to compile here.
template <class Screen>
void add(UIWindowManager& windows) {
    // The factory captures nothing and returns a new object on each call, so it keeps no window
    // alive itself.
    windows.registerWindowClass(Screen::kWindowName, [] { return std::make_shared<Screen>(); });
}

}  // namespace

void registerScreens(UIWindowManager& windows) {
    // Windows with no behaviour of their own beyond their localized texts.
    for (const char* plain : {"UILoading", "UIGameBackground", "UIMapHeart", "UIMainMenuExtend"}) {
        // The four names share a class but not an object, since each call makes a separate
        // ScreenWindow.
        windows.registerWindowClass(plain, [] { return std::make_shared<ScreenWindow>(); });
    }
    add<UILogin>(windows);
    add<UIMainMenu>(windows);
    add<UIQuitConfirm>(windows);
    add<UIMessageBox>(windows);
    add<UIMap>(windows);
    add<UINoMoreHearts>(windows);
    add<UIPurchaseNoTarget>(windows);
    add<UIPurchaseTarget>(windows);
    add<UIPurchaseNotEnoughMoney>(windows);
    add<UIStore>(windows);
    add<UIStageInfo>(windows);
    add<UIGameHead1>(windows);
    add<UIGameBottom1>(windows);
    add<UIStageTarget>(windows);
    add<UIGameEnd>(windows);
    add<UIRetry>(windows);
    add<UIBloomingTime>(windows);
    add<UIHowToPlay>(windows);
    add<UISettings>(windows);
    add<UIStageEditor>(windows);
    add<UIFTUE>(windows);
    add<UIDialog>(windows);
    // Both are made on first use; what others ask of them is there from the start.
    if (TovosApplication* app = TovosApplication::Singleton()) {
        // Without an application these two calls are skipped, while the window classes above stay
        // registered. Code that needs the operations must therefore have the application created
        // before registerScreens runs.
        UIFTUE::registerOperations(app->screens());
        UIDialog::registerOperations(app->screens());
    }
}

}  // namespace tovos
