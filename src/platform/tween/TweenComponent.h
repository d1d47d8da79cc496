#pragma once
// A tween attached to a scene object: it steps with the frame while its object is active and
// writes its value into the object (position, scale, a widget's alpha or colour). Plain
// tween settings and verbs are on tween(); the common verbs are repeated here because they
// also show the value at once.

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

namespace tovos::platform {

template <class Derived, class T>
class TweenComponent : public ClonableComponent<Derived> {
  public:
    Tween<T>& tween() { return m_tween; }
    const Tween<T>& tween() const { return m_tween; }

    // Plays from the current point (reverse mid-way has no jump); the object shows the value at
    // once, unless the tween's delay is still to run.
    void playForward() { play(true); }
    void playReverse() { play(false); }
    void play(bool forward) {
        m_tween.play(forward);
        if (!m_tween.isWaiting()) {
            setValue(m_tween.value());
        }
    }
    // Back to the start heading forward, not running; the object shows the start value.
    void restart() {
        m_tween.restart();
        setValue(m_tween.value());
    }
    void stop() { m_tween.stop(); }
    bool isRunning() const { return m_tween.isRunning(); }

    const T& from() const { return m_tween.from(); }
    void setFrom(const T& value) { m_tween.setFrom(value); }
    const T& to() const { return m_tween.to(); }
    void setTo(const T& value) { m_tween.setTo(value); }
    float duration() const { return m_tween.duration(); }
    void setDuration(float seconds) { m_tween.setDuration(seconds); }

    // The object's value now (the default value when detached); setting it moves the object at
    // once and leaves the tween where it is.
    virtual T value() const = 0;
    virtual void setValue(const T& value) = 0;

    // Plays forward the first time the component goes live (set from UI assets).
    bool autoPlay() const { return m_autoPlay; }
    void setAutoPlay(bool autoPlay) { m_autoPlay = autoPlay; }

    // The object's tween of this kind (added when missing), set to run over `duration` from
    // the object's current value to `to`, restarted and playing forward. Null for a stale
    // handle.
    static Derived* begin(Scene& scene, ObjectHandle object, float duration, const T& to) {
        SceneObject* target = scene.get(object);
        if (target == nullptr) {
            return nullptr;
        }
        Derived* tween = target->getComponent<Derived>();
        if (tween == nullptr) {
            tween = &target->template addComponent<Derived>();
        }
        tween->setFrom(tween->value());
        tween->setTo(to);
        tween->setDuration(duration);
        tween->tween().restart();
        tween->play(true);
        return tween;
    }

  protected:
    TweenComponent() = default;
    // A copy keeps the settings and the point reached but none of the finished handlers: they
    // belong to whoever registered them on the original.
    TweenComponent(const TweenComponent& other)
        : ClonableComponent<Derived>(other), m_tween(other.m_tween), m_autoPlay(other.m_autoPlay) {
        m_tween.clearOnFinished();
    }

    void onFrame(float dt) override {
        const TweenStep result = m_tween.advance(dt);
        if (result != TweenStep::Unchanged) {
            setValue(m_tween.value());
            if (result == TweenStep::Arrived) {
                m_tween.runFinished();
            }
        }
        // Also while it waits out its delay: its first move must not wait for input.
        if (m_tween.isRunning()) {
            this->scene().requestFrame();
        }
    }

    void onEnable() override {
        if (m_autoPlay && !m_autoPlayed) {
            m_autoPlayed = true;
            play(true);
        }
    }

    SceneObject* target() const { return this->isAttached() ? &this->owner() : nullptr; }

  private:
    Tween<T> m_tween;
    bool m_autoPlay = false;
    bool m_autoPlayed = false;
};

}  // namespace tovos::platform
