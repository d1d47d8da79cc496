#include "platform/anim/ClipReader.h"

#include <fstream>
#include <sstream>

#include "platform/anim/JsonObjectReader.h"

namespace tovos::platform {
namespace {

using nlohmann::json;

constexpr float kMaxTime = 3600.0f;
constexpr float kMaxValue = 1.0e6f;
constexpr float kMaxSlope = 1.0e6f;

struct ChannelName {
    const char* key;
    ClipChannel channel;
};

constexpr ChannelName kChannels[] = {
    {"position.x", ClipChannel::PositionX}, {"position.y", ClipChannel::PositionY},
    {"position.z", ClipChannel::PositionZ}, {"scale.x", ClipChannel::ScaleX},
    {"scale.y", ClipChannel::ScaleY},       {"scale.z", ClipChannel::ScaleZ},
    {"rotation", ClipChannel::Rotation},    {"alpha", ClipChannel::Alpha},
};

// Checks that key times rise strictly; `previous` starts negative.
bool checkKeyTime(JsonFaults& faults, const std::string& path, float time, float& previous) {
    if (time <= previous) {
        faults.fail(path, "key time must be later than the key before it");
        return false;
    }
    previous = time;
    return true;
}

std::optional<Curve> readCurve(JsonFaults& faults, const json& keys, const std::string& path) {
    if (!keys.is_array() || keys.empty()) {
        faults.wrongType(path, "an array of keys", keys);
        return std::nullopt;
    }
    std::vector<Keyframe> frames;
    std::vector<bool> hasSlopes;
    float previous = -1.0f;
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string keyPath = jsonPath(path, i);
        const json& key = keys[i];
        if (!key.is_array() || (key.size() != 2 && key.size() != 4)) {
            faults.wrongType(keyPath, "[time, value] or [time, value, inSlope, outSlope]", key);
            return std::nullopt;
        }
        Keyframe frame;
        const bool read =
            readJsonNumber(faults, key[0], jsonPath(keyPath, 0), frame.time, 0.0f, kMaxTime) &&
            readJsonNumber(faults, key[1], jsonPath(keyPath, 1), frame.value, -kMaxValue,
                           kMaxValue) &&
            (key.size() == 2 || (readJsonNumber(faults, key[2], jsonPath(keyPath, 2), frame.inSlope,
                                                -kMaxSlope, kMaxSlope) &&
                                 readJsonNumber(faults, key[3], jsonPath(keyPath, 3),
                                                frame.outSlope, -kMaxSlope, kMaxSlope)));
        if (!read || !checkKeyTime(faults, jsonPath(keyPath, 0), frame.time, previous)) {
            return std::nullopt;
        }
        frames.push_back(frame);
        hasSlopes.push_back(key.size() == 4);
    }
    return Curve::authored(std::move(frames), hasSlopes);
}

bool readSpriteKeys(JsonFaults& faults, const json& keys, const std::string& path,
                    std::vector<SpriteKey>& out) {
    if (!keys.is_array() || keys.empty()) {
        faults.wrongType(path, "an array of keys", keys);
        return false;
    }
    float previous = -1.0f;
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string keyPath = jsonPath(path, i);
        const json& key = keys[i];
        if (!key.is_array() || key.size() != 2) {
            faults.wrongType(keyPath, "[time, image name]", key);
            return false;
        }
        SpriteKey sprite;
        if (!readJsonNumber(faults, key[0], jsonPath(keyPath, 0), sprite.time, 0.0f, kMaxTime) ||
            !checkKeyTime(faults, jsonPath(keyPath, 0), sprite.time, previous)) {
            return false;
        }
        if (!key[1].is_string() || key[1].get_ref<const std::string&>().empty()) {
            faults.wrongType(jsonPath(keyPath, 1), "an image name", key[1]);
            return false;
        }
        sprite.image = key[1].get<std::string>();
        out.push_back(std::move(sprite));
    }
    return true;
}

std::optional<ClipTrack> readTrack(JsonFaults& faults, const json& value, const std::string& path) {
    JsonObjectReader reader(faults, value, path);
    ClipTrack track;
    reader.string("path", track.path, Need::Optional);
    for (const ChannelName& channel : kChannels) {
        if (const json* keys = reader.array(channel.key, Need::Optional)) {
            track.curves[static_cast<size_t>(channel.channel)] =
                readCurve(faults, *keys, jsonPath(path, channel.key));
        }
    }
    if (const json* keys = reader.array("sprite", Need::Optional)) {
        readSpriteKeys(faults, *keys, jsonPath(path, "sprite"), track.sprites);
    }
    if (!reader.finish()) {
        return std::nullopt;
    }
    return track;
}

}  // namespace

Result<Clip> readClip(std::string_view text, std::string_view fileName) {
    auto parsed = parseJsonText(text, fileName);
    if (!parsed) {
        return parsed.error();
    }
    JsonFaults faults(fileName);
    JsonObjectReader root(faults, parsed.value(), "");

    float length = 0.0f;
    root.number("length", length, Need::Optional, 0.001f, kMaxTime);

    ClipWrap wrap = ClipWrap::Once;
    std::string wrapName = "once";
    if (root.string("wrap", wrapName, Need::Optional)) {
        if (wrapName == "loop") {
            wrap = ClipWrap::Loop;
        } else if (wrapName == "pingpong") {
            wrap = ClipWrap::PingPong;
        } else if (wrapName != "once") {
            faults.fail("/wrap", "unknown wrap \"" + wrapName + "\" (once, loop or pingpong)");
        }
    }

    std::vector<ClipTrack> tracks;
    if (const json* list = root.array("tracks", Need::Required)) {
        for (size_t i = 0; i < list->size() && !faults.failed(); ++i) {
            if (auto track = readTrack(faults, (*list)[i], jsonPath("/tracks", i))) {
                tracks.push_back(std::move(*track));
            }
        }
    }
    if (!root.finish()) {
        return faults.error();
    }
    Clip clip(std::move(tracks), length, wrap);
    if (clip.length() <= 0.0f) {
        faults.fail("/length", "a clip needs a length or a key after time 0");
        return faults.error();
    }
    return clip;
}

Result<Clip> loadClipFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Error{path.string() + ": cannot be opened"};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return readClip(text.str(), path.string());
}

}  // namespace tovos::platform
