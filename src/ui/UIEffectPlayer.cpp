#include "ui/UIEffectPlayer.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace tovos {

// A copy is a fresh player with the same settings: nobody is waiting on its notice yet.
UIEffectPlayer::UIEffectPlayer(const UIEffectPlayer& other)
    : platform::Component(other),
      StateTimeOut(other.StateTimeOut),
      Delay(other.Delay),
      PlayWhileShowWindow(other.PlayWhileShowWindow),
      PlayWhileHideWindow(other.PlayWhileHideWindow),
      m_realTime(other.m_realTime) {}

void UIEffectPlayer::enterState(EffectState state) {
    m_state = state;
    m_curStateStartTime = realNow();
}

void UIEffectPlayer::ShowEffect() {
    if (Delay == 0.0f) {
        enterState(EffectState::Showing);
        DoShowEffect();
        return;
    }
    enterState(EffectState::Delay);
    if (isAttached()) {
        owner().setActive(false);
    }
    m_delayStartTime = realNow();
}

void UIEffectPlayer::HideEffect(WindowEffectFinished finished) {
    enterState(EffectState::Hiding);
    DoHideEffect();
    m_finishedFunc = std::move(finished);
}

void UIEffectPlayer::onFrame(float) {
    UpdateEffect();
    // A delay still counting, a show under way or a hide someone waits on moves on by itself.
    if (m_state == EffectState::Delay || m_state == EffectState::Showing ||
        (m_state == EffectState::Hiding && m_finishedFunc)) {
        scene().requestFrame();
    }
}

void UIEffectPlayer::UpdateEffect() {
    if (m_state == EffectState::Delay && realNow() - m_delayStartTime > Delay) {
        enterState(EffectState::Showing);
        m_delayStartTime = 0.0;
        if (isAttached()) {
            owner().setActive(true);
        }
        DoShowEffect();
    }
    if (m_state == EffectState::Showing && !IsPlaying()) {
        enterState(EffectState::Idle);
        DoIdleEffect();
    }
    if (m_finishedFunc && m_state == EffectState::Hiding && !IsPlaying()) {
        invokeOnce(m_finishedFunc);
    }
}

}  // namespace tovos
