#pragma once
// An animation clip: keyframed position, scale, rotation, alpha and sprite image of an object
// and of objects below it, sampled at a time. Clips are shared, read-only data; playing state
// lives in the animation player.

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "platform/tween/Curve.h"

namespace tovos::platform {

enum class ClipChannel {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Rotation,  // degrees about the view axis
    Alpha,     // of the object's widget (sprite, label or panel)
};
inline constexpr size_t kClipChannelCount = 8;

enum class ClipWrap {
    Once,      // plays to the end, holds the last pose and stops
    Loop,      // starts over at the end, never stops
    PingPong,  // plays back and forth, never stops
};

struct SpriteKey {
    float time = 0.0f;
    std::string image;
};

// What a clip animates on one object, found by a slash path below the player's object ("" is
// the player's own object).
struct ClipTrack {
    std::string path;
    std::array<std::optional<Curve>, kClipChannelCount> curves;
    std::vector<SpriteKey> sprites;  // by rising time; the image holds until the next key
};

// One track's values at one time; only the channels the track animates are set.
struct ClipPose {
    std::array<float, kClipChannelCount> values{};
    std::bitset<kClipChannelCount> has;
    const std::string* sprite = nullptr;  // points into the clip; null when not animated

    bool hasChannel(ClipChannel c) const { return has.test(static_cast<size_t>(c)); }
    float value(ClipChannel c) const { return values[static_cast<size_t>(c)]; }
};

class Clip {
  public:
    Clip() = default;
    // A length of 0 or less is taken from the last key of any track.
    Clip(std::vector<ClipTrack> tracks, float length, ClipWrap wrap);

    float length() const { return m_length; }
    ClipWrap wrap() const { return m_wrap; }
    const std::vector<ClipTrack>& tracks() const { return m_tracks; }

    // The time within the clip after playing for playTime seconds, by the wrap mode.
    float localTime(float playTime) const;
    // A Once clip is over once it has played its whole length; looping clips never are.
    bool isOver(float playTime) const;
    // Fills pose with track `track` at clip time `time` (from localTime).
    void sampleTrack(size_t track, float time, ClipPose& pose) const;

  private:
    std::vector<ClipTrack> m_tracks;
    float m_length = 0.0f;
    ClipWrap m_wrap = ClipWrap::Once;
};

}  // namespace tovos::platform
