/*
 * Keeps a button's click handlers in a list without empty ones and runs them in the order added.
 */
#include "platform/widgets/Button.h"

#include <utility>

namespace tovos::platform {

void Button::setOnClick(ClickHandler handler) {
    m_handlers.clear();
    addOnClick(std::move(handler));
}

void Button::addOnClick(ClickHandler handler) {
    if (handler) {
        m_handlers.push_back(std::move(handler));
    }
}

void Button::click() {
    // The copy keeps the loop valid when a handler changes m_handlers.
    const std::vector<ClickHandler> handlers = m_handlers;
    for (const ClickHandler& handler : handlers) {
        handler();
    }
}

}  // namespace tovos::platform
