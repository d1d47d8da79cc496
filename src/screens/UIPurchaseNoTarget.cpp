/*
 * Runs the confirm prompt for boosters that act without a board cell. Showing it fills the labels,
 * price and icon from the shared UsingItem, so an opener has to set that first. Both buttons hide
 * the window and do their real work in the hide callback, where UsingItem is read again. It is
 * cleared after a successful purchase or a cancel.
 */
#include "screens/UIPurchaseNoTarget.h"

#include <string>

#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "board/GameLogic.h"
#include "progress/GlobalVars.h"
#include "screens/BoosterPurchase.h"
#include "screens/ScreenContext.h"

namespace tovos {

namespace {

// These two items extend a game that has ended, so cancelling them has to lead back to the end
// prompt.
bool isPlayOn(PurchasedItem item) {
    return item == PurchasedItem::ItemAfterGame_PlusStep ||
           item == PurchasedItem::ItemAfterGame_PlusTime;
}

}  // namespace

void UIPurchaseNoTarget::OnCreate() {
    AddChildComponentMouseClick("ConfirmBtn", [this] { onConfirmClicked(); });
    AddChildComponentMouseClick("CancelBtn", [this] { OnCancelClicked(); });
    screen::app().screens().Set(kWindowName, "OnCancelClicked", [this] { OnCancelClicked(); });
    screen::app().screens().Set(kWindowName, "OnConfirmClicked", [this] { onConfirmClicked(); });
}

void UIPurchaseNoTarget::OnShow() {
    const PurchasedItem item = screen::vars().UsingItem;
    // The item's name serves both as the sprite name and as the suffix of the text key "Use_" +
    // name.
    const std::string name(PurchasedItemName(item));
    const int32_t cost = screen::price(item);
    screen::setLabel(*this, "IntroduceLabel", screen::text("Use_" + name));
    screen::setLabel(*this, "CostLabel", std::to_string(cost));
    screen::setNumber(*this, "CoinNumber", cost, 0.0f);
    screen::setSprite(*this, "ItemIcon", name);
    const std::string costCaption = screen::text("UIPurchaseTarget_cost");
    screen::setLabel(*this, "CostIntrLabel", costCaption);
    screen::setLabel(*this, "CostIntrLabel1", costCaption);
    screen::app().screens().run("UIGameHead1", "ShowCoin");
}

void UIPurchaseNoTarget::OnHideEffectPlayOver() {
    ScreenWindow::OnHideEffectPlayOver();
    // Pairs with ShowCoin in OnShow and waits for the hide effect to finish.
    screen::app().screens().run("UIGameHead1", "HideCoin");
}

void UIPurchaseNoTarget::onConfirmClicked() {
    screen::playClick();
    // The item of this tap: whatever replaces it while the prompt hides is not bought.
    const PurchasedItem item = screen::vars().UsingItem;
    HideWindow([item] {
        if (screen::vars().UsingItem != item) {
            return;
        }
        // A refused purchase leaves UsingItem set; UIPurchaseNotEnoughMoney reads it when shown.
        if (buyAndUseBooster(item, Position::UnAvailablePos)) {
            screen::vars().UsingItem = PurchasedItem::None;
        }
    });
}

void UIPurchaseNoTarget::OnCancelClicked() {
    screen::playClick();
    HideWindow([] {
        GlobalVars& vars = screen::vars();
        // Tested before the reset below, which would otherwise hide which item was cancelled.
        if (isPlayOn(vars.UsingItem)) {
            frame::showWindow("UIGameEnd");
        }
        vars.UsingItem = PurchasedItem::None;
    });
}

}  // namespace tovos
