/*
 * Finds the component that holds an object's alpha, colour or image and reads or writes it there.
 * Getters fall back to a neutral value when the component is absent, while setters return false,
 * so callers can tell that nothing was changed.
 */
#include "platform/tween/WidgetTargets.h"

#include <string>

#include "platform/scene/SceneObject.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Widget.h"

namespace tovos::platform {

float objectAlpha(const SceneObject& object) {
    if (const Panel* panel = object.getComponent<Panel>()) {
        return panel->alpha();
    }
    if (const Widget* widget = object.getComponent<Widget>()) {
        return widget->alpha();
    }
    return 1.0f;
}

// Looks in the same order as objectAlpha. A tween that starts from the current value depends on
// this: it must write to the component it read from.
bool setObjectAlpha(SceneObject& object, float alpha) {
    if (Panel* panel = object.getComponent<Panel>()) {
        panel->setAlpha(alpha);
        return true;
    }
    if (Widget* widget = object.getComponent<Widget>()) {
        widget->setAlpha(alpha);
        return true;
    }
    return false;
}

// Unlike alpha, colour ignores a panel and goes straight to the widget.
Color objectColor(const SceneObject& object) {
    const Widget* widget = object.getComponent<Widget>();
    return widget != nullptr ? widget->color() : Color{};
}

bool setObjectColor(SceneObject& object, const Color& color) {
    Widget* widget = object.getComponent<Widget>();
    if (widget == nullptr) {
        return false;
    }
    widget->setColor(color);
    return true;
}

bool setObjectSprite(SceneObject& object, std::string_view image) {
    Sprite* sprite = object.getComponent<Sprite>();
    if (sprite == nullptr) {
        return false;
    }
    if (sprite->spriteName() != image) {  // a clip sets the same image most frames
        sprite->setSpriteName(std::string(image));
    }
    // Also true when the image was already showing: the result tells whether a sprite exists, not
    // whether it changed.
    return true;
}

}  // namespace tovos::platform
