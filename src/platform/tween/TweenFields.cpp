/*
 * Turns the JSON fields of a component into tween settings and easing curves. readTweenSettings
 * fills a timer and takes its easing from readCurveField, which checks the keys one by one before
 * building a curve. Problems are recorded on the reader rather than thrown, and the caller gets a
 * fallback value to carry on with. rejectUnknownKeys is a separate pass over the same component
 * that catches misspelt keys.
 */
#include "platform/tween/TweenFields.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tovos::platform {

void rejectUnknownKeys(FieldReader& fields, std::initializer_list<std::string_view> known,
                       bool tweenSettings) {
    static constexpr std::string_view kSettingKeys[] = {"duration", "delay", "style", "curve",
                                                        "autoPlay"};
    // The walk below needs an object: the items of an array would come out with their indices as
    // keys and be reported as unknown.
    if (!fields.ok() || !fields.isObject()) {
        return;
    }
    for (const auto& [key, value] : fields.node().items()) {
        const bool isKnown =
            key == "type" || std::find(known.begin(), known.end(), key) != known.end() ||
            (tweenSettings && std::find(std::begin(kSettingKeys), std::end(kSettingKeys), key) !=
                                  std::end(kSettingKeys));
        if (!isKnown) {
            fields.failAt(key, "unknown key");
            return;
        }
    }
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
        // Tested as doubles before narrowing to float. The bound also rules out an infinite slope,
        // so a step segment cannot be written in an asset.
        const bool shaped = node.is_array() && (node.size() == 2 || node.size() == 4) &&
                            std::all_of(node.begin(), node.end(), [](const nlohmann::json& v) {
                                return v.is_number() && std::isfinite(v.get<double>()) &&
                                       std::fabs(v.get<double>()) < 1.0e6;
                            });
        if (!shaped) {
            // The replace handler keeps dump from throwing on invalid UTF-8, and the cut keeps a
            // huge value out of the message.
            element.fail(
                "expected [time, value] or [time, value, inSlope, outSlope], got " +
                node.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, 60));
            return fallback;
        }
        Keyframe frame{node[0].get<float>(), node[1].get<float>(), 0.0f, 0.0f};
        if (node.size() == 4) {
            frame.inSlope = node[2].get<float>();
            frame.outSlope = node[3].get<float>();
        }
        // Compared after narrowing to float, so 0.1 and 0.1000000001 count as the same time and
        // are refused. Curve::authored relies on rising times.
        if (!frames.empty() && frame.time <= frames.back().time) {
            element.fail("key time must be later than the key before it");
            return fallback;
        }
        frames.push_back(frame);
        // Pushed together with the frame so that both lists keep matching indices.
        hasSlopes.push_back(node.size() == 4);
    }
    return Curve::authored(std::move(frames), hasSlopes);
}

void readTweenSettings(FieldReader& fields, TweenTimer& tween, bool& autoPlay) {
    tween.setDuration(fields.number("duration", 1.0f));
    // A negative delay counts as none: -2 becomes 0.
    tween.setDelay(std::max(0.0f, fields.number("delay", 0.0f)));
    tween.setStyle(fields.choice("style",
                                 {{"once", TweenStyle::Once},
                                  {"loop", TweenStyle::Loop},
                                  {"pingpong", TweenStyle::PingPong}},
                                 TweenStyle::Once));
    tween.setCurve(readCurveField(fields, "curve", Curve::linear()));
    autoPlay = fields.boolean("autoPlay", false);
}

}  // namespace tovos::platform
