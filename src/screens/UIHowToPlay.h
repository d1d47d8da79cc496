#pragma once
// The help window: four pages of how to play, turned with next and previous (both wrap round),
// opened from the menu panel; closing it brings back the menu button and, in a stage, resumes
// the board the panel paused.

#include <string_view>

#include "screens/ScreenWindow.h"

namespace tovos {

class UIHowToPlay final : public ScreenWindow {
  public:
    static constexpr std::string_view kWindowName = "UIHowToPlay";
    static constexpr int kPageCount = 4;

    void OnCreate() override;
    void OnShow() override;

    // Shows page `page` (0 to kPageCount - 1) alone and marks its dot.
    void showPage(int page);
    void nextPage() { showPage((m_page + 1) % kPageCount); }
    void previousPage() { showPage((m_page + kPageCount - 1) % kPageCount); }
    int currentPage() const { return m_page; }

    // Hides the window and shows the menu button; once hidden, a stage in play resumes.
    void OnClose();

  private:
    int m_page = 0;
};

}  // namespace tovos
