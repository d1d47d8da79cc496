/*
 * Holds keys sorted by time and interpolates between them with cubic Hermite segments. The
 * constructor that takes keys sorts and merges them, and both factories go through it, so evaluate
 * can count on rising times.
 */
#include "platform/tween/Curve.h"

#include <algorithm>
#include <cmath>

namespace tovos::platform {

// A straight line from 0 to 1. The outer slopes of 0 have no effect, since evaluate holds the end
// values.
Curve::Curve()
    : m_keys{{.time = 0.0f, .value = 0.0f, .inSlope = 0.0f, .outSlope = 1.0f},
             {.time = 1.0f, .value = 1.0f, .inSlope = 1.0f, .outSlope = 0.0f}} {}

Curve::Curve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Two keys at one time would make a segment of zero length; the later one wins.
    auto last = std::unique(m_keys.rbegin(), m_keys.rend(),
                            [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; });
    // Running backwards, unique gathers the kept keys at the end of the vector, so the front is
    // erased. Times 0, 1, 1 keep the second 1, which relies on the sort being stable.
    m_keys.erase(m_keys.begin(), last.base());
}

Curve Curve::piecewiseLinear(std::vector<Keyframe> keys) {
    Curve curve(std::move(keys));
    auto& k = curve.m_keys;
    for (size_t i = 0; i + 1 < k.size(); ++i) {
        const float slope = (k[i + 1].value - k[i].value) / (k[i + 1].time - k[i].time);
        k[i].outSlope = slope;
        k[i + 1].inSlope = slope;
    }
    if (!k.empty()) {
        k.front().inSlope = k.size() > 1 ? k.front().outSlope : 0.0f;
        k.back().outSlope = k.size() > 1 ? k.back().inSlope : 0.0f;
    }
    return curve;
}

Curve Curve::authored(std::vector<Keyframe> keys, const std::vector<bool>& hasSlopes) {
    // Keys must come sorted with distinct times, since both lists are paired by index.
    const Curve straight = piecewiseLinear(keys);
    for (size_t i = 0; i < keys.size() && i < straight.m_keys.size(); ++i) {
        if (i >= hasSlopes.size() || !hasSlopes[i]) {
            keys[i].inSlope = straight.m_keys[i].inSlope;
            keys[i].outSlope = straight.m_keys[i].outSlope;
        }
    }
    return Curve(std::move(keys));
}

float Curve::startTime() const {
    return m_keys.empty() ? 0.0f : m_keys.front().time;
}
float Curve::endTime() const {
    return m_keys.empty() ? 0.0f : m_keys.back().time;
}

float Curve::evaluate(float time) const {
    if (m_keys.empty()) {
        return 0.0f;
    }
    if (!(time > m_keys.front().time)) {  // also catches NaN
        return m_keys.front().value;
    }
    if (time >= m_keys.back().time) {
        return m_keys.back().value;
    }
    // time lies strictly between the first and last key here, so right has a key before it and is
    // not the end.
    const auto right = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(right - 1);
    const Keyframe& b = *right;
    // An infinite slope makes a step: a's value holds until b's time.
    if (!std::isfinite(a.outSlope) || !std::isfinite(b.inSlope)) {
        return a.value;
    }
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Slopes are per unit of time, so span scales them to the segment. From (0, 0) to (2, 10) with
    // zero slopes, time 0.5 gives s 0.25, h01 0.15625 and the value 1.5625.
    return h00 * a.value + h10 * span * a.outSlope + h01 * b.value + h11 * span * b.inSlope;
}

}  // namespace tovos::platform
