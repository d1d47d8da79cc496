/*
 * Turns play time into clip time and samples tracks at it. A caller passes its running time
 * through localTime(), hands the result to sampleTrack() for each track, and asks isOver() with
 * the unwrapped time. None of these change the clip, so several players can share one.
 */
#include "platform/anim/Clip.h"

#include <algorithm>
#include <cmath>

namespace tovos::platform {

Clip::Clip(std::vector<ClipTrack> tracks, float length, ClipWrap wrap)
    : m_tracks(std::move(tracks)), m_length(length), m_wrap(wrap) {
    if (m_length <= 0.0f) {
        m_length = 0.0f;
        // Curves ending at 0.4 and a last sprite key at 0.6 give a length of 0.6.
        for (const ClipTrack& track : m_tracks) {
            for (const auto& curve : track.curves) {
                if (curve) {
                    m_length = std::max(m_length, curve->endTime());
                }
            }
            if (!track.sprites.empty()) {
                m_length = std::max(m_length, track.sprites.back().time);
            }
        }
    }
}

float Clip::localTime(float playTime) const {
    // A zero length must not reach fmod, which would return NaN.
    if (m_length <= 0.0f || !(playTime > 0.0f)) {
        return 0.0f;
    }
    switch (m_wrap) {
        case ClipWrap::Once:
            return std::min(playTime, m_length);
        case ClipWrap::Loop:
            return std::fmod(playTime, m_length);
        case ClipWrap::PingPong: {
            // One trip there and back takes twice the length: with length 2, play time 3 folds to
            // 4 - 3 = 1.
            const float trip = std::fmod(playTime, 2.0f * m_length);
            return trip > m_length ? 2.0f * m_length - trip : trip;
        }
    }
    return 0.0f;
}

bool Clip::isOver(float playTime) const {
    return m_wrap == ClipWrap::Once && playTime >= m_length;
}

void Clip::sampleTrack(size_t track, float time, ClipPose& pose) const {
    // Old numbers stay in values, so a value counts only where its bit in has is set.
    pose.has.reset();
    pose.sprite = nullptr;
    if (track >= m_tracks.size()) {
        return;
    }
    const ClipTrack& t = m_tracks[track];
    for (size_t c = 0; c < kClipChannelCount; ++c) {
        if (t.curves[c]) {
            pose.values[c] = t.curves[c]->evaluate(time);
            pose.has.set(c);
        }
    }
    if (!t.sprites.empty()) {
        // Finds the first key later than time; the one before it is in force. Times before the
        // first key show the first image.
        const auto after =
            std::upper_bound(t.sprites.begin(), t.sprites.end(), time,
                             [](float at, const SpriteKey& key) { return at < key.time; });
        pose.sprite = after == t.sprites.begin() ? &t.sprites.front().image : &(after - 1)->image;
    }
}

}  // namespace tovos::platform
