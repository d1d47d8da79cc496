/*
 * Builds a Clip from JSON, checking the limits that sampling relies on. readClipText() parses and
 * hands over to readClip(), which reads the length and wrap mode, then each track through
 * readTrack() and its sprite keys through readSpriteKeys(). Faults are noted on the field readers,
 * and readClip() checks the root reader before it builds the clip.
 */
#include "platform/anim/ClipReader.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/JsonAssets.h"
#include "platform/core/JsonExcerpt.h"
#include "platform/scene/FieldReader.h"
#include "platform/tween/AssetFields.h"

namespace tovos::platform {
namespace {

constexpr float kMaxTime = 3600.0f;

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

void readSpriteKeys(FieldReader& track, std::vector<SpriteKey>& out) {
    std::vector<FieldReader> keys = track.array("sprite", /*required=*/false);
    // An absent "sprite" is fine, but an empty array is a fault.
    if (track.ok() && track.has("sprite") && keys.empty()) {
        track.failAt("sprite", "needs at least one key");
    }
    for (FieldReader& key : keys) {
        const nlohmann::json& node = key.node();
        // The order matters: the elements may be indexed only once the node is known to be an
        // array of two.
        if (!node.is_array() || node.size() != 2 || !node[0].is_number() || !node[1].is_string() ||
            node[1].get_ref<const std::string&>().empty()) {
            key.fail("expected [time, image name], got " + jsonExcerpt(node));
            return;
        }
        const float time = node[0].get<float>();
        // Times must rise because Clip::sampleTrack() searches the keys by bisection and the
        // constructor takes the last one as the latest. Keys at 0, 0.2 and 0.2 fail on the third.
        if (!(time >= 0.0f && time <= kMaxTime) || (!out.empty() && time <= out.back().time)) {
            key.fail("key time must be from 0 to 3600 and later than the key before it");
            return;
        }
        out.push_back({time, node[1].get<std::string>()});
    }
}

ClipTrack readTrack(FieldReader& fields) {
    ClipTrack track;
    track.path = fields.string("path", "");
    for (const ChannelName& channel : kChannels) {
        // A skipped channel keeps an empty optional, which tells sampling to leave that value
        // alone.
        if (!fields.has(channel.key)) {
            continue;
        }
        Curve curve = readCurveField(fields, channel.key, Curve::linear());
        // The range is judged only while no fault is noted, so a curve from a failed read is not
        // examined.
        if (fields.ok() && (curve.startTime() < 0.0f || curve.endTime() > kMaxTime)) {
            fields.failAt(channel.key, "key times must be from 0 to 3600 seconds");
        }
        track.curves[static_cast<size_t>(channel.channel)] = std::move(curve);
    }
    readSpriteKeys(fields, track.sprites);
    // The list must name each key read above; a channel added to kChannels alone would still be
    // refused here.
    rejectUnknownKeys(fields, {"path", "position.x", "position.y", "position.z", "scale.x",
                               "scale.y", "scale.z", "rotation", "alpha", "sprite"});
    return track;
}

}  // namespace

Result<Clip> readClip(const nlohmann::json& document, std::string_view fileName) {
    FieldReader root(document, std::string(fileName));
    if (!root.isObject()) {
        root.fail("expected an object");
        return root.error();
    }
    // The fallback 0 lies below the smallest accepted length, 0.001, and makes the Clip
    // constructor derive the length from the keys.
    const float length = numberIn(root, "length", 0.0f, 0.001f, kMaxTime);
    const ClipWrap wrap = root.choice(
        "wrap",
        {{"once", ClipWrap::Once}, {"loop", ClipWrap::Loop}, {"pingpong", ClipWrap::PingPong}},
        ClipWrap::Once);
    std::vector<ClipTrack> tracks;
    for (FieldReader& track : root.array("tracks")) {
        if (!track.isObject()) {
            track.fail("expected a track object");
        }
        // Stops at the first fault, before a node that is not an object reaches readTrack().
        if (!root.ok()) {
            break;
        }
        tracks.push_back(readTrack(track));
    }
    rejectUnknownKeys(root, {"length", "wrap", "tracks"});
    if (!root.ok()) {
        return root.error();
    }
    Clip clip(std::move(tracks), length, wrap);
    // Reached with no length given and no key after 0. A single key at 0 is accepted once the file
    // states a length, such as 0.5.
    if (clip.length() <= 0.0f) {
        root.failAt("length", "a clip needs a length or a key after time 0");
        return root.error();
    }
    return clip;
}

Result<Clip> readClipText(std::string_view text, std::string_view fileName) {
    auto document = parseJsonText(text, fileName);
    if (!document) {
        return document.error();
    }
    return readClip(document.value(), fileName);
}

}  // namespace tovos::platform
