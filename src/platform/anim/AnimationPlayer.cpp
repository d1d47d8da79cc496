/*
 * Advances the current clip's time and writes the sampled pose onto scene objects. play() picks a
 * clip, rewinds, resolves one target per track and shows the first pose; onFrame() then adds the
 * elapsed time, applies the pose and asks for another frame until the clip is over. The target
 * list is either empty or holds one handle per track of the current clip, in track order, because
 * applyPose() uses the same index for both.
 */
#include "platform/anim/AnimationPlayer.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/tween/WidgetTargets.h"

namespace tovos::platform {
namespace {

// clipName() returns a reference, so the case of no clip needs an object that outlives the call.
const std::string kNoClip;

}  // namespace

// Targets are left out because those handles belong to the other player's objects; onFrame()
// resolves them anew. The auto-play flag is left out too, so the copy auto-plays on its own first
// enable.
AnimationPlayer::AnimationPlayer(const AnimationPlayer& other)
    : ClonableComponent<AnimationPlayer>(other),
      m_clips(other.m_clips),
      m_current(other.m_current),
      m_time(other.m_time),
      m_playing(other.m_playing),
      m_autoPlay(other.m_autoPlay) {}

void AnimationPlayer::addClip(std::string name, std::shared_ptr<const Clip> clip) {
    if (clip == nullptr) {
        return;
    }
    for (Entry& entry : m_clips) {
        if (entry.name == name) {
            entry.clip = std::move(clip);
            // Old targets follow the replaced clip's track order, so keeping them would pose the
            // wrong objects. Play time and state are kept: the new clip carries on from the same
            // moment.
            if (&entry - m_clips.data() == m_current) {
                m_targets.clear();  // the new clip's tracks are found on the next step
            }
            return;
        }
    }
    m_clips.push_back({std::move(name), std::move(clip)});
}

bool AnimationPlayer::hasClip(std::string_view name) const {
    return std::any_of(m_clips.begin(), m_clips.end(),
                       [&](const Entry& entry) { return entry.name == name; });
}

bool AnimationPlayer::play(std::string_view name) {
    const auto it = std::find_if(m_clips.begin(), m_clips.end(),
                                 [&](const Entry& entry) { return entry.name == name; });
    if (it == m_clips.end()) {
        return false;
    }
    m_current = static_cast<int>(it - m_clips.begin());
    m_time = 0.0f;
    m_playing = true;
    resolveTargets();
    applyPose();
    return true;
}

void AnimationPlayer::stop() {
    m_playing = false;
}

bool AnimationPlayer::isPlaying(std::string_view name) const {
    return m_playing && clipName() == name;
}

const std::string& AnimationPlayer::clipName() const {
    return m_current >= 0 ? m_clips[static_cast<size_t>(m_current)].name : kNoClip;
}

void AnimationPlayer::onEnable() {
    if (!m_autoPlay.empty() && !m_autoPlayed) {
        // Set before play(), so a name that has no clip yet is not tried again on a later enable.
        m_autoPlayed = true;
        play(m_autoPlay);
    }
}

void AnimationPlayer::onFrame(float dt) {
    // Written as a negated comparison so that a NaN step is refused along with negative ones.
    if (!m_playing || !(dt >= 0.0f)) {
        return;
    }
    m_time += dt;
    // This also covers play() called before the player was attached, when no targets could be
    // found.
    if (m_targets.empty()) {
        resolveTargets();  // a copy finds its own objects on its first step
    }
    // The pose comes before the end check so the last pose gets shown: with length 0.4, a step to
    // 0.44 is clamped to 0.4, applied, and only then ends the clip.
    applyPose();
    if (m_clips[static_cast<size_t>(m_current)].clip->isOver(m_time)) {
        m_playing = false;
    } else {
        scene().requestFrame();
    }
}

void AnimationPlayer::resolveTargets() {
    m_targets.clear();
    if (!isAttached() || m_current < 0) {
        return;
    }
    const Clip& clip = *m_clips[static_cast<size_t>(m_current)].clip;
    for (const ClipTrack& track : clip.tracks()) {
        // A handle is stored even if nothing was found, which keeps later tracks at their own
        // index.
        m_targets.push_back(track.path.empty() ? object()
                                               : findPath(scene(), object(), track.path));
    }
}

void AnimationPlayer::applyPose() {
    if (!isAttached() || m_current < 0) {
        return;
    }
    const Clip& clip = *m_clips[static_cast<size_t>(m_current)].clip;
    const float time = clip.localTime(m_time);
    for (size_t i = 0; i < m_targets.size(); ++i) {
        SceneObject* target = scene().get(m_targets[i]);
        if (target == nullptr) {
            continue;  // a track whose object is missing simply does not play
        }
        clip.sampleTrack(i, time, m_pose);
        if (m_pose.has.none() && m_pose.sprite == nullptr) {
            continue;
        }
        // Starting from the object's present values leaves channels without a curve as they are.
        Vec3 position = target->localPosition();
        Vec3 scale = target->localScale();
        const auto set = [&](ClipChannel channel, float& field) {
            if (m_pose.hasChannel(channel)) {
                field = m_pose.value(channel);
            }
        };
        set(ClipChannel::PositionX, position.x);
        set(ClipChannel::PositionY, position.y);
        set(ClipChannel::PositionZ, position.z);
        set(ClipChannel::ScaleX, scale.x);
        set(ClipChannel::ScaleY, scale.y);
        set(ClipChannel::ScaleZ, scale.z);
        target->setLocalPosition(position);
        target->setLocalScale(scale);
        if (m_pose.hasChannel(ClipChannel::Rotation)) {
            target->setLocalRotation(m_pose.value(ClipChannel::Rotation));
        }
        if (m_pose.hasChannel(ClipChannel::Alpha)) {
            setObjectAlpha(*target, m_pose.value(ClipChannel::Alpha));
        }
        if (m_pose.sprite != nullptr) {
            setObjectSprite(*target, *m_pose.sprite);
        }
    }
}

}  // namespace tovos::platform
