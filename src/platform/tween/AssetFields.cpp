/*
 * Reads and checks single fields of a JSON object through a FieldReader. Problems are recorded on
 * the reader and a fallback is returned, so callers have to look at the reader's state, not at the
 * returned value. The range helpers share checkRange, while readCurveField checks each key itself
 * before building a Curve. readTweenSettings combines them to fill a TweenTimer.
 */
#include "platform/tween/AssetFields.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/JsonExcerpt.h"

namespace tovos::platform {
namespace {

// Key times and values beyond this are authoring mistakes, not animations.
constexpr double kMaxKeyNumber = 1.0e6;

// A number as a designer wrote it: no trailing zeros.
std::string numberText(double value) {
    // to_string gives six decimals: 0.500000 becomes 0.5, and 3600.000000 loses its zeros and then
    // the point.
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

void rejectUnknownKeys(FieldReader& fields, std::initializer_list<std::string_view> known) {
    if (!fields.ok() || !fields.isObject()) {
        return;
    }
    for (const auto& [key, value] : fields.node().items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            fields.failAt(key, "unknown key");
            return;
        }
    }
}

float numberIn(FieldReader& fields, std::string_view key, float min, float max) {
    if (!fields.has(key)) {
        return fields.number(key);  // records the missing key
    }
    // min doubles as the fallback, so a value out of range is recorded and comes back as min.
    return numberIn(fields, key, min, min, max);
}

bool checkRange(FieldReader& fields, std::string_view key, double value, double min, double max) {
    // NaN fails both comparisons and so counts as outside.
    if (value >= min && value <= max) {
        return true;
    }
    fields.failAt(key, "value " + numberText(value) + " is outside " + numberText(min) + " to " +
                           numberText(max));
    return false;
}

float numberIn(FieldReader& fields, std::string_view key, float fallback, float min, float max) {
    const float value = fields.number(key, fallback);
    // Only a value that is present is checked; the fallback may lie outside the range.
    if (fields.ok() && fields.has(key) && !checkRange(fields, key, value, min, max)) {
        return fallback;
    }
    return value;
}

int integerIn(FieldReader& fields, std::string_view key, int fallback, int min, int max) {
    const int value = fields.integer(key, fallback);
    if (fields.ok() && fields.has(key) && !checkRange(fields, key, value, min, max)) {
        return fallback;
    }
    return value;
}

Curve readCurveField(FieldReader& fields, std::string_view key, Curve fallback) {
    if (!fields.has(key)) {
        return fallback;
    }
    std::vector<FieldReader> keys = fields.array(key);
    if (!fields.ok()) {
        return fallback;
    }
    if (keys.empty()) {
        fields.failAt(key, "a curve needs at least one key");
        return fallback;
    }
    std::vector<Keyframe> frames;
    std::vector<bool> hasSlopes;
    for (FieldReader& element : keys) {
        const nlohmann::json& node = element.node();
        // Every number is held to the limit, slopes included, so the conversions to float below
        // stay finite.
        const bool shaped = node.is_array() && (node.size() == 2 || node.size() == 4) &&
                            std::all_of(node.begin(), node.end(), [](const nlohmann::json& v) {
                                return v.is_number() && std::fabs(v.get<double>()) <= kMaxKeyNumber;
                            });
        if (!shaped) {
            element.fail("expected [time, value] or [time, value, inSlope, outSlope], got " +
                         jsonExcerpt(node));
            return fallback;
        }
        Keyframe frame{node[0].get<float>(), node[1].get<float>(), 0.0f, 0.0f};
        if (node.size() == 4) {
            frame.inSlope = node[2].get<float>();
            frame.outSlope = node[3].get<float>();
        }
        // Compared as floats, after rounding: 100000.001 and 100000.002 become the same time and
        // are refused. Curve::authored pairs slopes with keys by position, and equal times would
        // be merged there and shift the pairs.
        if (!frames.empty() && frame.time <= frames.back().time) {
            element.fail("key time must be later than the key before it");
            return fallback;
        }
        frames.push_back(frame);
        // Tells slopes left at 0 above, which Curve::authored replaces, from a 0 that was written,
        // which it keeps.
        hasSlopes.push_back(node.size() == 4);
    }
    return Curve::authored(std::move(frames), hasSlopes);
}

void readTweenSettings(FieldReader& fields, TweenTimer& tween, bool& autoPlay) {
    // Nothing stops at a bad field: on a reader without errors, a duration of 4000 is recorded and
    // the tween gets 1, and the calls below still run.
    tween.setDuration(numberIn(fields, "duration", 1.0f, 0.0f, 3600.0f));
    tween.setDelay(numberIn(fields, "delay", 0.0f, 0.0f, 3600.0f));
    tween.setStyle(fields.choice("style",
                                 {{"once", TweenStyle::Once},
                                  {"loop", TweenStyle::Loop},
                                  {"pingpong", TweenStyle::PingPong}},
                                 TweenStyle::Once));
    tween.setCurve(readCurveField(fields, "curve", Curve::linear()));
    autoPlay = fields.boolean("autoPlay", false);
}

}  // namespace tovos::platform
