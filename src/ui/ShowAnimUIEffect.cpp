/*
 * Maps show, hide and idle onto clips of one animation player. CreateEffect has to run first:
 * until it finds or adds the player, the Do methods do nothing and IsPlaying returns false. Clips
 * are started by name, so the constants below must match the names the player holds them under.
 */
#include "ui/ShowAnimUIEffect.h"

#include "platform/anim/AnimationPlayer.h"
#include "platform/scene/SceneObject.h"

namespace tovos {

namespace {
constexpr std::string_view kShowClip = "ShowAnim";
constexpr std::string_view kHideClip = "HideAnim";
constexpr std::string_view kIdleClip = "IdelAnim";
}  // namespace

// A copy shares the clips but finds its own animation player in CreateEffect.
ShowAnimUIEffect::ShowAnimUIEffect(const ShowAnimUIEffect& other)
    : UIEffectPlayer(other),
      ShowAnim(other.ShowAnim),
      HideAnim(other.HideAnim),
      IdleAnim(other.IdleAnim) {}

void ShowAnimUIEffect::CreateEffect() {
    if (!isAttached()) {
        return;
    }
    m_animation = owner().getComponent<platform::AnimationPlayer>();
    // A player already on the object gets no clips here; replay relies on it carrying them under
    // these names.
    if (m_animation != nullptr) {
        return;
    }
    m_animation = &owner().addComponent<platform::AnimationPlayer>();
    if (ShowAnim) {
        m_animation->addClip(std::string(kShowClip), ShowAnim);
    }
    if (HideAnim) {
        m_animation->addClip(std::string(kHideClip), HideAnim);
    }
    if (IdleAnim) {
        m_animation->addClip(std::string(kIdleClip), IdleAnim);
    }
}

void ShowAnimUIEffect::replay(const std::shared_ptr<const platform::Clip>& clip,
                              std::string_view name) {
    if (m_animation == nullptr) {
        return;
    }
    // Stopped even when the clip is unset, so hiding without a hide clip still ends the idle loop.
    m_animation->stop();
    if (clip) {
        m_animation->play(name);
    }
}

void ShowAnimUIEffect::DoShowEffect() {
    replay(ShowAnim, kShowClip);
}

void ShowAnimUIEffect::DoHideEffect() {
    replay(HideAnim, kHideClip);
}

void ShowAnimUIEffect::DoIdleEffect() {
    replay(IdleAnim, kIdleClip);
}

// Asking has a side effect: a query past the time limit also stops the clip.
bool ShowAnimUIEffect::IsPlaying() {
    const EffectState current = state();
    if ((current == EffectState::Hiding || current == EffectState::Showing) &&
        stateAge() > StateTimeOut) {
        if (m_animation != nullptr) {
            m_animation->stop();
        }
        return false;
    }
    if (current == EffectState::Idle || m_animation == nullptr) {
        return false;
    }
    return m_animation->isPlaying();
}

}  // namespace tovos
