#pragma once
// One node of the scene tree: a name, a place among its parent's children, an active flag,
// a local transform and its components. Owned by the Scene; reach it through Scene::get().

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/ObjectHandle.h"

namespace tovos::platform {

class Scene;

class SceneObject {
  public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    ObjectHandle handle() const { return m_handle; }
    Scene& scene() const { return *m_scene; }

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    ObjectHandle parent() const { return m_parent; }
    // In order; the view is invalidated when this object's children change.
    std::span<const ObjectHandle> children() const { return m_children; }

    bool activeSelf() const { return m_activeSelf; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);

    // Marked by Scene::destroy(); the object lives until Scene::flushDestroyed().
    bool isPendingDestroy() const { return m_pendingDestroy; }

    // A root object with this flag survives Scene::unloadForSceneChange().
    bool keepAcrossSceneChanges() const { return m_keep; }
    void setKeepAcrossSceneChanges(bool keep) { m_keep = keep; }

    Vec3 localPosition() const { return m_position; }
    void setLocalPosition(Vec3 position) { m_position = position; }
    // Rotation about z in degrees, counter-clockwise.
    float localRotation() const { return m_rotation; }
    void setLocalRotation(float degrees) { m_rotation = degrees; }
    Vec3 localScale() const { return m_scale; }
    void setLocalScale(Vec3 scale) { m_scale = scale; }
    // This object's local space to its parent's space.
    Affine2 localTransform() const;

    // Components in the order they were added, including removed ones until the end of the
    // frame (check isRemoved()); invalidated when components are added.
    std::span<const std::unique_ptr<Component>> components() const { return m_components; }

    // Attaches the component and returns it; it becomes live at once if the object is active.
    Component& addComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    // The first component of type T (or derived from it), or null.
    template <class T>
    T* getComponent() const {
        for (const auto& c : m_components) {
            if (!c->isRemoved()) {
                if (auto* typed = dynamic_cast<T*>(c.get())) {
                    return typed;
                }
            }
        }
        return nullptr;
    }

    // Takes the component off: it stops at once and is freed after the frame. False if it is
    // not on this object.
    bool removeComponent(Component& component);
    template <class T>
    bool removeComponent() {
        T* c = getComponent<T>();
        return c != nullptr && removeComponent(*c);
    }

  private:
    friend class Scene;
    SceneObject(Scene& scene, ObjectHandle handle, std::string name)
        : m_scene(&scene), m_handle(handle), m_name(std::move(name)) {}

    Scene* m_scene;
    ObjectHandle m_handle;
    std::string m_name;
    ObjectHandle m_parent;
    std::vector<ObjectHandle> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Vec3 m_position;
    float m_rotation = 0.0f;
    Vec3 m_scale{1.0f, 1.0f, 1.0f};
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_pendingDestroy = false;
    bool m_keep = false;
    bool m_hasRemovedComponents = false;
};

}  // namespace tovos::platform
