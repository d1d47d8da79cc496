/*
 * Shows the price of the pending item when the coins fall short, and pauses a running stage
 * meanwhile. The item comes from the shared UsingItem, and the opener may leave a callback in
 * OnCancelFunc. Closing runs that callback and then resumes the board; going to the store does
 * neither.
 */
#include "screens/UIPurchaseNotEnoughMoney.h"

#include <string>

#include <functional>
#include <utility>

#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "board/GameLogic.h"
#include "progress/GlobalVars.h"
#include "screens/ScreenContext.h"

namespace tovos {

void UIPurchaseNotEnoughMoney::OnCreate() {
    AddChildComponentMouseClick("CloseBtn", [this] {
        screen::playClick();
        OnCloseBtn();
    });
    // "Get coins" must leave the player somewhere: it closes as "CloseBtn" does.
    AddChildComponentMouseClick("GetCoinBtn", [this] {
        screen::playClick();
        OnCloseBtn();
    });
    AddChildComponentMouseClick("ShopBtn", [this] {
        screen::playClick();
        HideWindow([] { frame::showWindow("UIStore"); });
    });
    screen::app().screens().Set(kWindowName, "OnCloseBtn", [this] { OnCloseBtn(); });
}

void UIPurchaseNotEnoughMoney::OnShow() {
    const PurchasedItem item = screen::vars().UsingItem;
    const std::string name(PurchasedItemName(item));
    screen::setLabel(*this, "CostLabel", std::to_string(screen::price(item)));
    screen::setLabel(*this, "IntroduceLabel", screen::text("Intro_" + name));
    screen::setSprite(*this, "ItemIcon", name);
    // The prompt can also open outside a stage, where there is nothing to pause.
    if (screen::inGame()) {
        if (GameLogic* board = screen::app().board()) {
            board->PauseGame();
        }
    }
}

void UIPurchaseNotEnoughMoney::OnCloseBtn() {
    HideWindow([] {
        // The notice belongs to this showing: taken, so it never runs for a later one.
        std::function<void()> notice = std::exchange(screen::vars().OnCancelFunc, nullptr);
        // An empty std::function throws when called, so an opener that left no notice is skipped
        // here.
        if (notice) {
            notice();
        }
        // Checked after the notice has run, so a notice that leaves the stage also prevents the
        // resume.
        if (screen::inGame()) {
            if (GameLogic* board = screen::app().board()) {
                board->ResumeGame();
            }
        }
    });
}

}  // namespace tovos
