#pragma once
// Reading tweens and curves from UI asset components, and the unknown-key check every
// component reader of this layer applies.

#include <initializer_list>
#include <string_view>

#include "platform/scene/FieldReader.h"
#include "platform/tween/TweenTimer.h"

namespace tovos::platform {

// Reading the settings every tween kind shares from a UI asset component: "duration" (default
// 1), "delay", "style" ("once", "loop", "pingpong"), "curve" (keys [time, value] or
// [time, value, inSlope, outSlope]; default linear) and "autoPlay".
void readTweenSettings(FieldReader& fields, TweenTimer& tween, bool& autoPlay);
// Fails at the first key of the component that is not "type", one of `known` or (when
// `tweenSettings`) one that readTweenSettings reads.
void rejectUnknownKeys(FieldReader& fields, std::initializer_list<std::string_view> known,
                       bool tweenSettings = false);
// A curve field: an array of keys [time, value] or [time, value, inSlope, outSlope] with times
// rising strictly; keys without slopes run straight to their neighbours.
Curve readCurveField(FieldReader& fields, std::string_view key, Curve fallback);

}  // namespace tovos::platform
