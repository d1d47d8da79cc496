#include "ui/UI_Extensions.h"

namespace tovos {

using platform::SceneObject;
using platform::Vec3;

void UI_Extensions::LocalPositionX(SceneObject& object, float x) {
    Vec3 p = object.localPosition();
    p.x = x;
    object.setLocalPosition(p);
}

void UI_Extensions::LocalPositionY(SceneObject& object, float y) {
    Vec3 p = object.localPosition();
    p.y = y;
    object.setLocalPosition(p);
}

void UI_Extensions::LocalPositionZ(SceneObject& object, float z) {
    Vec3 p = object.localPosition();
    p.z = z;
    object.setLocalPosition(p);
}

void UI_Extensions::LocalScaleX(SceneObject& object, float x) {
    Vec3 s = object.localScale();
    s.x = x;
    object.setLocalScale(s);
}

void UI_Extensions::LocalScaleY(SceneObject& object, float y) {
    Vec3 s = object.localScale();
    s.y = y;
    object.setLocalScale(s);
}

void UI_Extensions::LocalScaleZ(SceneObject& object, float z) {
    Vec3 s = object.localScale();
    s.z = z;
    object.setLocalScale(s);
}

}  // namespace tovos
