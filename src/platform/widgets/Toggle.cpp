/*
 * Holds an on/off value, shows it through the alpha of a mark widget, and lets at most one toggle
 * of a group be switched on by a change. Clicks and setters meet in change(), which stores and
 * shows the value, turns off the rest of the group, then runs the handlers. Group 0 means no
 * group.
 */
#include "platform/widgets/Toggle.h"

#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/widgets/Widget.h"

namespace tovos::platform {

void Toggle::setValue(bool value) {
    change(value, true);
}

void Toggle::setValueWithoutNotice(bool value) {
    change(value, false);
}

void Toggle::setOnChange(ToggleHandler handler) {
    m_handlers.clear();
    addOnChange(std::move(handler));
}

void Toggle::addOnChange(ToggleHandler handler) {
    if (handler) {
        m_handlers.push_back(std::move(handler));
    }
}

void Toggle::setActiveSpritePath(std::string path) {
    m_activeSpritePath = std::move(path);
    showState();
}

void Toggle::onClick() {
    // A click cannot turn off the active toggle of a group; setValue(false) still can.
    if (m_group != 0 && m_value) {
        return;
    }
    setValue(!m_value);
}

void Toggle::change(bool value, bool notify) {
    if (value == m_value) {
        return;
    }
    m_value = value;
    showState();
    if (value && m_group != 0 && isAttached()) {
        // Collected first and changed after the walk, because change() runs handlers that may
        // alter the scene.
        std::vector<Toggle*> toggles;
        scene().walk([&](SceneObject& object) {
            if (Toggle* t = object.getComponent<Toggle>(); t != nullptr && t != this) {
                toggles.push_back(t);
            }
            return !object.isPendingDestroy();
        });
        for (Toggle* other : toggles) {
            if (other->m_group == m_group) {
                // Passing false skips the group step, so this recursion ends at once. The others'
                // notices come before this toggle's own.
                other->change(false, notify);
            }
        }
    }
    if (!notify) {
        return;
    }
    // Restored afterwards, so a handler that changes another toggle gets its own s_current back.
    Toggle* const previous = s_current;
    s_current = this;
    const std::vector<ToggleHandler> handlers = m_handlers;
    for (const ToggleHandler& handler : handlers) {
        handler(value);
    }
    s_current = previous;
}

void Toggle::showState() {
    if (!isAttached() || m_activeSpritePath.empty()) {
        return;
    }
    if (SceneObject* mark = scene().get(findPath(scene(), object(), m_activeSpritePath))) {
        if (Widget* widget = mark->getComponent<Widget>()) {
            widget->setAlpha(m_value ? 1.0f : 0.0f);
        }
    }
}

}  // namespace tovos::platform
