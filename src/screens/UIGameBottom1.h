#pragma once
// The item bar of a stage: reshuffle, hammer and, on a timed or chocolate stage, the stopper of
// that stage, then the free hint. A booster's button starts its purchase; the stopper's button is
// greyed while a stopper runs.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "config/PurchasedItem.h"
#include "platform/scene/ObjectHandle.h"
#include "screens/ScreenWindow.h"

namespace tovos {

namespace platform {
class Scene;
}

class UIGameBottom1 final : public ScreenWindow {
  public:
    static constexpr std::string_view kWindowName = "UIGameBottom1";

    // Greys the third button while a stopper is active, enables the rest.
    void UpdateItemButtons();
    // Starts buying the booster: its purchase prompt, or the not-enough-coins prompt. Nothing
    // unless the board is in play and a swap could start.
    void UserOrBuyItem(PurchasedItem item);
    PurchasedItem buttonItem(int index) const { return m_items.at(static_cast<size_t>(index)); }
    // The free hint button: shows the board's hint now; false when the board takes no move.
    static bool showFreeHint();
    // The buttons where the asset has them, or mirrored for a left-handed player.
    void applyHandedness();

    void OnCreate() override;
    void OnShow() override;
    void OnUpdate() override;

  private:
    struct AuthoredX {
        platform::ObjectHandle handle;
        float x = 0.0f;
    };
    void rememberAuthoredX(const platform::Scene& objects, const std::string& name);
    void onThirdButton();
    bool stopperActive() const;

    std::array<PurchasedItem, 3> m_items{PurchasedItem::ItemInGame_Resort,
                                         PurchasedItem::ItemInGame_Hammer, PurchasedItem::None};
    // The stopper state last shown, so the buttons follow a stopper that starts or ends.
    bool m_shownStopper = false;
    bool m_shownLeftHanded = false;
    std::vector<AuthoredX> m_authoredX;  // the buttons' x as the asset places them
};

}  // namespace tovos
