/*
 * Each setter reads the object's whole local vector, swaps one coordinate in a copy and writes the
 * vector back through the object's own setter, so the other two coordinates go back as they were
 * read.
 */
#include "ui/UI_Extensions.h"

namespace tovos {

using platform::SceneObject;
using platform::Vec3;

namespace {

// The vector with one of its axes replaced.
Vec3 withAxis(Vec3 v, float Vec3::*axis, float value) {
    // The member pointer picks the coordinate: (1, 2, 3) with &Vec3::y and 9 gives (1, 9, 3).
    v.*axis = value;
    return v;
}

}  // namespace

void UI_Extensions::LocalPositionX(SceneObject& object, float x) {
    object.setLocalPosition(withAxis(object.localPosition(), &Vec3::x, x));
}

void UI_Extensions::LocalPositionY(SceneObject& object, float y) {
    object.setLocalPosition(withAxis(object.localPosition(), &Vec3::y, y));
}

void UI_Extensions::LocalPositionZ(SceneObject& object, float z) {
    object.setLocalPosition(withAxis(object.localPosition(), &Vec3::z, z));
}

void UI_Extensions::LocalScaleX(SceneObject& object, float x) {
    object.setLocalScale(withAxis(object.localScale(), &Vec3::x, x));
}

void UI_Extensions::LocalScaleY(SceneObject& object, float y) {
    object.setLocalScale(withAxis(object.localScale(), &Vec3::y, y));
}

void UI_Extensions::LocalScaleZ(SceneObject& object, float z) {
    object.setLocalScale(withAxis(object.localScale(), &Vec3::z, z));
}

}  // namespace tovos
