#pragma once
// A number shown with one sprite per digit (every counter of the screens: coins, moves, score,
// level, heart timer), aligned left, right or centred, with an animated count toward a new value.
// The digit sprites are authored below the component's object; a digit d shows the sprite
// SurName + d.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "ui/RealTime.h"

namespace tovos {

enum class NumberAlign : int32_t { Left = 0, Right = 1, Center = 2 };

class NumberDrawer : public platform::ClonableComponent<NumberDrawer> {
  public:
    // Counts run on the given real time; counters read from UI assets get the registry's.
    explicit NumberDrawer(RealTimeSource realTime = {}) : m_realTime(std::move(realTime)) {}

    std::string_view typeName() const override { return "NumberDrawer"; }

    // Counts from the shown value to the number over duration seconds of real time. A duration
    // of 0 (or less) stops a running count and shows the number at once, making it the new
    // target. A count toward the current target is not restarted.
    void SetNumber(int32_t number, float duration);
    // Shows the number now (nothing when it is already shown); the count is left alone.
    void SetNumberRapid(int32_t number);

    int32_t shownNumber() const { return m_curNumber; }
    int32_t targetNumber() const { return m_targetNumber; }
    bool isCounting() const { return m_counting; }
    void setRealTime(RealTimeSource realTime) { m_realTime = std::move(realTime); }

    // Paths (below this object) of the digit sprites, in list order; empty: the direct children
    // carrying a sprite, in child order. Resolved on first use.
    std::vector<std::string> digitPaths;

    // Authored settings.
    int32_t maxIntLenth = 3;
    bool FilledWithZero = false;
    std::string SurName;
    int32_t NumberInterval = 20;
    NumberAlign Align = NumberAlign::Center;

  protected:
    void onFrame(float) override;

  private:
    void resolveDigits();
    void showDigit(std::size_t index, int digit, int x);
    void hideDigit(std::size_t index);

    std::vector<platform::ObjectHandle> m_numbers;
    bool m_resolved = false;
    int32_t m_curNumber = -1;
    int32_t m_targetNumber = 0;
    int32_t m_startNumber = 0;
    float m_duration = 0.0f;
    bool m_counting = false;
    double m_curMotionStartTime = 0.0;
    double m_lastChangeTime = 0.0;
    RealTimeSource m_realTime;
};

}  // namespace tovos
