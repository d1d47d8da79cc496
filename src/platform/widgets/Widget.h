#pragma once
// What every drawn widget shares: a size in UI units, a pivot, a depth within its panel and a
// colour with alpha.

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace tovos::platform {

// The kinds of widget the draw list knows how to draw.
enum class WidgetKind : std::uint8_t { Sprite, Label };

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where the pivot sits inside the widget: (0, 0) bottom-left, (1, 1) top-right.
Vec2 pivotFraction(Pivot pivot);

class Widget : public Component {
  public:
    WidgetKind widgetKind() const { return m_kind; }

    Vec2 size() const { return m_size; }
    void setSize(Vec2 size) { m_size = size; }
    float width() const { return m_size.x; }
    float height() const { return m_size.y; }

    Pivot pivot() const { return m_pivot; }
    void setPivot(Pivot pivot) { m_pivot = pivot; }

    // Higher depths draw above lower ones within the same panel.
    int depth() const { return m_depth; }
    void setDepth(int depth) { m_depth = depth; }

    Color color() const { return m_color; }
    void setColor(Color color) { m_color = color; }
    float alpha() const { return m_color.a; }
    void setAlpha(float alpha) { m_color.a = alpha; }

    // The widget's rectangle in its object's local space, placed by the pivot.
    Rect localRect() const;

  protected:
    explicit Widget(WidgetKind kind) : Component(ComponentRole::Widget), m_kind(kind) {}
    Widget(const Widget&) = default;

  private:
    WidgetKind m_kind;
    Vec2 m_size{100.0f, 100.0f};
    Pivot m_pivot = Pivot::Center;
    int m_depth = 0;
    Color m_color;
};

}  // namespace tovos::platform
