#include "platform/particles/ParticleReader.h"

#include <fstream>
#include <sstream>

#include "platform/anim/JsonObjectReader.h"

namespace tovos::platform {
namespace {

using nlohmann::json;

constexpr float kMaxTime = 3600.0f;
constexpr float kMaxAmount = 1.0e6f;
constexpr int kMaxParticles = 10000;
constexpr int kMaxBurst = 10000;

// A range is a number (min = max) or [min, max] with min <= max.
void readRange(JsonFaults& faults, JsonObjectReader& reader, std::string_view key, FloatRange& out,
               Need need, float min, float max) {
    const json* value = reader.any(key, need);
    if (value == nullptr) {
        return;
    }
    const std::string path = jsonPath(reader.path(), key);
    FloatRange range;
    if (value->is_number()) {
        if (readJsonNumber(faults, *value, path, range.min, min, max)) {
            out = {range.min, range.min};
        }
        return;
    }
    if (!value->is_array() || value->size() != 2) {
        faults.wrongType(path, "a number or [min, max]", *value);
        return;
    }
    if (readJsonNumber(faults, (*value)[0], jsonPath(path, 0), range.min, min, max) &&
        readJsonNumber(faults, (*value)[1], jsonPath(path, 1), range.max, min, max)) {
        if (range.max < range.min) {
            faults.fail(path, "the maximum is below the minimum");
            return;
        }
        out = range;
    }
}

void readBursts(JsonFaults& faults, const json& list, const std::string& path,
                std::vector<ParticleBurst>& out) {
    for (size_t i = 0; i < list.size() && !faults.failed(); ++i) {
        JsonObjectReader reader(faults, list[i], jsonPath(path, i));
        ParticleBurst burst;
        reader.number("time", burst.time, Need::Required, 0.0f, kMaxTime);
        reader.integer("count", burst.count, Need::Required, 0, kMaxBurst);
        if (reader.finish()) {
            out.push_back(burst);
        }
    }
}

bool readColor(JsonFaults& faults, const json& value, const std::string& path, ParticleColor& out) {
    if (!value.is_array() || value.size() != 4) {
        faults.wrongType(path, "[r, g, b, a] from 0 to 1", value);
        return false;
    }
    float* channels[] = {&out.r, &out.g, &out.b, &out.a};
    for (size_t c = 0; c < 4; ++c) {
        if (!readJsonNumber(faults, value[c], jsonPath(path, c), *channels[c], 0.0f, 1.0f)) {
            return false;
        }
    }
    return true;
}

void readColorOverLife(JsonFaults& faults, const json& list, const std::string& path,
                       std::vector<ParticleColorKey>& out) {
    float previous = -1.0f;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string keyPath = jsonPath(path, i);
        const json& key = list[i];
        if (!key.is_array() || key.size() != 2) {
            faults.wrongType(keyPath, "[life, [r, g, b, a]]", key);
            return;
        }
        ParticleColorKey colorKey;
        if (!readJsonNumber(faults, key[0], jsonPath(keyPath, 0), colorKey.life, 0.0f, 1.0f) ||
            !readColor(faults, key[1], jsonPath(keyPath, 1), colorKey.color)) {
            return;
        }
        if (colorKey.life <= previous) {
            faults.fail(jsonPath(keyPath, 0), "key life must be later than the key before it");
            return;
        }
        previous = colorKey.life;
        out.push_back(colorKey);
    }
}

void readGravity(JsonFaults& faults, JsonObjectReader& reader, ParticleSettings& settings) {
    const json* value = reader.any("gravity", Need::Optional);
    if (value == nullptr) {
        return;
    }
    const std::string path = jsonPath(reader.path(), "gravity");
    if (!value->is_array() || value->size() != 2) {
        faults.wrongType(path, "[x, y]", *value);
        return;
    }
    float x = 0.0f;
    float y = 0.0f;
    if (readJsonNumber(faults, (*value)[0], jsonPath(path, 0), x, -kMaxAmount, kMaxAmount) &&
        readJsonNumber(faults, (*value)[1], jsonPath(path, 1), y, -kMaxAmount, kMaxAmount)) {
        settings.gravityX = x;
        settings.gravityY = y;
    }
}

}  // namespace

Result<ParticleSettings> readParticleSettings(std::string_view text, std::string_view fileName) {
    auto parsed = parseJsonText(text, fileName);
    if (!parsed) {
        return parsed.error();
    }
    JsonFaults faults(fileName);
    JsonObjectReader root(faults, parsed.value(), "");
    ParticleSettings settings;

    if (root.string("sprite", settings.sprite, Need::Required) && settings.sprite.empty()) {
        faults.fail("/sprite", "the image name is empty");
    }
    root.number("duration", settings.duration, Need::Optional, 0.0f, kMaxTime);
    root.boolean("loop", settings.loop, Need::Optional);
    root.number("startDelay", settings.startDelay, Need::Optional, 0.0f, kMaxTime);
    readRange(faults, root, "lifetime", settings.lifetime, Need::Required, 0.001f, kMaxTime);
    readRange(faults, root, "speed", settings.speed, Need::Optional, -kMaxAmount, kMaxAmount);
    readRange(faults, root, "size", settings.size, Need::Optional, 0.0f, kMaxAmount);
    readRange(faults, root, "angle", settings.angle, Need::Optional, -3600.0f, 3600.0f);
    root.number("radius", settings.radius, Need::Optional, 0.0f, kMaxAmount);
    root.number("rate", settings.rate, Need::Optional, 0.0f, kMaxAmount);
    if (const json* bursts = root.array("bursts", Need::Optional)) {
        readBursts(faults, *bursts, "/bursts", settings.bursts);
    }
    readGravity(faults, root, settings);
    if (const json* colors = root.array("colorOverLife", Need::Optional)) {
        readColorOverLife(faults, *colors, "/colorOverLife", settings.colorOverLife);
    }
    root.integer("maxParticles", settings.maxParticles, Need::Optional, 1, kMaxParticles);
    int seed = static_cast<int>(settings.seed);
    if (root.integer("seed", seed, Need::Optional, 0, 2147483647)) {
        settings.seed = static_cast<std::uint32_t>(seed);
    }
    if (!root.finish()) {
        return faults.error();
    }
    if (settings.loop && settings.duration <= 0.0f) {
        faults.fail("/duration", "a looping effect needs a duration above 0");
        return faults.error();
    }
    for (size_t i = 0; i < settings.bursts.size(); ++i) {
        if (settings.bursts[i].time > settings.duration) {
            faults.fail(jsonPath(jsonPath("/bursts", i), "time"), "after the end of the duration");
            return faults.error();
        }
    }
    return settings;
}

Result<ParticleSettings> loadParticleFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Error{path.string() + ": cannot be opened"};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return readParticleSettings(text.str(), path.string());
}

}  // namespace tovos::platform
