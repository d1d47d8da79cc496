#pragma once
// The wall clock hearts refill by: UTC milliseconds since 1970, so a daylight-saving change or a
// move to another time zone shifts nothing. Injected, so tests can stand at an exact millisecond.

#include <cstdint>

namespace tovos {

class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual int64_t utcMilliseconds() const = 0;
};

// The system's clock.
class SystemWallClock final : public WallClock {
  public:
    int64_t utcMilliseconds() const override;
};

// A clock that stands still until told to move: for tests and the headless host.
class ManualWallClock final : public WallClock {
  public:
    explicit ManualWallClock(int64_t utcMilliseconds = 0) : m_now(utcMilliseconds) {}

    int64_t utcMilliseconds() const override { return m_now; }
    void set(int64_t utcMilliseconds) { m_now = utcMilliseconds; }
    void advance(int64_t milliseconds) { m_now += milliseconds; }

  private:
    int64_t m_now;
};

}  // namespace tovos
