#pragma once
// The stage info between the map and a stage: the stage's number, stars, type and top score,
// and three pre-game boosters as toggles with their prices. Play pays the toggled boosters,
// takes a heart and starts the stage (from the front end through "UILoading"; inside a stage,
// the replay after a stage end, by rebuilding the board).

#include <array>
#include <cstdint>
#include <string_view>

#include "config/PurchasedItem.h"
#include "screens/ScreenWindow.h"

namespace tovos {

class UIStageInfo final : public ScreenWindow {
  public:
    static constexpr std::string_view kWindowName = "UIStageInfo";
    static constexpr int kSlots = 3;

    // Switches every toggle off without its notice; the total goes back to 0.
    void ClearToggles();
    int32_t GetCurCost() const { return m_moneyCost; }
    // The booster kind of slot 0..2 (as last shown).
    PurchasedItem slotItem(int slot) const { return m_items.at(static_cast<size_t>(slot)); }

    void OnToggle();
    void OnCloseClicked();
    void OnPlayClicked();
    // A stage already won played again without a heart; its result is not recorded.
    void onPracticeClicked();

    void OnCreate() override;
    void OnShow() override;

  private:
    void RefreshTotalMoney();
    // Runs once the window has hidden for lack of coins: the not-enough-coins prompt takes over.
    void handOverToNotEnoughCoins(PurchasedItem wanted);
    static void startReplay();
    // Into the stage: a new board over a running stage, or the stage from the map.
    void enterStage();

    std::array<PurchasedItem, kSlots> m_items{PurchasedItem::ItemPreGame_PlusStep,
                                              PurchasedItem::ItemPreGame_AddEatColor,
                                              PurchasedItem::ItemPreGame_ExtraScore};
    int32_t m_moneyCost = 0;
    // Set while toggles are changed by this window itself, so their notices are not taken as
    // the player's.
    bool m_settingToggles = false;
};

}  // namespace tovos
