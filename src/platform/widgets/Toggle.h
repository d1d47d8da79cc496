#pragma once
// An on/off control. Its change notice fires once per real change of state, whether by a tap
// or by code; setValueWithoutNotice() changes it silently. While a notice runs, current() is
// the toggle that changed.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace tovos::platform {

using ToggleHandler = std::function<void(bool value)>;

class Toggle : public ClonableComponent<Toggle> {
  public:
    std::string_view typeName() const override { return "Toggle"; }

    bool value() const { return m_value; }
    void setValue(bool value);
    void setValueWithoutNotice(bool value);

    // Makes `handler` the only change handler.
    void setOnChange(ToggleHandler handler);
    void addOnChange(ToggleHandler handler);

    // Toggles of the same non-zero group act as radio buttons: turning one on turns the others
    // off, and tapping the one that is on leaves it on.
    int group() const { return m_group; }
    void setGroup(int group) { m_group = group; }

    // Path (below this toggle's object) of the widget shown only while the toggle is on.
    const std::string& activeSpritePath() const { return m_activeSpritePath; }
    void setActiveSpritePath(std::string path);

    // The toggle whose change notice is running, or null.
    static Toggle* current() { return s_current; }

  protected:
    void onClick() override;
    void onEnable() override { showState(); }

  private:
    void change(bool value, bool notify);
    void showState();

    bool m_value = false;
    int m_group = 0;
    std::string m_activeSpritePath;
    std::vector<ToggleHandler> m_handlers;
    // The toolkit's one "current toggle", as the screens expect; main thread only.
    static inline Toggle* s_current = nullptr;
};

}  // namespace tovos::platform
