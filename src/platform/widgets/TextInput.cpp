/*
 * Edits a UTF-8 string by whole characters and mirrors it in a label. Typed text is split into
 * sequences, each tested by accepts(), and the result goes through setValue(), as backspace does.
 * setValue() is where the limit is enforced, the label updated and the change handler called.
 */
#include "platform/widgets/TextInput.h"

#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/widgets/Label.h"

namespace tovos::platform {
namespace {

// Counts the bytes that are not continuation bytes (10xxxxxx), so the two bytes C3 A9 count as one
// character.
std::size_t codePoints(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return count;
}

// The byte length of the UTF-8 sequence starting at text[0] (1 for a stray byte).
std::size_t sequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 1;
    // A sequence cut off by the end of the text is treated as a stray byte, which insert() then
    // drops.
    if (length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

}  // namespace

// Judges the whole text, not just the new character. Unfinished numbers such as "-" pass, because
// insert() tests the text after each character on the way to "-5".
bool TextInput::accepts(std::string_view candidate) const {
    if (m_characterLimit > 0 &&
        codePoints(candidate) > static_cast<std::size_t>(m_characterLimit)) {
        return false;
    }
    if (m_validation == InputValidation::None) {
        return true;
    }
    bool seenPoint = false;
    for (std::size_t i = 0; i < candidate.size(); ++i) {
        const char c = candidate[i];
        if (c == '-' && i == 0) {
            continue;
        }
        if (c == '.' && m_validation == InputValidation::Float && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

void TextInput::setValue(std::string value) {
    // Each pass cuts one character from the end, stepping back over continuation bytes so no
    // sequence is split. The value cannot be empty here, since its count exceeds a positive limit.
    while (m_characterLimit > 0 && codePoints(value) > static_cast<std::size_t>(m_characterLimit)) {
        std::size_t cut = value.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        value.resize(cut);
    }
    if (value == m_value) {
        return;
    }
    m_value = std::move(value);
    showValue();
    if (m_onChange) {
        m_onChange(m_value);
    }
}

void TextInput::insert(std::string_view typed) {
    std::string next = m_value;
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t length = sequenceLength(typed.substr(i));
        const std::string_view one = typed.substr(i, length);
        i += length;
        if (one.size() == 1 && static_cast<unsigned char>(one[0]) < 0x20) {
            continue;  // control characters are keys, not text
        }
        if (one.size() == 1 && static_cast<unsigned char>(one[0]) >= 0x80) {
            continue;  // a broken sequence
        }
        std::string candidate = next;
        candidate += one;
        // A refused character is skipped and the rest still tried: "1a2" typed into an empty
        // Integer field gives "12".
        if (accepts(candidate)) {
            next = std::move(candidate);
        }
    }
    // Set once at the end, so a long piece of typed text fires the change handler at most once.
    setValue(std::move(next));
}

void TextInput::backspace() {
    if (m_value.empty()) {
        return;
    }
    std::size_t cut = m_value.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(m_value[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    setValue(m_value.substr(0, cut));
}

void TextInput::submit() {
    // Cleared first, so a submit handler can select the field again.
    m_selected = false;
    if (m_onSubmit) {
        m_onSubmit(m_value);
    }
}

void TextInput::showValue() {
    // Before the field is attached there is no scene to search; onEnable() shows the stored value
    // later.
    if (!isAttached()) {
        return;
    }
    if (SceneObject* target = scene().get(findPath(scene(), object(), m_labelPath))) {
        if (Label* label = target->getComponent<Label>()) {
            label->setText(m_value);
        }
    }
}

}  // namespace tovos::platform
