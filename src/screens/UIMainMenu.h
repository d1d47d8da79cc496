#pragma once
// The small menu button over the map and over a stage, and its side panel "UIMainMenuExtend":
// Quit (or back to the title), Help, Sound, Music and Settings.

#include <string_view>

#include "screens/ScreenWindow.h"

namespace tovos {

class UIMainMenu final : public ScreenWindow {
  public:
    static constexpr std::string_view kWindowName = "UIMainMenu";
    static constexpr std::string_view kExtendName = "UIMainMenuExtend";

    void showExtendMainMenu();
    void HideExtendMainMenu();
    void OnQuitClicked();
    void RefreshIcons();

    void OnCreate() override;

  private:
    UIWindow* extend() const;
    void switchSound();
    void switchMusic();
    void quitStage();
};

}  // namespace tovos
