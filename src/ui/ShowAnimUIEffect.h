#pragma once
// An effect player that plays authored clips: "ShowAnim" on show, "HideAnim" on hide and the
// looping "IdelAnim" while idle. A show or hide clip still running StateTimeOut seconds of real
// time after it began is cut off and reported finished, so a long or looping clip never holds a
// window open; in Idle the effect never reports playing.

#include <memory>

#include "platform/anim/Clip.h"
#include "ui/UIEffectPlayer.h"

namespace tovos {

namespace platform {
class AnimationPlayer;
}

class ShowAnimUIEffect : public UIEffectPlayer {
  public:
    using UIEffectPlayer::UIEffectPlayer;

    std::string_view typeName() const override { return "ShowAnimUIEffect"; }
    std::unique_ptr<platform::Component> clone() const override {
        return std::unique_ptr<platform::Component>(new ShowAnimUIEffect(*this));
    }

    bool IsPlaying() override;
    // Takes the object's animation player; only when it has none, adds one carrying the clips
    // that are set under their play names.
    void CreateEffect() override;

    std::shared_ptr<const platform::Clip> ShowAnim;
    std::shared_ptr<const platform::Clip> HideAnim;
    std::shared_ptr<const platform::Clip> IdleAnim;

  protected:
    ShowAnimUIEffect(const ShowAnimUIEffect& other);

    void DoShowEffect() override;
    void DoHideEffect() override;
    void DoIdleEffect() override;

  private:
    // Stops the player and plays the named clip when it is set.
    void replay(const std::shared_ptr<const platform::Clip>& clip, std::string_view name);

    platform::AnimationPlayer* m_animation = nullptr;
};

}  // namespace tovos
