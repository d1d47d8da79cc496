/*
 * Uses a booster and pays for it in one step. The balance is checked first, then the board applies
 * the item, and only its success leads to the charge, the report and the sound.
 */
#include "screens/BoosterPurchase.h"

#include <string>

#include "app/TovosApplication.h"
#include "board/GameLogic.h"
#include "screens/ScreenContext.h"

namespace tovos {

bool buyAndUseBooster(PurchasedItem item, Position target) {
    TovosApplication& app = screen::app();
    GameLogic* board = app.board();
    const int32_t cost = screen::price(item);
    if (board == nullptr || screen::coins() < cost) {
        return false;
    }
    if (!board->UseItem(item, target)) {
        return false;
    }
    screen::spendCoins(cost);
    app.SubmitUseItemData(PurchasedItemName(item));
    screen::playPurchase();
    return true;
}

}  // namespace tovos
