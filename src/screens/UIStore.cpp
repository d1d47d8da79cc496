/*
 * Sells coin packs through the purchase service and credits what the service reports back. A buy
 * button only starts a purchase; coins are added later in onPurchased, which the service calls
 * through the callback set in OnCreate and cleared in OnDestory. Closing hides the window, then
 * runs the opener's pending notice, then resumes the board when in a stage.
 */
#include "screens/UIStore.h"

#include <functional>
#include <utility>

#include "app/TovosApplication.h"
#include "board/GameLogic.h"
#include "platform/core/Log.h"
#include "platform/widgets/Button.h"
#include "progress/GlobalVars.h"
#include "screens/ScreenContext.h"

namespace tovos {

void UIStore::OnCreate() {
    AddChildComponentMouseClick("CloseBtn", [this] {
        screen::playClick();
        OnCloseBtn();
    });
    for (int n = 1; n <= kPackCount; ++n) {
        // The number is captured by value, so each button keeps its own: BuyItem3Btn calls
        // OnBuyProduct(3), which buys product index 2.
        AddChildComponentMouseClick("BuyItem" + std::to_string(n) + "Btn", [this, n] {
            screen::playClick();
            OnBuyProduct(n);
        });
    }
    screen::app().screens().Set(kWindowName, "OnCloseBtn", [this] { OnCloseBtn(); });
    screen::app().services().purchase->SetOnPurchased(
        [this](const PurchaseReport& report) { onPurchased(report); });
}

void UIStore::OnDestory() {
    if (TovosApplication* app = TovosApplication::Singleton()) {
        // The callback captures this, so it must be removed before the window is gone. The
        // application itself may already be null here.
        app->services().purchase->SetOnPurchased(nullptr);
    }
}

void UIStore::OnShow() {
    // A price of exactly 60 leaves the first pack enabled; 61 disables it and shows the DisableBtn
    // overlay.
    const bool tooDear = screen::price(screen::vars().UsingItem) > kFirstPackCoverPrice;
    if (auto* first = GetChildComponent<platform::Button>("BuyItem1Btn")) {
        first->setEnabled(!tooDear);
    }
    screen::setActive(*this, "DisableBtn", tooDear);
}

void UIStore::OnCloseBtn() {
    HideWindow();
    // The notice belongs to this showing: taken, so it never runs for a later one.
    std::function<void()> notice = std::exchange(screen::vars().OnCancelFunc, nullptr);
    if (notice) {
        notice();
    }
    if (screen::inGame()) {
        if (GameLogic* board = screen::app().board()) {
            board->ResumeGame();
        }
    }
}

void UIStore::OnBuyProduct(int n) {
    screen::app().services().purchase->Buy(n - 1);
}

void UIStore::onPurchased(const PurchaseReport& report) {
    const ProductList& products = screen::app().services().purchase->Products();
    const IAPItem* known = products.At(report.index);
    // The index alone is not enough: the product ID must match our list too, or a report made
    // against a different list order would credit the wrong pack.
    if (known == nullptr || known->productID != report.product.productID) {
        logError("Store: a purchase of an unknown product \"" + report.product.productID +
                 "\" is not credited");
        return;
    }
    // The insert doubles as the check: it reports false for an ID already in the set, so a
    // repeated report stops here. An empty ID is turned away before it reaches the set.
    if (report.transactionId.empty() || !m_credited.insert(report.transactionId).second) {
        logWarning("Store: purchase \"" + report.transactionId + "\" was credited already");
        return;
    }
    if (known->productType == PType::Consumable) {
        // The value comes from our own list, not from the report.
        screen::addCoins(known->value);
        logInfo("coin....." + std::to_string(screen::coins()));
    }
    screen::showMessage(screen::text("PurchaseSucceed"));
}

}  // namespace tovos
