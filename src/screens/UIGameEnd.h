#pragma once
// After a lost stage, the play-on offer: more moves or more time for coins, or give up. During
// play, the pause panel opened from the main menu: continue or give up. Both show the target
// summary of the stage.

#include <string_view>

#include "config/PurchasedItem.h"
#include "screens/ScreenWindow.h"

namespace tovos {

class UIGameEnd final : public ScreenWindow {
  public:
    static constexpr std::string_view kWindowName = "UIGameEnd";

    // The booster a play-on sells for the limit that ran out: more moves when no move is left,
    // else more time.
    static PurchasedItem playOnItem();
    // True when the window is (or would be) the play-on offer rather than the pause panel.
    static bool isOffer();

    void OnEndGameClicked();
    void OnPlayOnClicked();

    void OnCreate() override;
    void OnShow() override;

  private:
    void showOffer();
    void showPause();
    void showTargetSummary();
};

}  // namespace tovos
