#pragma once
// An easing curve: keyframes joined by cubic Hermite segments, each key carrying the slope the
// curve arrives with (in) and leaves with (out).

#include <vector>

namespace tovos::platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inSlope = 0.0f;
    float outSlope = 0.0f;
};

class Curve {
  public:
    // The straight line from (0, 0) to (1, 1), every tween's default easing.
    Curve();
    // Keys are sorted by time; keys sharing a time keep only the last.
    explicit Curve(std::vector<Keyframe> keys);

    static Curve linear() { return Curve(); }
    // The same keys, with every key's slopes set to the straight lines to its neighbours.
    static Curve piecewiseLinear(std::vector<Keyframe> keys);
    // As authored in asset files: keys marked in `hasSlopes` keep their slopes, the others take
    // the straight lines to their neighbours. Keys must already rise in time.
    static Curve authored(std::vector<Keyframe> keys, const std::vector<bool>& hasSlopes);

    // The curve's value at time; before the first key the first value, after the last the last.
    // An infinite slope makes the segment a step that holds its left key's value.
    float evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return m_keys; }
    bool empty() const { return m_keys.empty(); }
    float startTime() const;
    float endTime() const;

  private:
    std::vector<Keyframe> m_keys;
};

}  // namespace tovos::platform
