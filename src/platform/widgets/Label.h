#pragma once
// A line or block of text in one font, with optional outline or shadow, alignment, wrapping and
// inline colour tags. The colour runs are parsed once when the text changes.

#include <string>
#include <vector>

#include "platform/widgets/ColorTags.h"
#include "platform/widgets/Widget.h"

namespace tovos::platform {

enum class TextEffect { None, Shadow, Outline };
enum class TextAlignment { Left, Center, Right };

class Label final : public Widget {
  public:
    Label() : Widget(WidgetKind::Label) {}
    std::string_view typeName() const override { return "Label"; }
    std::unique_ptr<Component> clone() const override { return std::make_unique<Label>(*this); }

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    // The text split at its colour tags (one run without tags when tags are off).
    const std::vector<TextRun>& runs() const { return m_runs; }

    const std::string& font() const { return m_font; }
    void setFont(std::string font) { m_font = std::move(font); }
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size) { m_fontSize = size; }

    TextEffect effect() const { return m_effect; }
    void setEffect(TextEffect effect) { m_effect = effect; }
    Color effectColor() const { return m_effectColor; }
    void setEffectColor(Color color) { m_effectColor = color; }
    // Shadow offset or outline thickness, in UI units.
    Vec2 effectDistance() const { return m_effectDistance; }
    void setEffectDistance(Vec2 distance) { m_effectDistance = distance; }

    TextAlignment alignment() const { return m_alignment; }
    void setAlignment(TextAlignment alignment) { m_alignment = alignment; }
    // Lines break before this width in UI units; 0 never wraps.
    float wrapWidth() const { return m_wrapWidth; }
    void setWrapWidth(float width) { m_wrapWidth = width; }

    bool colorTags() const { return m_colorTags; }
    void setColorTags(bool enabled);

  private:
    void reparse();

    std::string m_text;
    std::vector<TextRun> m_runs;
    std::string m_font = "Default";
    int m_fontSize = 24;
    TextEffect m_effect = TextEffect::None;
    Color m_effectColor{0.0f, 0.0f, 0.0f, 1.0f};
    Vec2 m_effectDistance{1.0f, 1.0f};
    TextAlignment m_alignment = TextAlignment::Center;
    float m_wrapWidth = 0.0f;
    bool m_colorTags = true;
};

}  // namespace tovos::platform
