#pragma once
// The base of the effect players placed on objects of UI assets: a small state machine (delay,
// showing, idle, hiding) that gives a window, a drawn widget or a dialogue box its entrance,
// exit and idle animation. The base shows nothing itself; ShowAnimUIEffect plays clips and
// ShowSimpleUIEffect plays tweens.
//
// Owners (windows, the drawer) start the show and the hide and wait while IsPlaying() holds. A
// newly made effect player sits in Delay with a delay start of 0, so its first step shows it even
// when nobody asked: that is how effects a window does not start still appear.

#include <cstdint>
#include <string_view>

#include "platform/scene/Component.h"
#include "ui/RealTime.h"
#include "ui/WindowEffectFinished.h"

namespace tovos {

enum class EffectState : int32_t {
    Delay = 0,
    Showing = 1,
    Idle = 2,
    Hiding = 3,
};

class UIEffectPlayer : public platform::Component {
  public:
    explicit UIEffectPlayer(RealTimeSource realTime = {}) : m_realTime(std::move(realTime)) {}

    std::string_view typeName() const override { return "UIEffectPlayer"; }
    std::unique_ptr<platform::Component> clone() const override {
        return std::unique_ptr<platform::Component>(new UIEffectPlayer(*this));
    }

    // Whether the current show or hide animation still runs (the base never plays).
    virtual bool IsPlaying() { return false; }
    // Called once by the owner after its UI object is built: finds or builds what the effect
    // animates.
    virtual void CreateEffect() {}
    // Starts the hide and stores the notice (replacing a stored one). The notice fires from a
    // later UpdateEffect once the hide no longer plays, never from inside this call.
    virtual void HideEffect(WindowEffectFinished finished = nullptr);
    // The per-frame step; running it twice in one frame changes nothing more than once.
    virtual void UpdateEffect();

    // Starts the show at once when Delay is exactly 0; otherwise hides the own object until the
    // first step after Delay seconds of real time have passed.
    void ShowEffect();

    EffectState state() const { return m_state; }
    void setRealTime(RealTimeSource realTime) { m_realTime = std::move(realTime); }

    // Authored settings.
    float StateTimeOut = 1.0f;  // seconds of real time a clip may run before it is cut off
    float Delay = 0.0f;         // seconds of real time waited before the show starts
    bool PlayWhileShowWindow = true;
    bool PlayWhileHideWindow = true;

  protected:
    UIEffectPlayer(const UIEffectPlayer& other);

    virtual void DoShowEffect() {}
    virtual void DoHideEffect() {}
    virtual void DoIdleEffect() {}

    void onFrame(float) override;

    double realNow() const { return readRealTime(m_realTime); }
    // Real seconds since the current state began.
    double stateAge() const { return realNow() - m_curStateStartTime; }
    void enterState(EffectState state);

    // Real time (not the game clock) when the current state began, so that cut-offs still work
    // while the game clock is stopped by a pause.
    double m_curStateStartTime = 0.0;
    WindowEffectFinished m_finishedFunc;
    double m_delayStartTime = 0.0;  // real time when the delay began; 0 outside a delay
    EffectState m_state = EffectState::Delay;

  private:
    RealTimeSource m_realTime;
};

}  // namespace tovos
