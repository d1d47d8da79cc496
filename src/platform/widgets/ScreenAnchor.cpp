/*
 * Turns a side of the screen into a world position through the camera above and moves the object
 * there.
 */
#include "platform/widgets/ScreenAnchor.h"

#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/widgets/UICamera.h"

namespace tovos::platform {

bool ScreenAnchor::place() {
    if (!isAttached()) {
        return false;
    }
    const UICamera* camera = findInParents<UICamera>(scene(), owner().parent());
    if (camera == nullptr) {
        return false;
    }
    const Vec2 f = pivotFraction(m_side);
    const Vec2 screen = camera->screenSize();
    // The side becomes a fraction of the screen size: 0.5 of a width of 1000 is 500.
    const Vec3 world = camera->screenToWorld({screen.x * f.x, screen.y * f.y});
    const float z = scene().worldPosition(object()).z;
    scene().setWorldPosition(object(), {world.x, world.y, z});
    return true;
}

}  // namespace tovos::platform
