/*
 * Glides an object to a target over several frames and then switches itself off. begin() finds or
 * adds the mover and enables it, and onFrame() moves the object and requests another frame until
 * it arrives.
 */
#include "platform/widgets/SpringMover.h"

#include <cmath>

#include "platform/scene/Scene.h"

namespace tovos::platform {

SpringMover* SpringMover::begin(Scene& scene, ObjectHandle handle, Vec3 target, float strength) {
    SceneObject* object = scene.get(handle);
    if (object == nullptr) {
        return nullptr;
    }
    SpringMover* mover = object->getComponent<SpringMover>();
    if (mover == nullptr) {
        mover = &object->addComponent<SpringMover>();
    }
    mover->m_target = target;
    mover->m_strength = strength;
    mover->setEnabled(true);
    return mover;
}

void SpringMover::onFrame(float dt) {
    SceneObject& object = owner();
    const Vec3 position = object.localPosition();
    // With strength 10 and dt 0.1 the share is 1 - e^-1, about 0.63. The max calls keep it from
    // going negative, which would move the object away.
    const float share = 1.0f - std::exp(-std::max(0.0f, m_strength) * std::max(0.0f, dt));
    Vec3 next = position + (m_target - position) * share;
    const Vec3 left = m_target - next;
    const bool arrived =
        std::sqrt(left.x * left.x + left.y * left.y + left.z * left.z) < kArriveDistance;
    if (arrived) {
        next = m_target;
    }
    object.setLocalPosition(next);
    if (!arrived) {
        scene().requestFrame();
    } else {
        // Disabled before the handler runs, so a handler that calls begin() leaves the mover
        // enabled.
        setEnabled(false);
        if (m_onFinished) {
            const auto handler = m_onFinished;
            handler();
        }
    }
}

}  // namespace tovos::platform
