#pragma once
// Field helpers shared by the JSON readers of tweens, clips and particle effects: curves,
// ranged numbers and the check that an object carries no key its reader does not know.

#include <initializer_list>
#include <string_view>

#include "platform/scene/FieldReader.h"
#include "platform/tween/TweenTimer.h"

namespace tovos::platform {

// Fails at the first key of the object that is not one of `known`.
void rejectUnknownKeys(FieldReader& fields, std::initializer_list<std::string_view> known);

// A number within [min, max]: the required form records a missing key, the optional one gives
// the fallback; out of range is an error naming the value.
float numberIn(FieldReader& fields, std::string_view key, float min, float max);
float numberIn(FieldReader& fields, std::string_view key, float fallback, float min, float max);
int integerIn(FieldReader& fields, std::string_view key, int fallback, int min, int max);
// Records "value V is outside MIN to MAX" at the key unless min <= value <= max.
bool checkRange(FieldReader& fields, std::string_view key, double value, double min, double max);

// A curve: an array of keys [time, value] or [time, value, inSlope, outSlope] with times rising
// strictly; keys without slopes run straight to their neighbours. Absent: the fallback.
Curve readCurveField(FieldReader& fields, std::string_view key, Curve fallback);

// The settings every tween kind shares in a UI asset component: "duration" (default 1),
// "delay", "style" ("once", "loop", "pingpong"), "curve" (default linear) and "autoPlay".
void readTweenSettings(FieldReader& fields, TweenTimer& tween, bool& autoPlay);

}  // namespace tovos::platform
