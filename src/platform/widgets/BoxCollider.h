#pragma once
// The touch area of an object: a box in its local space. A disabled collider takes no touch.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace tovos::platform {

class BoxCollider final : public ClonableComponent<BoxCollider> {
  public:
    BoxCollider() : ClonableComponent(ComponentRole::Collider) {}
    std::string_view typeName() const override { return "BoxCollider"; }

    Vec2 center() const { return m_center; }
    void setCenter(Vec2 center) { m_center = center; }
    Vec2 size() const { return m_size; }
    void setSize(Vec2 size) { m_size = size; }

    Rect localBox() const {
        return {m_center.x - m_size.x / 2, m_center.y - m_size.y / 2, m_size.x, m_size.y};
    }

  private:
    Vec2 m_center;
    Vec2 m_size{100.0f, 100.0f};
};

}  // namespace tovos::platform
