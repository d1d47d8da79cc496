#pragma once
// Maps world positions to screen pixels and back. World units are pixels once the UI root has
// scaled the UI; the camera object's world position shows at the centre of the screen.
// Screen pixels have the origin at the bottom-left, y up.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace tovos::platform {

class UICamera : public ClonableComponent<UICamera> {
  public:
    std::string_view typeName() const override { return "UICamera"; }

    Vec2 screenSize() const { return m_screenSize; }
    void setScreenSize(Vec2 pixels) { m_screenSize = pixels; }

    Vec2 worldToScreen(Vec3 world) const;
    // A screen pixel as a world position at the camera's depth.
    Vec3 screenToWorld(Vec2 screen) const;
    // World space to screen pixels, as one transform.
    Affine2 worldToScreenTransform() const;

  private:
    Vec2 m_screenSize{480.0f, 800.0f};
};

}  // namespace tovos::platform
