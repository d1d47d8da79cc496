#pragma once
// What every screen reaches for: the application and the player state, localized texts,
// coins and prices, the button sound and small control setters that skip missing controls.

#include <cstdint>
#include <string>
#include <string_view>

#include "config/PurchasedItem.h"
#include "ui/UIWindow.h"

namespace tovos {

class GlobalVars;
class TovosApplication;

namespace screen {

// The application; the screens exist only while it does.
TovosApplication& app();
GlobalVars& vars();
bool inGame();

// The localized text of the key (the key itself when the language has none).
std::string text(std::string_view key);

// The stored coin balance; never negative.
int32_t coins();
// Adds (or, negative, takes) coins, the balance staying within 0..int32 max.
void addCoins(int32_t delta);
// Takes the price when the balance covers it; false (nothing taken) otherwise.
bool spendCoins(int32_t price);
// The item's price from the configuration; 0 for None or anything outside the list.
int32_t price(PurchasedItem item);

// The button sound, when sound effects are on.
void playClick();
// The purchase sound, whatever the sound setting.
void playPurchase();

// Setters on the window's named controls; a missing control is skipped.
void setLabel(const UIWindow& window, std::string_view name, std::string text);
void setSprite(const UIWindow& window, std::string_view name, std::string sprite);
void setNumber(const UIWindow& window, std::string_view name, int32_t number, float duration);
void setActive(const UIWindow& window, std::string_view name, bool active);

// Shows the message box with the text; `onOk` (may be empty) runs on its OK for this showing.
void showMessage(std::string message, WindowEffectFinished onOk = nullptr);

}  // namespace screen
}  // namespace tovos
