#pragma once
// A one-line text field (the stage editor's inputs): selected by a tap, edited by typed text
// and backspace, submitted by Enter. Its value shows in the Label at `labelPath` below it.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace tovos::platform {

enum class InputValidation { None, Integer, Float };

class TextInput : public ClonableComponent<TextInput> {
  public:
    using Handler = std::function<void(const std::string& value)>;

    std::string_view typeName() const override { return "TextInput"; }

    const std::string& value() const { return m_value; }
    // Sets the value (cut to the character limit) and fires the change handler if it changed.
    void setValue(std::string value);

    // Appends typed UTF-8 text, keeping only what the validation and the limit allow.
    void insert(std::string_view typed);
    // Removes the last character (a whole UTF-8 sequence).
    void backspace();
    // Fires the submit handler and ends the selection.
    void submit();

    bool selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

    // Maximum number of characters (code points); 0 for no limit.
    int characterLimit() const { return m_characterLimit; }
    void setCharacterLimit(int limit) { m_characterLimit = limit; }
    InputValidation validation() const { return m_validation; }
    void setValidation(InputValidation validation) { m_validation = validation; }
    const std::string& labelPath() const { return m_labelPath; }
    void setLabelPath(std::string path) { m_labelPath = std::move(path); }

    void setOnChange(Handler handler) { m_onChange = std::move(handler); }
    void setOnSubmit(Handler handler) { m_onSubmit = std::move(handler); }

  protected:
    void onClick() override { m_selected = true; }
    void onEnable() override { showValue(); }

  private:
    bool accepts(std::string_view candidate) const;
    void showValue();

    std::string m_value;
    bool m_selected = false;
    int m_characterLimit = 0;
    InputValidation m_validation = InputValidation::None;
    std::string m_labelPath = "Label";
    Handler m_onChange;
    Handler m_onSubmit;
};

}  // namespace tovos::platform
