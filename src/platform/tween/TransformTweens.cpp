/*
 * Ties the position and scale tweens to the local transform of the object they sit on. Both go
 * through target(), which is null while detached: reading then gives a neutral value and writing
 * does nothing.
 */
#include "platform/tween/TransformTweens.h"

namespace tovos::platform {

Vec3 TweenPosition::value() const {
    const SceneObject* object = target();
    return object != nullptr ? object->localPosition() : Vec3{};
}

void TweenPosition::setValue(const Vec3& value) {
    if (SceneObject* object = target()) {
        object->setLocalPosition(value);
    }
}

Vec3 TweenScale::value() const {
    const SceneObject* object = target();
    return object != nullptr ? object->localScale() : Vec3{1.0f, 1.0f, 1.0f};
}

void TweenScale::setValue(const Vec3& value) {
    if (SceneObject* object = target()) {
        object->setLocalScale(value);
    }
}

}  // namespace tovos::platform
