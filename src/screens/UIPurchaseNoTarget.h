#pragma once
// Confirms buying and using a booster that needs no board cell: reshuffle, the two stoppers, and
// the play-on items (more moves, more time).

#include <string_view>

#include "screens/ScreenWindow.h"

namespace tovos {

class UIPurchaseNoTarget final : public ScreenWindow {
  public:
    static constexpr std::string_view kWindowName = "UIPurchaseNoTarget";

    void onConfirmClicked();
    void OnCancelClicked();

    void OnCreate() override;
    void OnShow() override;
    void OnHideEffectPlayOver() override;
};

}  // namespace tovos
