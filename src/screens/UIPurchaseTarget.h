#pragma once
// Confirms buying and using the hammer: a marker shows the tovo it will hit, chosen near the
// board's centre and moved by tapping the board.

#include <string_view>

#include "platform/scene/ObjectHandle.h"
#include "screens/ScreenWindow.h"
#include "stage/Position.h"

namespace tovos {

class GameLogic;

class UIPurchaseTarget final : public ScreenWindow {
  public:
    static constexpr std::string_view kWindowName = "UIPurchaseTarget";

    // Places the marker over the cell (hidden for an unavailable one) and makes it the target.
    void SetTarget(Position position);
    void onConfirmClicked();
    void OnCancelClicked();

    // The cell the hammer hits by default: see the scan in the source. UnAvailablePos when no
    // cell qualifies.
    static Position defaultTarget(const GameLogic& board);

    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;
    void OnHideEffectPlayOver() override;

  private:
    platform::ObjectHandle targetMarker();
    void setMarkerActive(bool active);

    platform::ObjectHandle m_target;
};

}  // namespace tovos
