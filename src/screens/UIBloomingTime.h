#pragma once
// The big-combo notice: shown when a cascade clears more than four lines, hidden when the
// board says so.

#include <string_view>

#include "app/BoardNoticeRouter.h"
#include "screens/ScreenWindow.h"

namespace tovos {

class UIBloomingTime final : public ScreenWindow, public BoardWindow {
  public:
    static constexpr std::string_view kWindowName = "UIBloomingTime";

    void onBoardNotice(BoardNotice notice, int value) override;
};

}  // namespace tovos
