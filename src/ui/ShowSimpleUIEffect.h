#pragma once
// An effect player built from tweens: it slides its object by an authored offset, grows it from a
// fraction of its resting scale and fades it in (the panel as a whole when the object carries
// one, otherwise every widget below), forward to show and in reverse to hide, from wherever the
// tweens are (no jump). With the defaults a show takes 0.2 s. An optional looping clip plays
// while idle.
//
// The tweens are built once in CreateEffect and replayed; showing and hiding allocate nothing.

#include <memory>
#include <variant>
#include <vector>

#include "platform/anim/Clip.h"
#include "platform/scene/Math.h"
#include "platform/tween/Curve.h"
#include "ui/UIEffectPlayer.h"

namespace tovos {

namespace platform {
class AnimationPlayer;
class TweenAlpha;
class TweenPosition;
class TweenScale;
}  // namespace platform

class ShowSimpleUIEffect : public UIEffectPlayer {
  public:
    using UIEffectPlayer::UIEffectPlayer;

    std::string_view typeName() const override { return "ShowSimpleUIEffect"; }
    std::unique_ptr<platform::Component> clone() const override {
        return std::unique_ptr<platform::Component>(new ShowSimpleUIEffect(*this));
    }

    // True while a tween of the effect whose object is active still runs.
    bool IsPlaying() override;
    // Builds the tweens from the object's resting position, scale and alpha; the object takes
    // its hidden scale and alpha at once.
    void CreateEffect() override;

    // Authored settings.
    bool bTweenAlpha = true;
    bool bTweenScale = true;
    bool bTweenPos = true;
    // Slide out toward the start height mirrored about 0 instead of back to the start.
    bool bReverseYWhenHide = false;
    platform::Vec2 from;
    platform::Vec2 to;
    float duration = 0.2f;
    float startAlpah = 0.2f;
    float endAlpah = 1.0f;
    platform::Vec3 startScale{0.1f, 0.1f, 1.0f};
    platform::Vec3 endScale{1.0f, 1.0f, 1.0f};
    std::shared_ptr<const platform::Clip> IdleAnim;
    platform::Curve forwardPositionAnimationCurve;
    platform::Curve backwardPositionAnimationCurve;
    platform::Curve forwardScaleAnimationCurve;
    platform::Curve backwardScaleAnimationCurve;

    // The tweens built, in build order (position, scale, then the alpha tweens).
    std::size_t tweenCount() const { return mTweenList.size(); }

  protected:
    ShowSimpleUIEffect(const ShowSimpleUIEffect& other);

    void DoShowEffect() override;
    void DoHideEffect() override;
    void DoIdleEffect() override;

  private:
    using TweenRef =
        std::variant<platform::TweenPosition*, platform::TweenScale*, platform::TweenAlpha*>;
    struct BuiltTween {
        platform::ObjectHandle object;
        TweenRef tween;
    };

    void addAlphaTween(platform::ObjectHandle object);
    void playAll(bool forward);

    float m_fromY = 0.0f;
    platform::TweenPosition* mTweenPos = nullptr;
    platform::TweenAlpha* mTweenAlpha = nullptr;
    platform::TweenScale* mTweenScale = nullptr;
    platform::AnimationPlayer* m_animation = nullptr;
    std::vector<BuiltTween> mTweenList;
};

}  // namespace tovos
