#pragma once
// The title screen: Play, Leaderboard, and the developer board a desktop player reaches by
// tapping "DebugBtn" three times (clear the store, refill hearts, add coins, developer mode).

#include <cstdint>
#include <string_view>

#include "screens/ScreenWindow.h"

namespace tovos {

class UILogin final : public ScreenWindow {
  public:
    static constexpr std::string_view kWindowName = "UILogin";
    static constexpr int32_t kDebugClicksToOpen = 3;

    void OnCreate() override;
    void OnShow() override;
    void OnShowEffectPlayOver() override;

    void OnPlayClicked();
    void onLeaderboardClicked();

  private:
    void setDebugBoardVisible(bool visible);
    void clearStore();

    int32_t m_clickDebugCount = 0;
    bool m_firstShowDone = false;
};

}  // namespace tovos
