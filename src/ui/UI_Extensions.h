#pragma once
// Small setters and getters on objects and widgets: one coordinate of a local position or scale,
// a widget's width or height, a direct child's component by name or path.

#include <string_view>

#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/widgets/Widget.h"

namespace tovos {

class UI_Extensions {
  public:
    // A direct child by name or slash-separated path (not a deep search), then its T.
    template <class T>
    static T* FindChild(const platform::Scene& scene, platform::ObjectHandle parent,
                        std::string_view path) {
        const platform::SceneObject* child = scene.get(platform::findPath(scene, parent, path));
        return child != nullptr ? child->getComponent<T>() : nullptr;
    }

    // Set one coordinate, keeping the other two.
    static void LocalPositionX(platform::SceneObject& object, float x);
    static void LocalPositionY(platform::SceneObject& object, float y);
    static void LocalPositionZ(platform::SceneObject& object, float z);
    static void LocalScaleX(platform::SceneObject& object, float x);
    static void LocalScaleY(platform::SceneObject& object, float y);
    static void LocalScaleZ(platform::SceneObject& object, float z);
    // The same on the object carrying the component.
    static void LocalPositionX(const platform::Component& c, float x) {
        LocalPositionX(c.owner(), x);
    }
    static void LocalPositionY(const platform::Component& c, float y) {
        LocalPositionY(c.owner(), y);
    }
    static void LocalPositionZ(const platform::Component& c, float z) {
        LocalPositionZ(c.owner(), z);
    }

    static float Width(const platform::Widget& widget) { return widget.width(); }
    static float Height(const platform::Widget& widget) { return widget.height(); }
};

}  // namespace tovos
