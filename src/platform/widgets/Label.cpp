/*
 * Keeps the label's colour runs in step with its text and its tag setting, rebuilding them from
 * the stored text.
 */
#include "platform/widgets/Label.h"

namespace tovos::platform {

void Label::setText(std::string text) {
    if (text == m_text) {
        return;
    }
    m_text = std::move(text);
    reparse();
}

void Label::setColorTags(bool enabled) {
    m_colorTags = enabled;
    reparse();
}

void Label::reparse() {
    if (m_colorTags) {
        m_runs = parseColorTags(m_text);
    } else {
        // Empty text gives no runs, just as parseColorTags() drops empty ones.
        m_runs.clear();
        if (!m_text.empty()) {
            m_runs.push_back({m_text, Color{}});
        }
    }
}

}  // namespace tovos::platform
