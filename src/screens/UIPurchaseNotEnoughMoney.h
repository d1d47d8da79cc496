#pragma once
// Tells the player the coins do not cover the item in question and offers the store.

#include <string_view>

#include "screens/ScreenWindow.h"

namespace tovos {

class UIPurchaseNotEnoughMoney final : public ScreenWindow {
  public:
    static constexpr std::string_view kWindowName = "UIPurchaseNotEnoughMoney";

    // Hides the prompt, then runs the opener's cancel notice and resumes a stage.
    void OnCloseBtn();

    void OnCreate() override;
    void OnShow() override;
};

}  // namespace tovos
