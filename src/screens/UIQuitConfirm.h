#pragma once
// Asks whether to leave the game.

#include <string_view>

#include "screens/ScreenWindow.h"

namespace tovos {

class UIQuitConfirm final : public ScreenWindow {
  public:
    static constexpr std::string_view kWindowName = "UIQuitConfirm";
    void OnCreate() override;
};

}  // namespace tovos
