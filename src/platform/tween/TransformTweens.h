/*
 * Binds the generic tween component to an object's position and scale by supplying the read and
 * write of each value.
 */
#pragma once
// Tweens of an object's local position and local scale.

#include "platform/tween/TweenComponent.h"

namespace tovos::platform {

class TweenPosition : public TweenComponent<TweenPosition, Vec3> {
  public:
    std::string_view typeName() const override { return "TweenPosition"; }
    Vec3 value() const override;
    void setValue(const Vec3& value) override;
};

class TweenScale : public TweenComponent<TweenScale, Vec3> {
  public:
    // Without this a fresh tween would end at a default Vec3 instead of full size.
    TweenScale() { tween().setTo({1.0f, 1.0f, 1.0f}); }
    std::string_view typeName() const override { return "TweenScale"; }
    Vec3 value() const override;
    void setValue(const Vec3& value) override;
};

}  // namespace tovos::platform
