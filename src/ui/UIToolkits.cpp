/*
 * Measures UI objects in screen pixels, binds clicks to buttons and drives one shared music
 * source. The rectangle path starts from the object's projected position, which needs a UICamera
 * on the object or above it, and then picks a size source: the object's box collider first, then
 * its own widget, then the widget of a part that a toggle or button names. A result of zero width
 * and height means that nothing measurable was found. The music calls share the source held in
 * mCurMusic and do nothing until it is set.
 */
#include "ui/UIToolkits.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/Widget.h"
#include "ui/ShowSimpleUIEffect.h"

namespace tovos {

using platform::ObjectHandle;
using platform::Rect;
using platform::Scene;
using platform::SceneObject;
using platform::Vec2;

ObjectHandle UIToolkits::FindChild(const Scene& scene, ObjectHandle parent, std::string_view name) {
    return platform::findChild(scene, parent, name);
}

ObjectHandle UIToolkits::FindChildCheckActive(const Scene& scene, ObjectHandle parent,
                                              std::string_view name) {
    return platform::findChildCheckActive(scene, parent, name);
}

bool UIToolkits::AddChildComponentMouseClick(Scene& scene, ObjectHandle object,
                                             platform::ClickHandler callback) {
    SceneObject* target = scene.get(object);
    if (target == nullptr) {
        logError(" gameObject is null .");
        return false;
    }
    // Only a Button on the object itself counts; its children are not searched.
    auto* button = target->getComponent<platform::Button>();
    if (button == nullptr) {
        return false;
    }
    button->setOnClick(std::move(callback));
    return true;
}

bool UIToolkits::AddChildComponentMouseClick(Scene& scene, ObjectHandle parent,
                                             std::string_view name,
                                             platform::ClickHandler callback) {
    // The child is tested here because the overload below logs an error for a dead object, and a
    // name that is absent should stay quiet.
    const ObjectHandle child = FindChild(scene, parent, name);
    if (!scene.isAlive(child)) {
        return false;
    }
    return AddChildComponentMouseClick(scene, child, std::move(callback));
}

// Climbs from the object itself through its parents and takes the nearest camera. The walk ends
// with null once a parent handle no longer resolves, which also covers a missing starting object.
const platform::UICamera* UIToolkits::findCamera(const Scene& scene, ObjectHandle object) {
    for (const SceneObject* o = scene.get(object); o != nullptr; o = scene.get(o->parent())) {
        if (const auto* camera = o->getComponent<platform::UICamera>()) {
            return camera;
        }
    }
    return nullptr;
}

Vec2 UIToolkits::GetUIObjectScreenPos(const Scene& scene, ObjectHandle object) {
    const platform::UICamera* camera = findCamera(scene, object);
    if (camera == nullptr) {
        return {};
    }
    const Vec2 pixels = camera->worldToScreen(scene.worldPosition(object));
    // Flips y from the camera's upward direction to the downward one used by all callers. With a
    // screen 720 high, a point at y 700 from the bottom becomes 20 from the top.
    return {pixels.x, camera->screenSize().y - pixels.y};
}

namespace {

// The pivot shift of the screen rectangle: left by the pivot's share of the width, and by
// its share of the height from the top (0 for a top pivot, a whole height for a bottom one).
void shiftByPivot(platform::Pivot pivot, float width, float height, float& x, float& y) {
    const Vec2 f = platform::pivotFraction(pivot);  // (0, 0) bottom-left, (1, 1) top-right
    x -= width * f.x;
    y += height * (1.0f - f.y);
}

}  // namespace

Rect UIToolkits::GetUIObjectScreenRect(const Scene& scene, ObjectHandle object) {
    const SceneObject* target = scene.get(object);
    if (target == nullptr) {
        return {};
    }
    const Vec2 p = GetUIObjectScreenPos(scene, object);
    if (const auto* box = target->getComponent<platform::BoxCollider>()) {
        float sx = target->localScale().x;
        float sy = target->localScale().y;
        if (target->getComponent<ShowSimpleUIEffect>() != nullptr) {
            // Its scale is animated; measure the resting size.
            sx = 1.0f;
            sy = 1.0f;
        }
        // The collider's centre is an offset from the object with y upward, so it is added to x
        // but subtracted from y; half the size then leads from the centre to the corner. For p
        // (400, 300), scale 1, size 200 by 80 and centre (0, 10), the result is x 300, y 250,
        // width 200, height 80.
        const float width = sx * box->size().x;
        const float height = sy * box->size().y;
        return {p.x + sx * box->center().x - width / 2, p.y - sy * box->center().y - height / 2,
                width, height};
    }
    float x = p.x;
    float y = p.y - target->localPosition().y;
    // The widget that shows the control: its own, else a toggle's active sprite, else the
    // picture a colour or image button names; a borrowed widget's offset counts too.
    const SceneObject* shown = target;
    const platform::Widget* widget = target->getComponent<platform::Widget>();
    // Reached only when there is no collider and the slider has no widget of its own; a slider
    // with either one is measured like other controls.
    if (widget == nullptr && target->getComponent<platform::Slider>() != nullptr) {
        // A slider's parts move with its value: there is no one rectangle to frame.
        logError("don't support UISlider");
        return {x, y, 0.0f, 0.0f};
    }
    if (widget == nullptr) {
        std::string_view path;
        // A toggle wins over a button when the object carries both, even if the toggle's path
        // turns out to be empty.
        if (const auto* toggle = target->getComponent<platform::Toggle>()) {
            path = toggle->activeSpritePath();
        } else if (const auto* button = target->getComponent<platform::Button>()) {
            path = button->targetPath();
        }
        // The path is resolved from the measured object. An empty path, a path that leads nowhere
        // and a part without a widget all end in the zero-size result below.
        const SceneObject* part =
            path.empty() ? nullptr : scene.get(platform::findPath(scene, object, path));
        widget = part != nullptr ? part->getComponent<platform::Widget>() : nullptr;
        if (widget != nullptr) {
            shown = part;
            x += part->localPosition().x;
            y += part->localPosition().y;
        }
    }
    if (widget == nullptr) {
        return {x, y, 0.0f, 0.0f};
    }
    // Measured as drawn: the widget's size under its object's own scale.
    const float width = widget->width() * shown->localScale().x;
    const float height = widget->height() * shown->localScale().y;
    shiftByPivot(widget->pivot(), width, height, x, y);
    return {x, y, width, height};
}

void UIToolkits::PlayMusic(std::string_view clip) {
    if (mCurMusic == nullptr || clip.empty()) {
        return;
    }
    // Asking again for the running clip must not restart it from the beginning. A clip that has
    // stopped does not pass this test, so the same name starts it again.
    if (mCurMusic->isPlaying() && mCurMusic->clip() == clip) {
        return;
    }
    mCurMusic->setClip(clip);
    mCurMusic->play();
}

void UIToolkits::StopMusic() {
    if (mCurMusic != nullptr) {
        mCurMusic->stop();
    }
}

bool UIToolkits::IsPlayingMusic() {
    return mCurMusic != nullptr && mCurMusic->isPlaying();
}

}  // namespace tovos
