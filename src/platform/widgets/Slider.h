#pragma once
// A stepped value control: a whole number from 0 to `steps`, shown by a filled sprite (the
// part filled is value / steps) and moved one step at a time by two buttons below its object.
// Its change notice fires once per real change, by a button or by code; setValueWithoutNotice()
// changes it silently. Pointers carry no position into a click, so there is no dragging.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace tovos::platform {

using SliderHandler = std::function<void(int value)>;

class Slider : public ClonableComponent<Slider> {
  public:
    Slider() = default;
    Slider(const Slider& other)
        : ClonableComponent(other),
          m_value(other.m_value),
          m_steps(other.m_steps),
          m_fillPath(other.m_fillPath),
          m_downPath(other.m_downPath),
          m_upPath(other.m_upPath),
          m_handlers(other.m_handlers) {}
    Slider& operator=(const Slider&) = delete;
    std::string_view typeName() const override { return "Slider"; }

    int value() const { return m_value; }
    int steps() const { return m_steps; }
    // At least one step; the value is brought into the new range silently.
    void setSteps(int steps);
    // Brought into 0..steps.
    void setValue(int value);
    void setValueWithoutNotice(int value);
    void stepBy(int delta) { setValue(m_value + delta); }

    // Makes `handler` the only change handler.
    void setOnChange(SliderHandler handler);

    // Paths below this object: the filled sprite, and the buttons one step down and up.
    void setFillPath(std::string path);
    void setDownPath(std::string path) { m_downPath = std::move(path); }
    void setUpPath(std::string path) { m_upPath = std::move(path); }

  protected:
    void onEnable() override;
    void onFrame(float dt) override;

  private:
    // Gives the step buttons their clicks. A window's children are made after its components,
    // so the first frame the slider is live wires them (and shows the value) again.
    void connectButtons();
    void change(int value, bool notify);
    void showState();

    int m_value = 0;
    int m_steps = 10;
    std::string m_fillPath;
    std::string m_downPath;
    std::string m_upPath;
    std::vector<SliderHandler> m_handlers;
    bool m_connected = false;  // not copied: a copy wires its own buttons
};

}  // namespace tovos::platform
