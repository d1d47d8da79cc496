#pragma once
// A tween of one value: a TweenTimer with a start and an end value. Any value type with
// a + (b - a) * f works (float, vectors, colours); other types overload tweenLerp.

#include "platform/tween/TweenTimer.h"

namespace tovos::platform {

template <class T>
requires requires(const T& a, const T& b, float f) {
    a + (b - a) * f;
}
T tweenLerp(const T& from, const T& to, float f) {
    return from + (to - from) * f;
}

template <class T>
class Tween : public TweenTimer {
  public:
    explicit Tween(TweenSettings settings = {}, T from = {}, T to = {})
        : TweenTimer(std::move(settings)), m_from(from), m_to(to) {}

    const T& from() const { return m_from; }
    const T& to() const { return m_to; }
    void setFrom(const T& value) { m_from = value; }
    void setTo(const T& value) { m_to = value; }

    // The value at the current point of the time line, through the easing curve.
    T value() const { return tweenLerp(m_from, m_to, easedFactor()); }

  private:
    T m_from;
    T m_to;
};

}  // namespace tovos::platform
