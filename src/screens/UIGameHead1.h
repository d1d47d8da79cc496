#pragma once
// The head display of a stage: the stage label, the target's progress, moves or time left, the
// score with its bar and three star marks, and the coin counter that slides in while a
// purchase prompt is open. It takes the board's head notices.

#include <cstdint>
#include <string_view>

#include "app/BoardNoticeRouter.h"
#include "screens/ScreenWindow.h"

namespace tovos {

class UIGameHead1 final : public ScreenWindow, public BoardWindow {
  public:
    static constexpr std::string_view kWindowName = "UIGameHead1";
    // The score bar's usable length, its full length and the x of its start, in UI units.
    static constexpr int32_t ProgressLenth = 138;
    static constexpr int32_t ProgressRealLenth = 140;
    static constexpr int32_t ProgressStartX = -75;
    // The y of the board's collection points (where collected tovos fly).
    static constexpr float kCollectPointY = -37.005817f;

    void OnChangeStep(int32_t curStep);
    void OnChangeProgress(int32_t progress);
    void RefreshTarget();
    // A new stage: stars placed and unlit, the score bar hidden.
    void Reset();
    void ShowCoin(bool bShow);
    int32_t litStars() const { return m_startCount; }

    void onBoardNotice(BoardNotice notice, int value) override;
    void OnCreate() override;
    void OnShow() override;
    void OnUpdate() override;

  private:
    void showFruitPanel();
    void showJellyPanel();
    void showCollectPanel();
    void setCollectPoint(int index, std::string_view panel, float childX);

    int32_t m_startCount = 0;
};

}  // namespace tovos
