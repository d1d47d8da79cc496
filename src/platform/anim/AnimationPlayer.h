#pragma once
// Plays named clips on its object and the objects below it. One clip plays at a time; playing
// another replaces it. A disabled player does not advance; stopping leaves the pose shown.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Clip.h"
#include "platform/scene/Component.h"

namespace tovos::platform {

class AnimationPlayer : public ClonableComponent<AnimationPlayer> {
  public:
    AnimationPlayer() = default;
    // A copy plays the same clips on its own objects (found again below its own object).
    AnimationPlayer(const AnimationPlayer& other);

    std::string_view typeName() const override { return "AnimationPlayer"; }

    // Makes the clip playable under the name, replacing one of the same name.
    void addClip(std::string name, std::shared_ptr<const Clip> clip);
    bool hasClip(std::string_view name) const;

    // Starts the named clip from its beginning; its first pose shows at once. False, and
    // nothing changes, when there is no clip of that name.
    bool play(std::string_view name);
    // Stops where it is; the objects keep their pose.
    void stop();
    // A clip is playing: a Once clip until it has run its length, a looping one until stopped.
    bool isPlaying() const { return m_playing; }
    bool isPlaying(std::string_view name) const;
    // The name of the clip last played ("" before any).
    const std::string& clipName() const;
    // Seconds since the current clip started.
    float time() const { return m_time; }

    // A clip to play the first time the player goes live (set from UI assets).
    const std::string& autoPlay() const { return m_autoPlay; }
    void setAutoPlay(std::string name) { m_autoPlay = std::move(name); }

  protected:
    void onFrame(float dt) override;
    void onEnable() override;

  private:
    struct Entry {
        std::string name;
        std::shared_ptr<const Clip> clip;
    };

    // Shows the current clip's pose at m_time on every target found.
    void applyPose();
    // Finds the object of every track of the current clip.
    void resolveTargets();

    std::vector<Entry> m_clips;
    int m_current = -1;  // index into m_clips
    float m_time = 0.0f;
    bool m_playing = false;
    std::string m_autoPlay;
    bool m_autoPlayed = false;
    std::vector<ObjectHandle> m_targets;  // per track of the current clip
    ClipPose m_pose;
};

}  // namespace tovos::platform
