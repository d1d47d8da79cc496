/*
 * Shows and hides an object by running position, scale and alpha tweens forward and backward.
 * CreateEffect builds the chosen tweens and lists each with the handle of its object; playAll and
 * IsPlaying walk that list and check the handle before they touch the tween pointer. The show and
 * hide methods set the curves for their direction before playAll starts. The optional idle clip
 * runs apart from the tweens: show and hide stop it, and IsPlaying ignores it.
 */
#include "ui/ShowSimpleUIEffect.h"

#include "platform/anim/AnimationPlayer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Widget.h"

namespace tovos {

using platform::ObjectHandle;
using platform::SceneObject;
using platform::Vec3;

namespace {
constexpr std::string_view kIdleClip = "IdelAnim";

// Reusing a component that is already there keeps repeated CreateEffect calls from piling up
// tweens on the object.
template <class T>
T& componentOn(SceneObject& object) {
    T* found = object.getComponent<T>();
    return found != nullptr ? *found : object.addComponent<T>();
}

Vec3 perAxis(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// Exact float comparison is enough here: a curve judged different is merely copied once more.
bool sameKeys(const platform::Curve& a, const platform::Curve& b) {
    const auto& x = a.keys();
    const auto& y = b.keys();
    if (x.size() != y.size()) {
        return false;
    }
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (x[i].time != y[i].time || x[i].value != y[i].value || x[i].inSlope != y[i].inSlope ||
            x[i].outSlope != y[i].outSlope) {
            return false;
        }
    }
    return true;
}

// Switching direction swaps curves on every show and hide; copying only a curve that differs
// keeps the usual case (both directions linear) free of allocation.
void useCurve(platform::TweenTimer& tween, const platform::Curve& curve) {
    if (!sameKeys(tween.curve(), curve)) {
        tween.setCurve(curve);
    }
}
}  // namespace

// A copy keeps the settings; it builds tweens of its own in CreateEffect.
ShowSimpleUIEffect::ShowSimpleUIEffect(const ShowSimpleUIEffect& other)
    : UIEffectPlayer(other),
      bTweenAlpha(other.bTweenAlpha),
      bTweenScale(other.bTweenScale),
      bTweenPos(other.bTweenPos),
      bReverseYWhenHide(other.bReverseYWhenHide),
      from(other.from),
      to(other.to),
      duration(other.duration),
      startAlpah(other.startAlpah),
      endAlpah(other.endAlpah),
      startScale(other.startScale),
      endScale(other.endScale),
      IdleAnim(other.IdleAnim),
      forwardPositionAnimationCurve(other.forwardPositionAnimationCurve),
      backwardPositionAnimationCurve(other.backwardPositionAnimationCurve),
      forwardScaleAnimationCurve(other.forwardScaleAnimationCurve),
      backwardScaleAnimationCurve(other.backwardScaleAnimationCurve) {}

// Takes the object's present position and scale as the base of the tweens, so it must run while
// the object is at rest in its normal place. Run in the middle of an effect, it would build on the
// displaced values.
void ShowSimpleUIEffect::CreateEffect() {
    if (!isAttached()) {
        return;
    }
    // Earlier entries are dropped first; otherwise a rebuild would list the same reused component
    // twice.
    mTweenList.clear();
    mTweenPos = nullptr;
    mTweenScale = nullptr;
    mTweenAlpha = nullptr;
    SceneObject& self = owner();
    if (bTweenPos) {
        const Vec3 p = self.localPosition();
        // Only the offset between from and to counts, and the object's own position is the end.
        // With from.y = -800, to.y = 0 and the object at y = 100, it starts at -700 and arrives at
        // 100.
        const Vec3 start{p.x - (to.x - from.x), p.y - (to.y - from.y), p.z};
        mTweenPos = &componentOn<platform::TweenPosition>(self);
        mTweenPos->stop();
        mTweenPos->setFrom(start);
        mTweenPos->setTo(p);
        mTweenPos->setDuration(duration);
        mTweenPos->tween().setFactor(0.0f);
        // Kept apart because DoHideEffect may overwrite the y stored in the tween.
        m_fromY = start.y;
        mTweenList.push_back({object(), mTweenPos});
    }
    if (bTweenScale) {
        const Vec3 s = self.localScale();
        mTweenScale = &componentOn<platform::TweenScale>(self);
        mTweenScale->stop();
        // The factors multiply the object's own scale: a scale of 2 with a startScale of 0.5
        // begins at 1.
        mTweenScale->setFrom(perAxis(s, startScale));
        mTweenScale->setTo(perAxis(s, endScale));
        mTweenScale->setDuration(duration);
        mTweenScale->tween().setFactor(0.0f);
        mTweenScale->setValue(mTweenScale->from());
        mTweenList.push_back({object(), mTweenScale});
    }
    if (bTweenAlpha) {
        // With a panel on the object, one tween there does the fade; without one, each widget
        // found gets a tween on its own object.
        if (self.getComponent<platform::Panel>() != nullptr) {
            addAlphaTween(object());
        } else {
            std::vector<platform::Widget*> widgets;
            platform::findComponents<platform::Widget>(scene(), object(), widgets);
            for (platform::Widget* widget : widgets) {
                addAlphaTween(widget->object());
            }
        }
    }
    if (IdleAnim) {
        m_animation = self.getComponent<platform::AnimationPlayer>();
        // Only a player added here receives the clip; an existing one has to carry it under
        // kIdleClip already.
        if (m_animation == nullptr) {
            m_animation = &self.addComponent<platform::AnimationPlayer>();
            m_animation->addClip(std::string(kIdleClip), IdleAnim);
        }
    }
}

void ShowSimpleUIEffect::addAlphaTween(ObjectHandle target) {
    SceneObject* object = scene().get(target);
    if (object == nullptr) {
        return;
    }
    platform::TweenAlpha* tween = nullptr;
    // The first tween keeps the curve it has and becomes the model for the later ones, so all the
    // widgets fade alike.
    if (mTweenAlpha == nullptr) {
        tween = &componentOn<platform::TweenAlpha>(*object);
        mTweenAlpha = tween;
    } else if (mTweenAlpha->object() == target) {
        // Another widget on the first tween's object shares that tween.
        tween = mTweenAlpha;
    } else {
        tween = &componentOn<platform::TweenAlpha>(*object);
        tween->tween().setCurve(mTweenAlpha->tween().curve());
    }
    tween->stop();
    tween->setFrom(startAlpah);
    tween->setTo(endAlpah);
    tween->setDuration(duration);
    tween->tween().setFactor(0.0f);
    // Applied at once, so the target already has its starting alpha before the first play.
    tween->setValue(startAlpah);
    mTweenList.push_back({target, tween});
}

void ShowSimpleUIEffect::playAll(bool forward) {
    const platform::Scene& s = scene();
    for (const BuiltTween& built : mTweenList) {
        // The list holds plain pointers, and a tween goes away with its object, so an entry with a
        // dead handle must be skipped before the pointer is used.
        if (!s.isAlive(built.object)) {
            continue;
        }
        std::visit([forward](auto* tween) { tween->play(forward); }, built.tween);
    }
}

void ShowSimpleUIEffect::DoShowEffect() {
    if (!isAttached()) {
        return;
    }
    if (mTweenPos != nullptr) {
        useCurve(mTweenPos->tween(), forwardPositionAnimationCurve);
        // An earlier hide may have left the mirrored y in the tween; without this reset the next
        // show would enter from the opposite side.
        if (bReverseYWhenHide) {
            Vec3 start = mTweenPos->from();
            start.y = m_fromY;
            mTweenPos->setFrom(start);
        }
    }
    if (mTweenScale != nullptr) {
        useCurve(mTweenScale->tween(), forwardScaleAnimationCurve);
    }
    playAll(true);
    if (IdleAnim && m_animation != nullptr) {
        m_animation->stop();
    }
}

void ShowSimpleUIEffect::DoHideEffect() {
    if (!isAttached()) {
        return;
    }
    if (mTweenPos != nullptr) {
        useCurve(mTweenPos->tween(), backwardPositionAnimationCurve);
        if (bReverseYWhenHide) {
            // Leaves toward the mirrored side.
            Vec3 start = mTweenPos->from();
            // Hiding plays backward, so from is the destination here: an object that entered from
            // y = -700 leaves toward 700. The sign flips around local y = 0, not around the
            // resting position.
            start.y = -m_fromY;
            mTweenPos->setFrom(start);
        }
    }
    if (mTweenScale != nullptr) {
        useCurve(mTweenScale->tween(), backwardScaleAnimationCurve);
    }
    // Playing backward needs no swap of from and to; the start values, alpha included, become the
    // end of the hide.
    playAll(false);
    if (IdleAnim && m_animation != nullptr) {
        m_animation->stop();
    }
}

void ShowSimpleUIEffect::DoIdleEffect() {
    if (IdleAnim && m_animation != nullptr) {
        m_animation->stop();
        m_animation->play(kIdleClip);
    }
}

bool ShowSimpleUIEffect::IsPlaying() {
    if (!isAttached()) {
        return false;
    }
    const platform::Scene& s = scene();
    for (const BuiltTween& built : mTweenList) {
        const SceneObject* object = s.get(built.object);
        // A tween on a destroyed or inactive object does not count, so it cannot keep the effect
        // reported as playing.
        if (object == nullptr || !object->activeInHierarchy()) {
            continue;
        }
        const bool running =
            std::visit([](auto* tween) { return tween->isRunning(); }, built.tween);
        if (running) {
            return true;
        }
    }
    return false;
}

}  // namespace tovos
