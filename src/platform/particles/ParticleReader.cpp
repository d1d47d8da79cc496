/*
 * Turns a particle file into checked ParticleSettings. One FieldReader walks the document and
 * records faults, so most reads carry on with a fallback after a fault and readParticleSettings
 * decides at the end between the settings and the error. The helpers for ranges, bursts and colour
 * keys report into the same reader. ParticleSim relies on some of the limits enforced here, such
 * as colour keys that rise strictly.
 */
#include "platform/particles/ParticleReader.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/JsonAssets.h"
#include "platform/core/JsonExcerpt.h"
#include "platform/scene/FieldReader.h"
#include "platform/tween/AssetFields.h"

namespace tovos::platform {
namespace {

// In seconds; it bounds the duration, the start delay, the lifetimes and the burst times.
constexpr float kMaxTime = 3600.0f;
constexpr float kMaxAmount = 1.0e6f;
constexpr int kMaxParticles = 10000;
constexpr int kMaxBurst = 10000;

// A range is a number (min = max) or [min, max] with min <= max, both within [low, high].
FloatRange readRange(FieldReader& fields, std::string_view key, FloatRange fallback, bool required,
                     float low, float high) {
    if (!fields.has(key)) {
        if (required) {
            fields.number(key);  // records the missing key
        }
        return fallback;
    }
    const nlohmann::json& node = fields.node()[std::string(key)];
    if (node.is_number()) {
        // A single number fills both ends, so 24 becomes {24, 24} and each particle gets the same
        // value.
        const float value = numberIn(fields, key, low, high);
        return {value, value};
    }
    if (!node.is_array() || node.size() != 2 || !node[0].is_number() || !node[1].is_number()) {
        fields.failAt(key, "expected a number or [min, max], got " + jsonExcerpt(node));
        return fallback;
    }
    const FloatRange range{node[0].get<float>(), node[1].get<float>()};
    // Both ends are checked against the limits before their order is compared. For a lifetime,
    // [0.4, 0.8] passes, while [0.8, 0.4] is within the limits but fails the order check below.
    if (!checkRange(fields, key, range.min, low, high) ||
        !checkRange(fields, key, range.max, low, high)) {
        return fallback;
    }
    if (range.max < range.min) {
        fields.failAt(key, "the maximum is below the minimum");
        return fallback;
    }
    return range;
}

void readBursts(FieldReader& root, float duration, std::vector<ParticleBurst>& out) {
    for (FieldReader& element : root.array("bursts", /*required=*/false)) {
        ParticleBurst burst;
        burst.time = numberIn(element, "time", 0.0f, kMaxTime);
        // The count is required, but integerIn is given a fallback of 0, so its absence has to be
        // recorded separately.
        if (!element.has("count")) {
            element.integer("count");  // records the missing key
        }
        burst.count = integerIn(element, "count", 0, 0, kMaxBurst);
        rejectUnknownKeys(element, {"time", "count"});
        // The comparison is made only while nothing has failed, since after a fault the duration
        // or the time may be a mere fallback. With a duration of 1, a burst at 1 is accepted and
        // one at 1.5 is refused.
        if (root.ok() && burst.time > duration) {
            element.failAt("time", "comes after the end of the duration");
        }
        // A fault in an element shows up in the root, so this also stops at errors found through
        // element and keeps the faulty burst out of the list.
        if (!root.ok()) {
            return;
        }
        out.push_back(burst);
    }
}

void readColorOverLife(FieldReader& root, std::vector<ParticleColorKey>& out) {
    for (FieldReader& element : root.array("colorOverLife", /*required=*/false)) {
        ParticleColorKey key;
        key.life = numberIn(element, "life", 0.0f, 1.0f);
        const Color color = element.color("color");
        key.color = {color.r, color.g, color.b, color.a};
        rejectUnknownKeys(element, {"life", "color"});
        if (!root.ok()) {
            return;
        }
        // Equal lives are refused as well as falling ones, because ParticleSim::colorOf divides by
        // the distance between neighbouring keys. Lives of 0, 0.5, 0.5 fail at the third key.
        if (!out.empty() && key.life <= out.back().life) {
            element.failAt("life", "must be later than the key before it");
            return;
        }
        out.push_back(key);
    }
}

}  // namespace

Result<ParticleSettings> readParticleSettings(const nlohmann::json& document,
                                              std::string_view fileName) {
    FieldReader root(document, std::string(fileName));
    if (!root.isObject()) {
        root.fail("expected an object");
        return root.error();
    }
    ParticleSettings s;
    s.sprite = root.string("sprite");
    if (root.ok() && s.sprite.empty()) {
        root.failAt("sprite", "the image name is empty");
    }
    // The current value of each optional field is passed as its fallback, which leaves
    // ParticleSettings as the one place where the defaults are set.
    s.duration = numberIn(root, "duration", s.duration, 0.0f, kMaxTime);
    s.loop = root.boolean("loop", s.loop);
    s.startDelay = numberIn(root, "startDelay", s.startDelay, 0.0f, kMaxTime);
    // The lower limit stays above zero because a particle's age is divided by its lifetime to find
    // its colour.
    s.lifetime = readRange(root, "lifetime", s.lifetime, /*required=*/true, 0.001f, kMaxTime);
    s.speed = readRange(root, "speed", s.speed, false, -kMaxAmount, kMaxAmount);
    s.size = readRange(root, "size", s.size, false, 0.0f, kMaxAmount);
    s.angle = readRange(root, "angle", s.angle, false, -3600.0f, 3600.0f);
    s.radius = numberIn(root, "radius", s.radius, 0.0f, kMaxAmount);
    s.rate = numberIn(root, "rate", s.rate, 0.0f, kMaxAmount);
    // Must follow the reading of the duration, which the burst times are compared with.
    readBursts(root, s.duration, s.bursts);
    const Vec2 gravity = root.vec2("gravity", {s.gravityX, s.gravityY});
    s.gravityX = gravity.x;
    s.gravityY = gravity.y;
    readColorOverLife(root, s.colorOverLife);
    s.maxParticles = integerIn(root, "maxParticles", s.maxParticles, 1, kMaxParticles);
    // The upper limit is the largest 32-bit signed integer and the lower one is 0, so the seed
    // fits both the int it is read as and the unsigned field.
    s.seed = static_cast<std::uint32_t>(
        integerIn(root, "seed", static_cast<int>(s.seed), 0, 2147483647));
    // A key read above must also be listed here, or files that use it count as having an unknown
    // key.
    rejectUnknownKeys(
        root, {"sprite", "duration", "loop", "startDelay", "lifetime", "speed", "size", "angle",
               "radius", "rate", "bursts", "gravity", "colorOverLife", "maxParticles", "seed"});
    // ParticleSim::step repeats cycles only when the duration is above 0, so such an effect would
    // not loop. Without looping, a duration of 0 is accepted and suits an effect made of bursts at
    // time 0.
    if (root.ok() && s.loop && s.duration <= 0.0f) {
        root.failAt("duration", "a looping effect needs a duration above 0");
    }
    if (!root.ok()) {
        return root.error();
    }
    return s;
}

Result<ParticleSettings> readParticleSettingsText(std::string_view text,
                                                  std::string_view fileName) {
    auto document = parseJsonText(text, fileName);
    if (!document) {
        return document.error();
    }
    return readParticleSettings(document.value(), fileName);
}

}  // namespace tovos::platform
