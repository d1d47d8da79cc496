/*
 * Swaps between a small menu button window and its side panel: opening the panel hides the button
 * window and, in a stage, pauses the board, and closing it undoes both. The sound and music
 * switches flip flags in the shared GlobalVars, store them as player data and redraw the icons
 * from those flags. Quit goes one of three ways, depending on what is up: leave the stage, leave
 * the map for the title, or ask for confirmation.
 */
#include "screens/UIMainMenu.h"

#include "app/LoginState.h"
#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "board/GameLogic.h"
#include "config/TovosConfig.h"
#include "platform/scene/Scene.h"
#include "progress/GlobalVars.h"
#include "screens/ScreenContext.h"
#include "screens/UISettings.h"
#include "ui/UIToolkits.h"
#include "ui/UIWindowManager.h"

namespace tovos {

using frame::hideWindow;
using frame::isOpen;
using frame::showWindow;

// Looked up by name at each call, so no pointer is kept; callers test for null before they touch
// the panel.
UIWindow* UIMainMenu::extend() const {
    return UIWindowManager::Singleton()->GetUIWindow(kExtendName).get();
}

void UIMainMenu::OnCreate() {
    UIWindowManager& windows = *UIWindowManager::Singleton();
    // The panel has to exist before extend() asks for it below, or none of its buttons would be
    // wired.
    windows.CreateWindow(kExtendName, Anchor::Left);
    windows.CreateWindow(UISettings::kWindowName, Anchor::Center);
    AddChildComponentMouseClick("MainBtn", [this] {
        screen::playClick();
        showExtendMainMenu();
    });
    if (UIWindow* panel = extend()) {
        screen::setLabel(*panel, "HelpBtnText", screen::text("UIMainMenu_Help"));
        panel->AddChildComponentMouseClick("QuitBtn", [this] {
            screen::playClick();
            OnQuitClicked();
        });
        panel->AddChildComponentMouseClick("HelpBtn", [] {
            screen::playClick();
            showWindow("UIHowToPlay");
            hideWindow(kExtendName);
        });
        panel->AddChildComponentMouseClick("SoundBtn", [this] { switchSound(); });
        panel->AddChildComponentMouseClick("MusicBtn", [this] { switchMusic(); });
        panel->AddChildComponentMouseClick("SettingsBtn", [] {
            // The stage stays paused under the settings; closing them resumes it.
            screen::playClick();
            hideWindow(kExtendName);
            showWindow(UISettings::kWindowName);
        });
        // The panel has a MainBtn of its own, separate from the one wired above on this window; it
        // and HideBtn both close the panel.
        for (const char* name : {"MainBtn", "HideBtn"}) {
            panel->AddChildComponentMouseClick(name, [this] {
                screen::playClick();
                HideExtendMainMenu();
            });
        }
    }
    // Registered by window and operation name, so other screens can run these two without holding
    // this window.
    ScreenOperations& operations = screen::app().screens();
    operations.Set(kWindowName, "HideExtendMainMenu", [this] { HideExtendMainMenu(); });
    operations.Set(kWindowName, "OnQuitClicked", [this] { OnQuitClicked(); });
}

void UIMainMenu::showExtendMainMenu() {
    UIWindow* panel = extend();
    if (panel == nullptr) {
        return;
    }
    panel->ShowWindow();
    RefreshIcons();
    // Quit needs something to leave, a stage or the open map; elsewhere the button is hidden.
    screen::setActive(*panel, "QuitBtn", screen::inGame() || isOpen("UIMap"));
    if (screen::inGame()) {
        if (GameLogic* board = screen::app().board()) {
            board->PauseGame();
        }
    }
    HideWindow();
}

void UIMainMenu::HideExtendMainMenu() {
    hideWindow(kExtendName);
    if (screen::inGame()) {
        if (GameLogic* board = screen::app().board()) {
            board->ResumeGame();
        }
    }
    ShowWindow();
}

void UIMainMenu::RefreshIcons() {
    UIWindow* panel = extend();
    if (panel == nullptr) {
        return;
    }
    const GlobalVars& vars = screen::vars();
    screen::setSprite(*panel, "MusicIcon",
                      vars.UseMusic ? "Button_MusicOn_MainMenu" : "Button_MusicOff_MainMenu");
    screen::setSprite(*panel, "SoundIcon",
                      vars.UseSFX ? "Button_SoundOn_MainMenu" : "Button_SoundOff_MainMenu");
    screen::setLabel(
        *panel, "QuitBtnText",
        screen::text(screen::inGame() ? "UIMainMenu_Button_Quit" : "UIMainMenu_Button_MainMenu"));
}

void UIMainMenu::switchSound() {
    GlobalVars& vars = screen::vars();
    // The flag has to change before RefreshIcons runs, because the icon is picked from it.
    vars.UseSFX = !vars.UseSFX;
    vars.setPlayerData("SFX", vars.UseSFX ? 1 : 0);
    screen::playClick();
    RefreshIcons();
}

void UIMainMenu::switchMusic() {
    screen::playClick();
    GlobalVars& vars = screen::vars();
    vars.UseMusic = !vars.UseMusic;
    vars.setPlayerData("Music", vars.UseMusic ? 1 : 0);
    // Turning music on starts a track just when none is playing: the board's own in a stage, the
    // map's elsewhere.
    if (!vars.UseMusic) {
        UIToolkits::StopMusic();
    } else if (!UIToolkits::IsPlayingMusic()) {
        GameLogic* board = screen::app().board();
        if (screen::inGame() && board != nullptr) {
            board->PlayMusic();
        } else {
            UIToolkits::PlayMusic(screen::app().config().CurAudioList.MapMusic);
        }
    }
    RefreshIcons();
}

void UIMainMenu::OnQuitClicked() {
    hideWindow(kExtendName);
    TovosApplication& app = screen::app();
    // A tutorial up ends, and lets go of the board.
    app.screens().run("UIFTUE", "EndFTUE");
    if (screen::inGame()) {
        quitStage();
    } else if (isOpen("UIMap")) {
        // A running map tutorial ends with the map.
        app.screens().run("UIFTUE", "EndFTUE");
        // UIMap::OnUpdate holds back the marker slide while this flag is set, so it must not
        // survive into the next showing of the map.
        app.vars().InMapFTUE = false;
        hideWindow("UIMap");
        showWindow("UILogin");
        LoginState::setFlow(LoginFlow_LoginScreen);
    } else {
        showWindow("UIQuitConfirm");
    }
}

void UIMainMenu::quitStage() {
    TovosApplication& app = screen::app();
    hideWindow("UIStageEditor");
    GameLogic* board = app.board();
    if (board == nullptr) {
        return;
    }
    const StageData& stage = app.vars().CurStageData;
    // The stage record keeps the full step limit and the board's copy is compared with it: 20
    // against 20 means no move was made, 19 against 20 means play has begun. A limit of 0 never
    // counts as untouched, so such a stage goes to the pause panel.
    const bool noMoveYet =
        stage.StepLimit > 0 && board->State().PlayingStageData.StepLimit == stage.StepLimit;
    if (noMoveYet) {
        // Nothing was played: the heart goes back (practice took none).
        board->ResumeGame();
        if (!app.vars().Practice) {
            app.vars().AddHeart(1);
        }
        board->PlayEndGameAnim();
        board->ClearGame();
        app.ChangeState(Login);
        showWindow("UIMap");
        LoginState::setFlow(LoginFlow_Map);
        return;
    }
    // The pause panel: the board stays paused until it continues or the stage is given up.
    board->PauseGame();
    showWindow("UIGameEnd");
}

}  // namespace tovos
