/*
 * Holds a whole-number value and keeps a fill sprite and two step buttons in line with it. Button
 * clicks and the setters all end in change(), which clamps, stores, shows and then notifies.
 * Objects are looked up by path at each use, and wiring is retried every frame until each named
 * button is found.
 */
#include "platform/widgets/Slider.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Sprite.h"

namespace tovos::platform {

void Slider::setSteps(int steps) {
    m_steps = std::max(steps, 1);
    change(m_value, false);
    // Needed even when the value stays, as change() then returns early: 3 of 10 steps fills 0.3,
    // but 3 of 5 fills 0.6.
    showState();
}

void Slider::setValue(int value) {
    change(value, true);
}

void Slider::setValueWithoutNotice(int value) {
    change(value, false);
}

void Slider::setOnChange(SliderHandler handler) {
    m_handlers.clear();
    if (handler) {
        m_handlers.push_back(std::move(handler));
    }
}

void Slider::setFillPath(std::string path) {
    m_fillPath = std::move(path);
    showState();
}

void Slider::onEnable() {
    connectButtons();
    showState();
}

void Slider::onFrame(float /*dt*/) {
    if (!m_connected) {
        connectButtons();
        showState();
    }
}

void Slider::connectButtons() {
    bool connected = true;
    const auto wire = [this, &connected](const std::string& path, int delta) {
        if (path.empty()) {
            return;
        }
        SceneObject* target = scene().get(findPath(scene(), object(), path));
        Button* button = target != nullptr ? target->getComponent<Button>() : nullptr;
        if (button == nullptr) {
            // One missing button does not stop the other from being wired; an empty path counts as
            // done.
            connected = false;
            return;
        }
        button->setOnClick([this, delta] { stepBy(delta); });
    };
    wire(m_downPath, -1);
    wire(m_upPath, +1);
    m_connected = connected;
}

void Slider::change(int value, bool notify) {
    const int clamped = std::clamp(value, 0, m_steps);
    // Compared after clamping, so a step up at the top value gives no notice.
    if (clamped == m_value) {
        return;
    }
    m_value = clamped;
    showState();
    if (!notify) {
        return;
    }
    const std::vector<SliderHandler> handlers = m_handlers;
    for (const SliderHandler& handler : handlers) {
        handler(m_value);
    }
}

void Slider::showState() {
    if (!isAttached() || m_fillPath.empty()) {
        return;
    }
    if (SceneObject* fill = scene().get(findPath(scene(), object(), m_fillPath))) {
        if (Sprite* sprite = fill->getComponent<Sprite>()) {
            // m_steps is at least 1, so this never divides by zero.
            sprite->setFillAmount(static_cast<float>(m_value) / static_cast<float>(m_steps));
        }
    }
}

}  // namespace tovos::platform
