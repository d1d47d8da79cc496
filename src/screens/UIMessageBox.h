#pragma once
// A message with an OK button; the notice set for a showing runs on its OK, and only for that
// showing.

#include <string>
#include <string_view>

#include "screens/ScreenWindow.h"

namespace tovos {

class UIMessageBox final : public ScreenWindow {
  public:
    static constexpr std::string_view kWindowName = "UIMessageBox";

    void SetString(std::string message);
    // The notice run on OK for this showing (none: OK only closes).
    void SetFunc(WindowEffectFinished finished) { m_finishedFunc = std::move(finished); }
    void onOKBtn();

    void OnCreate() override;
    void OnHide() override;

  private:
    std::string m_message;
    WindowEffectFinished m_finishedFunc;
};

}  // namespace tovos
