#pragma once
// Fixes the UI's logical height: scales its object so that the active height in UI units
// fills the screen's pixel height.

#include "platform/scene/Component.h"

namespace tovos::platform {

// Flexible: the pixel height, kept between the minimum and maximum heights.
// Constrained: always the manual height.
enum class UIScaling { Flexible, Constrained };

class UIRoot : public ClonableComponent<UIRoot> {
  public:
    std::string_view typeName() const override { return "UIRoot"; }

    UIScaling scaling() const { return m_scaling; }
    void setScaling(UIScaling scaling) { m_scaling = scaling; }
    int manualHeight() const { return m_manualHeight; }
    void setManualHeight(int height) { m_manualHeight = height; }
    int minimumHeight() const { return m_minimumHeight; }
    void setMinimumHeight(int height) { m_minimumHeight = height; }
    int maximumHeight() const { return m_maximumHeight; }
    void setMaximumHeight(int height) { m_maximumHeight = height; }

    // The UI's height in logical units for a screen of that many pixels (at least 1).
    int activeHeight(int screenHeightPixels) const;
    // Scales the root object so one logical unit is screenHeight / activeHeight pixels.
    void applyScreenHeight(int screenHeightPixels);

  private:
    UIScaling m_scaling = UIScaling::Constrained;
    int m_manualHeight = 960;
    int m_minimumHeight = 320;
    int m_maximumHeight = 1536;
};

}  // namespace tovos::platform
