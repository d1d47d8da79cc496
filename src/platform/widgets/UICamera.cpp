/*
 * Maps positions with a single translation, inverted for the way back, so the two directions
 * agree.
 */
#include "platform/widgets/UICamera.h"

#include "platform/scene/Scene.h"

namespace tovos::platform {

Affine2 UICamera::worldToScreenTransform() const {
    const Vec3 eye = isAttached() ? scene().worldPosition(object()) : Vec3{};
    Affine2 t;
    // On a 480 by 800 screen with the eye at (100, 0), world (100, 0) lands on pixel (240, 400).
    t.tx = m_screenSize.x / 2 - eye.x;
    t.ty = m_screenSize.y / 2 - eye.y;
    return t;
}

Vec2 UICamera::worldToScreen(Vec3 world) const {
    return worldToScreenTransform().apply(world.xy());
}

Vec3 UICamera::screenToWorld(Vec2 screen) const {
    const Vec3 eye = isAttached() ? scene().worldPosition(object()) : Vec3{};
    const Vec2 world = worldToScreenTransform().inverse().apply(screen);
    return {world.x, world.y, eye.z};
}

}  // namespace tovos::platform
