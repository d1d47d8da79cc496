#pragma once
// Runs its click handlers when a tap lands on its object's collider (or on click()). A button
// whose picture is another object's widget (a colour or image button) names that object by its
// path below the button.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace tovos::platform {

using ClickHandler = std::function<void()>;

class Button : public ClonableComponent<Button> {
  public:
    std::string_view typeName() const override { return "Button"; }

    // Makes `handler` the only click handler (earlier ones are dropped).
    void setOnClick(ClickHandler handler);
    void addOnClick(ClickHandler handler);
    void clearOnClick() { m_handlers.clear(); }
    std::size_t handlerCount() const { return m_handlers.size(); }

    // Runs the handlers as they were when the click began; a handler may replace them.
    void click();

    // The path of the object that carries the button's picture, "" when it is its own.
    const std::string& targetPath() const { return m_targetPath; }
    void setTargetPath(std::string path) { m_targetPath = std::move(path); }

  protected:
    void onClick() override { click(); }

  private:
    std::vector<ClickHandler> m_handlers;
    std::string m_targetPath;
};

}  // namespace tovos::platform
