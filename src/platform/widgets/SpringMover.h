#pragma once
// Moves its object's local position toward a target, closing a share of the distance each
// frame set by the strength (1 - e^(-strength * dt)); it stops itself on arrival. Scroll views
// use it to glide to a place.

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/ObjectHandle.h"

namespace tovos::platform {

class Scene;

class SpringMover : public ClonableComponent<SpringMover> {
  public:
    std::string_view typeName() const override { return "SpringMover"; }

    // Starts (or retargets) the object's mover, adding one if it has none; null for a stale
    // handle.
    static SpringMover* begin(Scene& scene, ObjectHandle object, Vec3 target, float strength);

    Vec3 target() const { return m_target; }
    void setTarget(Vec3 target) { m_target = target; }
    float strength() const { return m_strength; }
    void setStrength(float strength) { m_strength = strength; }
    // Runs once when the object arrives.
    void setOnFinished(std::function<void()> handler) { m_onFinished = std::move(handler); }

    // Within this distance the object snaps to the target and the mover disables itself.
    static constexpr float kArriveDistance = 0.01f;

  protected:
    void onFrame(float dt) override;

  private:
    Vec3 m_target;
    float m_strength = 10.0f;
    std::function<void()> m_onFinished;
};

}  // namespace tovos::platform
