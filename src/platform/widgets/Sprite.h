#pragma once
// An image from the sprite atlas, drawn in the widget's rectangle; a filled sprite shows only
// a part of it (progress bars, timers).

#include <string>

#include "platform/widgets/Widget.h"

namespace tovos::platform {

enum class SpriteType { Simple, Sliced, Filled };
// Horizontal fills from the left, Vertical from the bottom, Radial360 clockwise from the top
// (each from the other end when inverted).
enum class FillDirection { Horizontal, Vertical, Radial360 };

class Sprite final : public Widget {
  public:
    Sprite() : Widget(WidgetKind::Sprite) {}
    std::string_view typeName() const override { return "Sprite"; }
    std::unique_ptr<Component> clone() const override { return std::make_unique<Sprite>(*this); }

    const std::string& spriteName() const { return m_spriteName; }
    void setSpriteName(std::string name) { m_spriteName = std::move(name); }

    SpriteType type() const { return m_type; }
    void setType(SpriteType type) { m_type = type; }
    FillDirection fillDirection() const { return m_fillDirection; }
    void setFillDirection(FillDirection direction) { m_fillDirection = direction; }
    // The shown part of a filled sprite, clamped to 0..1.
    float fillAmount() const { return m_fillAmount; }
    void setFillAmount(float amount);
    bool invertFill() const { return m_invertFill; }
    void setInvertFill(bool invert) { m_invertFill = invert; }

    // Sets the size to the sprite's pixel size in the scene's atlas index; false (size kept)
    // when there is no index or no sprite of that name.
    bool makePixelPerfect();

  private:
    std::string m_spriteName;
    SpriteType m_type = SpriteType::Simple;
    FillDirection m_fillDirection = FillDirection::Horizontal;
    float m_fillAmount = 1.0f;
    bool m_invertFill = false;
};

}  // namespace tovos::platform
