/*
 * Routes the alpha and colour tweens to the panel or widget of their object through the
 * WidgetTargets helpers. The setters' results are dropped, so on an object without a fitting
 * component the tween runs without showing anything.
 */
#include "platform/tween/WidgetTweens.h"

#include "platform/tween/WidgetTargets.h"

namespace tovos::platform {

float TweenAlpha::value() const {
    const SceneObject* object = target();
    return object != nullptr ? objectAlpha(*object) : 1.0f;
}

void TweenAlpha::setValue(const float& value) {
    if (SceneObject* object = target()) {
        setObjectAlpha(*object, value);
    }
}

Color TweenColor::value() const {
    const SceneObject* object = target();
    return object != nullptr ? objectColor(*object) : Color{};
}

void TweenColor::setValue(const Color& value) {
    if (SceneObject* object = target()) {
        setObjectColor(*object, value);
    }
}

}  // namespace tovos::platform
