#pragma once
// How tweens and clips reach an object's widgets: the alpha of an object is its panel's alpha
// when it carries a panel (fading the whole group), otherwise its widget's.

#include <string_view>

namespace tovos::platform {

class SceneObject;
struct Color;

// The object's alpha (1 when it has neither panel nor widget).
float objectAlpha(const SceneObject& object);
// Sets the panel's or widget's alpha; false when the object has neither.
bool setObjectAlpha(SceneObject& object, float alpha);
// The first widget's colour (white when none) and its setter.
Color objectColor(const SceneObject& object);
bool setObjectColor(SceneObject& object, const Color& color);
// Shows another atlas image on the object's sprite; false when it has none.
bool setObjectSprite(SceneObject& object, std::string_view image);

}  // namespace tovos::platform
