#pragma once
// Groups the widgets below it: a drawing depth for the whole group, an alpha multiplying every
// widget (and nested panel) below, and an optional clipping rectangle.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace tovos::platform {

class Panel final : public ClonableComponent<Panel> {
  public:
    Panel() : ClonableComponent(ComponentRole::Panel) {}
    std::string_view typeName() const override { return "Panel"; }

    // Panels draw in rising depth; all widgets of a panel draw together.
    int depth() const { return m_depth; }
    void setDepth(int depth) { m_depth = depth; }

    float alpha() const { return m_alpha; }
    void setAlpha(float alpha) { m_alpha = alpha; }

    // When clipping, only the part of the widgets inside the clip region shows (and takes
    // touches). The region is centre and size in the panel's local space, moved by the clip
    // offset (a scrolled view moves its object one way and the offset the other).
    bool clipping() const { return m_clipping; }
    void setClipping(bool clipping) { m_clipping = clipping; }
    Vec2 clipCenter() const { return m_clipCenter; }
    Vec2 clipSize() const { return m_clipSize; }
    void setClipRegion(Vec2 center, Vec2 size) {
        m_clipCenter = center;
        m_clipSize = size;
    }
    Vec2 clipOffset() const { return m_clipOffset; }
    void setClipOffset(Vec2 offset) { m_clipOffset = offset; }

    Rect localClipRect() const {
        return {m_clipCenter.x + m_clipOffset.x - m_clipSize.x / 2,
                m_clipCenter.y + m_clipOffset.y - m_clipSize.y / 2, m_clipSize.x, m_clipSize.y};
    }

  private:
    int m_depth = 0;
    float m_alpha = 1.0f;
    bool m_clipping = false;
    Vec2 m_clipCenter;
    Vec2 m_clipSize;
    Vec2 m_clipOffset;
};

}  // namespace tovos::platform
