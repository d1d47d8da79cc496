/*
 * Wires the two buttons of the quit prompt: confirming ends the application, cancelling hides the
 * prompt and shows the main menu.
 */
#include "screens/UIQuitConfirm.h"

#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "screens/ScreenContext.h"

namespace tovos {

void UIQuitConfirm::OnCreate() {
    AddChildComponentMouseClick("ConfirmBtn", [] {
        screen::playClick();
        screen::app().quit();
    });
    AddChildComponentMouseClick("CancelBtn", [this] {
        screen::playClick();
        HideWindow();
        frame::showWindow("UIMainMenu");
    });
}

}  // namespace tovos
