#pragma once
// Real-time clocks for hosts, in whole microseconds so that frame and step arithmetic is exact.

#include <chrono>
#include <cstdint>
#include <limits>

namespace tovos::platform {

using Micros = std::int64_t;

// Rounds to the nearest microsecond; NaN gives 0 and anything beyond about 30 000 years is
// clamped, so no conversion overflows.
constexpr Micros microsFromSeconds(double seconds) {
    constexpr double kLimit = 1e18;
    const double micros = seconds * 1'000'000.0;
    if (!(micros == micros)) {
        return 0;
    }
    if (micros >= kLimit || micros <= -kLimit) {
        return micros > 0 ? static_cast<Micros>(kLimit) : -static_cast<Micros>(kLimit);
    }
    return static_cast<Micros>(micros + (micros >= 0 ? 0.5 : -0.5));
}
constexpr double secondsFromMicros(Micros micros) {
    return static_cast<double>(micros) / 1'000'000.0;
}

class RealTimeClock {
  public:
    virtual ~RealTimeClock() = default;
    // Never goes backwards.
    virtual Micros now() const = 0;
};

// A clock that moves only when told to: the headless host's, and tests'.
class ManualClock final : public RealTimeClock {
  public:
    Micros now() const override { return m_now; }
    // Negative amounts are ignored: real time does not run backwards.
    void advance(Micros amount) {
        if (amount > 0) {
            m_now = amount > kEnd - m_now ? kEnd : m_now + amount;
        }
    }
    void advanceSeconds(double seconds) { advance(microsFromSeconds(seconds)); }

  private:
    static constexpr Micros kEnd = std::numeric_limits<Micros>::max() / 2;
    Micros m_now = 0;
};

// The machine's monotonic clock.
class SteadyClock final : public RealTimeClock {
  public:
    Micros now() const override {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

}  // namespace tovos::platform
