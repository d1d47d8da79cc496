/*
 * Turns a screen size into UI units, and creates positioned scene objects to which the other
 * helpers attach a sprite or a label.
 */
#include "desktop/SceneParts.h"

#include <algorithm>
#include <cmath>

namespace tovos::desktop {

using namespace platform;

// Raising both sides to at least 1 avoids a division by zero. Fractions are cut off: 1920x1080
// gives 1706x960, and 1080x1920 gives 640x1137.
Vec2 uiSize(ScreenSize screen) {
    const float w = static_cast<float>(std::max(1, screen.width));
    const float h = static_cast<float>(std::max(1, screen.height));
    if (static_cast<double>(w / h) > 0.667) {
        return {std::trunc(w / (h / 960.0f)), 960.0f};
    }
    return {640.0f, std::trunc(h / (w / 640.0f))};
}

ObjectHandle place(Scene& scene, const char* name, ObjectHandle parent, Vec2 at) {
    const ObjectHandle handle = scene.create(name, parent);
    scene.get(handle)->setLocalPosition({at.x, at.y, 0.0f});
    return handle;
}

Sprite& addSprite(Scene& scene, ObjectHandle object, std::string_view sprite, Vec2 size,
                  Color color, int depth) {
    Sprite& s = scene.get(object)->addComponent<Sprite>();
    s.setSpriteName(std::string(sprite));
    s.setSize(size);
    s.setColor(color);
    s.setDepth(depth);
    return s;
}

Label& addLabel(Scene& scene, ObjectHandle object, std::string text, int fontSize, Vec2 size,
                TextAlignment alignment) {
    Label& label = scene.get(object)->addComponent<Label>();
    label.setText(std::move(text));
    label.setFontSize(fontSize);
    label.setSize(size);
    label.setAlignment(alignment);
    // Depth 5 puts text above the art sheet's sprites, whose depths run from -10 to 4.
    label.setDepth(5);
    return label;
}

}  // namespace tovos::desktop
