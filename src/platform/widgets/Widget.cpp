/*
 * Places a widget's rectangle around its object's origin by shifting it back by the pivot's share
 * of the size.
 */
#include "platform/widgets/Widget.h"

namespace tovos::platform {

Vec2 pivotFraction(Pivot pivot) {
    switch (pivot) {
        case Pivot::TopLeft:
            return {0.0f, 1.0f};
        case Pivot::Top:
            return {0.5f, 1.0f};
        case Pivot::TopRight:
            return {1.0f, 1.0f};
        case Pivot::Left:
            return {0.0f, 0.5f};
        case Pivot::Center:
            return {0.5f, 0.5f};
        case Pivot::Right:
            return {1.0f, 0.5f};
        case Pivot::BottomLeft:
            return {0.0f, 0.0f};
        case Pivot::Bottom:
            return {0.5f, 0.0f};
        case Pivot::BottomRight:
            return {1.0f, 0.0f};
    }
    // Reached only by a value outside the enum, which counts as centred.
    return {0.5f, 0.5f};
}

Rect Widget::localRect() const {
    const Vec2 f = pivotFraction(m_pivot);
    // A 100 by 50 widget with pivot TopLeft gets x 0 and y -50.
    return {-f.x * m_size.x, -f.y * m_size.y, m_size.x, m_size.y};
}

}  // namespace tovos::platform
