/*
 * Helpers through which in-game windows read and change their controls by name. Position and scale
 * go through control(), which walks a path of names down from the window's own object, while
 * labels and sprites are fetched as components. A control that is not found makes a setter do
 * nothing and a getter return a neutral value. The remaining functions reach the current board,
 * name icons and count jelly.
 */
#include "screens/InGameControls.h"

#include "app/TovosApplication.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "stage/StageData.h"

namespace tovos::screen {

namespace {

// A control by name, or by a path of names ("JellyBoard/JellyBoard": a child of a control that
// has the same name as its parent).
platform::SceneObject* control(const UIWindow& window, std::string_view path) {
    platform::Scene* scene = window.scene();
    if (scene == nullptr) {
        return nullptr;
    }
    // The walk starts at the window's own object, so an empty path yields that object itself.
    platform::ObjectHandle found = window.uiObject();
    while (!path.empty()) {
        const size_t slash = path.find('/');
        // Each pass searches below the object found last, so "JellyBoard/JellyBoard" finds the
        // outer one and then the one inside it. Without a slash, substr takes the whole remaining
        // path.
        found = platform::findChild(*scene, found, path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return scene->get(found);
}

}  // namespace

GameLogic* board() {
    TovosApplication* app = TovosApplication::Singleton();
    return app != nullptr ? app->board() : nullptr;
}

void setLocalX(const UIWindow& window, std::string_view name, float x) {
    if (platform::SceneObject* object = control(window, name)) {
        // The setter takes all three coordinates, so the current position is read first to keep y
        // and z.
        platform::Vec3 position = object->localPosition();
        position.x = x;
        object->setLocalPosition(position);
    }
}

float localX(const UIWindow& window, std::string_view name) {
    const platform::SceneObject* object = control(window, name);
    return object != nullptr ? object->localPosition().x : 0.0f;
}

float localScaleX(const UIWindow& window, std::string_view name) {
    const platform::SceneObject* object = control(window, name);
    // A missing control counts as unscaled, so a caller that multiplies or divides by the result
    // is unaffected.
    return object != nullptr ? object->localScale().x : 1.0f;
}

void setLabelColor(const UIWindow& window, std::string_view name, platform::Color color) {
    if (auto* label = window.GetChildComponent<platform::Label>(name)) {
        label->setColor(color);
    }
}

void setFill(const UIWindow& window, std::string_view name, float fill) {
    if (auto* sprite = window.GetChildComponent<platform::Sprite>(name)) {
        sprite->setFillAmount(fill);
    }
}

std::string collectIconName(TBlockColor color, TSpecialBlock special) {
    // The number in the icon name is the enum's value, so renumbering TBlockColor would require
    // renaming the sprites.
    const std::string colour = std::to_string(static_cast<int32_t>(color));
    switch (special) {
        case ESpecial_NormalPlus6:
            return "TimeAdded" + colour;
        case ESpecial_EatLineDir0:
            return "Line" + colour + "_3";
        case ESpecial_EatLineDir1:
            return "Line" + colour + "_1";
        case ESpecial_EatLineDir2:
            return "Line" + colour + "_2";
        case ESpecial_Bomb:
            return "Bomb" + colour;
        case ESpecial_EatAColor:
            return "Rainbow";
        // Leaves the switch for the plain name below, as does a value that matches no case.
        case ESpecial_Normal:
            break;
    }
    return "Item" + colour;
}

int32_t jellyLayers(const StageData& stage) {
    // Three single and two double cells give 3 + 2 * 2 = 7 layers.
    return stage.GetJellyCount() + 2 * stage.GetDoubleJellyCount();
}

}  // namespace tovos::screen
