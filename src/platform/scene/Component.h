#pragma once
// The base of everything attached to a scene object (widgets, tweens, colliders, ...).
// A component belongs to exactly one object; the scene calls its hooks, never user code.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/scene/ObjectHandle.h"

namespace tovos::platform {

class Scene;
class SceneObject;

// What the draw pass needs to know of a component without asking its type.
enum class ComponentRole : std::uint8_t { Plain, Widget, Panel, Collider };

class Component {
  public:
    Component() = default;
    virtual ~Component() = default;

    // The name the component has in UI assets ("Sprite", "TweenPosition", ...).
    virtual std::string_view typeName() const = 0;
    // An independent copy, not attached to any object; the owner's handle is not copied.
    virtual std::unique_ptr<Component> clone() const = 0;

    ObjectHandle object() const { return m_object; }
    // The owning object; only valid while attached (always, for components reached via a scene).
    SceneObject& owner() const;
    Scene& scene() const { return *m_scene; }
    bool isAttached() const { return m_scene != nullptr; }

    bool enabled() const { return m_enabled; }
    // A disabled component gets no frame steps, draws nothing and takes no touch.
    void setEnabled(bool enabled);
    // True when enabled, attached, not removed and its object is active in the hierarchy.
    bool isLive() const;
    bool isRemoved() const { return m_removed; }
    ComponentRole role() const { return m_role; }

  protected:
    explicit Component(ComponentRole role) : m_role(role) {}
    Component(const Component& other) : m_enabled(other.m_enabled), m_role(other.m_role) {}
    Component& operator=(const Component&) = delete;

    // Once per frame (seconds of frame time) while live, in pre-order of the scene.
    virtual void onFrame(float /*dt*/) {}
    // When the component becomes live / stops being live (object activated, enabled, ...).
    virtual void onEnable() {}
    virtual void onDisable() {}
    // A touch ended on this object's collider as a tap.
    virtual void onClick() {}
    // Just before the component is freed (object destroyed or component removed).
    virtual void onDestroy() {}

  private:
    friend class Scene;
    friend class SceneObject;

    Scene* m_scene = nullptr;
    ObjectHandle m_object;
    bool m_enabled = true;
    bool m_removed = false;
    bool m_live = false;  // last state told through onEnable / onDisable
    ComponentRole m_role = ComponentRole::Plain;
};

// Gives a component type its clone() through its copy constructor.
template <class Derived>
class ClonableComponent : public Component {
  public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

  protected:
    ClonableComponent() = default;
    explicit ClonableComponent(ComponentRole role) : Component(role) {}
    ClonableComponent(const ClonableComponent&) = default;
};

}  // namespace tovos::platform
