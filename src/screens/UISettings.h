#pragma once
// The settings window, opened from the main menu's side panel: music and effect volumes, the
// wait before the board shows a hint by itself, the left-handed item bar, larger text, the
// colour-blind aid, click to swap, reduced motion, and the save's export to a file in the data
// folder and import back from it. Every change is stored at once.

#include <string_view>

#include "screens/ScreenWindow.h"

namespace tovos {

class UISettings final : public ScreenWindow {
  public:
    static constexpr std::string_view kWindowName = "UISettings";

    // Hides the window and gives the screen back to the side panel's owner.
    void OnClose();
    // The progress to "tovos-save.json" in the data folder, and back from it (front end only);
    // each says in a message what happened.
    static void exportSave();
    static void importSave();

    void OnCreate() override;
    void OnShow() override;

  private:
    void showValues();
    void onMusicVolume(int step);
    void onEffectsVolume(int step);
    void onHintDelay();
    void onLeftHanded(bool on);
    // Click to swap: its toggle's handler and the stored value on it.
    void createClickToSwap();
    void showClickToSwap();
    void onLargerText(bool on);
    // The colour-blind aid's row: an outline and a symbol on each tovo.
    void createColourAidRow();
    void showColourAid();
    // Reduced motion: the flashes go at once, the falls and the reward skip from the next stage.
    void bindReducedMotion();
    void showReducedMotion();
};

}  // namespace tovos
