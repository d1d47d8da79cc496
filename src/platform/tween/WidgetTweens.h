#pragma once
// Tweens of a widget's alpha (or a whole panel's, when the object carries a panel) and of a
// widget's colour.

#include "platform/scene/Math.h"
#include "platform/tween/TweenComponent.h"

namespace tovos::platform {

// Colours blend channel by channel, alpha included.
inline Color tweenLerp(const Color& from, const Color& to, float f) {
    return {from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f,
            from.b + (to.b - from.b) * f, from.a + (to.a - from.a) * f};
}

class TweenAlpha : public TweenComponent<TweenAlpha, float> {
  public:
    TweenAlpha() { tween().setTo(1.0f); }
    std::string_view typeName() const override { return "TweenAlpha"; }
    float value() const override;
    void setValue(const float& value) override;
};

class TweenColor : public TweenComponent<TweenColor, Color> {
  public:
    std::string_view typeName() const override { return "TweenColor"; }
    Color value() const override;
    void setValue(const Color& value) override;
};

}  // namespace tovos::platform
