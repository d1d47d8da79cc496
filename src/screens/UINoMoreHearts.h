#pragma once
// The hearts prompt: the countdown to the next heart, a heart that fills as it runs, five hearts
// for coins and one for a video.

#include <string_view>

#include "screens/ScreenWindow.h"

namespace tovos {

class UINoMoreHearts final : public ScreenWindow {
  public:
    static constexpr std::string_view kWindowName = "UINoMoreHearts";

    // Set by the openers that came from a stage click: closing the purchase message then opens
    // that stage's info.
    bool NeedOpenStageInfoAfterClose = false;

    // Hides the prompt; during a stage also leaves it for the map.
    void Close();
    // Opens the stage info of the current stage when an opener asked for it.
    void ContinuePlay();

    void OnCreate() override;
    void OnUpdate() override;

  private:
    void buyFiveHearts();
    void watchVideo();
    void refreshCountdown();
};

}  // namespace tovos
