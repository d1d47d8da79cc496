#pragma once
// The stage notice in the middle of the board: the stage's target at the start, the reshuffle
// notice, the failed notice and the end-of-stage notice. The board picks the mode and shows it;
// a notice shown for a time hides itself that long after its show effect has finished.

#include <cstdint>
#include <string_view>

#include "app/BoardNoticeRouter.h"
#include "screens/ScreenWindow.h"

namespace tovos {

class UIStageTarget final : public ScreenWindow, public BoardWindow {
  public:
    static constexpr std::string_view kWindowName = "UIStageTarget";

    enum class TargetMode : int32_t {
        StageTarget = 0,
        AutoResort = 1,
        GameFailed = 2,
        ZivuvAreza = 3,
    };

    TargetMode Mode = TargetMode::StageTarget;

    // Shows the notice in the mode; with a positive hold it hides itself that many seconds
    // after its show effect has finished.
    void showNotice(TargetMode mode, float holdSeconds);

    void onBoardNotice(BoardNotice notice, int value) override;
    void OnShow() override;

  private:
    void showTargetPanel();
    void showJellyTarget();
    void showFruitTarget();
    void showCollectTarget();
    void showLimit();

    // Counts the showings, so a delayed hide of an earlier one does nothing.
    uint32_t m_showing = 0;
};

}  // namespace tovos
