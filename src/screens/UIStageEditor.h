#pragma once
// The stage editor: a panel at the right edge over a running stage (development mode only). It
// picks the tool a tap on a board cell applies, edits the stage's numbers and target, restarts,
// reseeds, reshuffles and hints, and saves the stage as designed to its level file, which the
// next load of that stage reads.

#include <cstdint>
#include <string>
#include <string_view>

#include "screens/ScreenWindow.h"
#include "stage/GridFlag.h"

namespace tovos {

class UIStageEditor final : public ScreenWindow {
  public:
    static constexpr std::string_view kWindowName = "UIStageEditor";
    // The bits the fourteen "GridFlag" toggles stand for: GenerateTovo .. Iron.
    static constexpr int kGridToggleCount = 14;

    // Opens the editor over the stage: the window is made at the right edge on first use.
    static void open();

    void OnCreate() override;
    void OnShow() override;
    void OnUpdate() override;
    // However the editor goes (its close button, the main menu's quit), the tools stop.
    void OnHide() override;

    // The fields and toggles from the loaded stage and the board's working copy.
    void refreshControls();
    void Save();
    void revert();
    void restart();
    void reSeed();
    void Close();

    // True when a tap at the screen pixel (origin bottom-left) lands on the panel: it is the
    // panel's, even where the board lies under it.
    bool coversTap(float x, float y) const;

    // The status line: what the last save or revert did, or why it was refused.
    const std::string& statusText() const { return m_status; }

  private:
    void showPage(std::string_view page);
    void selectGridFromToggles();
    void setGridPreset(GridFlags value);
    void selectPortalTool(int32_t flag);
    void setStatus(std::string text);
    std::string inputText(std::string_view name) const;
    void setInput(std::string_view name, std::string text);
    void setLabelText(std::string_view name, std::string text);
    // Sends the board's editing taps here while the editor is shown.
    void hookBoardTaps();

    uint32_t m_shownBuild = 0;
    bool m_folded = false;
    std::string m_status;
};

}  // namespace tovos
