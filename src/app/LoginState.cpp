#include "app/LoginState.h"

#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "config/TovosConfig.h"
#include "progress/GlobalVars.h"
#include "ui/UIToolkits.h"
#include "ui/UIWindowManager.h"

namespace tovos {

using frame::hideWindow;
using frame::isOpen;
using frame::showWindow;

LoginState::~LoginState() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void LoginState::setFlow(TLoginFlow flow) {
    if (Instance != nullptr) {
        Instance->CurFlow = flow;
    }
}

namespace {

// The front end's windows but the loading one, made hidden.
void createFrontEndWindows(TovosApplication& app) {
    UIWindowManager& windows = *app.windows();
    windows.CreateWindow("UIMainMenu", Anchor::Top);
    hideWindow("UIMainMenu");
    for (const char* name :
         {"UIQuitConfirm", "UIStageInfo", "UIMap", "UINoMoreHearts", "UIHowToPlay"}) {
        windows.CreateWindow(name);
    }
    windows.CreateWindow("UIDialog", Anchor::Bottom);
    for (const char* name : {"UIStore", "UIPurchaseNotEnoughMoney", "UIMessageBox"}) {
        windows.CreateWindow(name);
    }
    app.screens().run("UIMap", "RefreshButtons");
}

}  // namespace

void LoginState::DoInitState() {
    Instance = this;
    UIWindowManager& windows = *m_app.windows();
    if (!windows.GetUIWindow("UILoading")) {
        // A stage asked for on the command line shows the loading window in the first frame.
        windows.CreateWindow("UILoading", Anchor::Center);
        // The first frame shows only the start-up picture and waits for none of the rest, so
        // the other windows are made in the frame after it, long before the title comes in.
        TovosApplication& app = m_app;
        m_app.StartRoutine([&app] {
            createFrontEndWindows(app);
            return true;
        });
    }
    if (m_app.vars().UseMusic) {
        UIToolkits::PlayMusic(m_app.config().CurAudioList.MapMusic);
    }
    if (isOpen("UIMap")) {
        CurFlow = LoginFlow_Map;
    }
}

void LoginState::DoDeInitState() {
    hideWindow("UIMap");
    hideWindow("UIStageInfo");
    if (Instance == this) {
        Instance = nullptr;
    }
}

void LoginState::OnBackKey() {
    ScreenOperations& screens = m_app.screens();
    // A stage is on its way in: the loading window stays until the stage has taken over.
    if (isOpen("UILoading")) {
        return;
    }
    // Runs the screen's operation, or hides the window when its screen has none.
    const auto close = [&screens](std::string_view window, std::string_view operation) {
        if (!screens.run(window, operation)) {
            hideWindow(window);
        }
    };
    if (isOpen("UIHowToPlay")) {
        close("UIHowToPlay", "OnClose");
    } else if (isOpen("UISettings")) {
        close("UISettings", "OnClose");
    } else if (isOpen("UIMainMenuExtend")) {
        if (!screens.run("UIMainMenu", "HideExtendMainMenu")) {
            hideWindow("UIMainMenuExtend");
        }
    } else if (CurFlow != LoginFlow_Map) {
        if (isOpen("UIQuitConfirm")) {
            hideWindow("UIQuitConfirm");
        } else {
            showWindow("UIQuitConfirm");
        }
    } else if (m_app.vars().InMapFTUE) {
        // A map tutorial holds the screen.
    } else if (isOpen("UIStore")) {
        close("UIStore", "OnCloseBtn");
    } else if (isOpen("UIPurchaseNotEnoughMoney")) {
        close("UIPurchaseNotEnoughMoney", "OnCloseBtn");
    } else if (isOpen("UINoMoreHearts")) {
        close("UINoMoreHearts", "Close");
    } else if (isOpen("UIStageInfo")) {
        hideWindow("UIStageInfo");
        showWindow("UIMainMenu");
    } else if (isOpen("UIMessageBox")) {
        // The message box waits for its own button.
    } else {
        hideWindow("UIMainMenu");
        hideWindow("UIMap");
        showWindow("UILogin");
        CurFlow = LoginFlow_LoginScreen;
    }
}

}  // namespace tovos
