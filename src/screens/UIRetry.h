#pragma once
// The result window: decides whether the stage was won, records stars, best score, the next
// stage and failures, shows the result with its stars and coin reward, and leaves the stage
// through retry, next stage or back to the map (each clears the board). The game just played can
// be saved as a replay file.

#include <cstdint>
#include <string_view>

#include "screens/ScreenWindow.h"

namespace tovos {

class UIRetry final : public ScreenWindow {
  public:
    static constexpr std::string_view kWindowName = "UIRetry";
    static constexpr int32_t kCoinRewardFromStage = 20;
    static constexpr int32_t kCoinReward = 4;

    // Decides the result of the stage just played and records it, once per stage played: a
    // second call for the same board records nothing more.
    void RefreshData();
    bool won() const { return m_bWin; }
    int32_t starCount() const { return m_starCount; }

    void OnRetryClicked();
    void OnNextLevelClicked();
    void OnCloseClicked();
    // Saves the game just played as a replay file in the data folder and says where (or why
    // not) in a message.
    void onSaveReplayClicked();

    void OnCreate() override;
    void OnShow() override;
    void OnUpdate() override;
    void OnHide() override;

  private:
    void recordWin(int32_t stage, int32_t score);
    void sendFirstSuccessEvents(int32_t stage, int32_t score);
    void setStarEffects(bool playing);
    double realNow() const;

    bool m_bWin = false;
    int32_t m_starCount = 0;
    double m_showTime = 0.0;  // real seconds; 0 once the star effects have started
    uint32_t m_recordedBuild = 0;
    bool m_recorded = false;
};

}  // namespace tovos
