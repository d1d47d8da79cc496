#pragma once
// Keeps its object at one of the nine points of the screen (corners, edge middles, centre), as
// seen by the nearest UICamera above it; re-placed every frame, so it follows resizes. Windows
// are parented under these anchors.

#include "platform/scene/Component.h"
#include "platform/widgets/Widget.h"

namespace tovos::platform {

class ScreenAnchor : public ClonableComponent<ScreenAnchor> {
  public:
    std::string_view typeName() const override { return "ScreenAnchor"; }

    Pivot side() const { return m_side; }
    void setSide(Pivot side) { m_side = side; }

    // Moves the object to its screen point now (keeping its z); false without a camera above.
    bool place();

  protected:
    void onEnable() override { place(); }
    void onFrame(float) override { place(); }

  private:
    Pivot m_side = Pivot::Center;
};

}  // namespace tovos::platform
