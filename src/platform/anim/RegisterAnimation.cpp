/*
 * Lets the component registry build an AnimationPlayer from a UI asset's JSON. The registered
 * callback reads the clip list, fetches the clips through the shared ClipLibrary, and then checks
 * autoPlay against the clips that were added. Faults are recorded on the FieldReader and a player
 * is returned either way, so the reader's state tells whether the load succeeded.
 */
#include "platform/anim/RegisterAnimation.h"

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/Clip.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/AssetFields.h"

namespace tovos::platform {
namespace {

// Adds the clip file `file` under `name`, or records the library's error at `where`.
void addFromLibrary(ClipLibrary& library, AnimationPlayer& player, FieldReader& where,
                    std::string_view key, const std::string& name, const std::string& file) {
    auto clip = library.require(file);
    if (!clip) {
        where.failAt(key, clip.error().message);
        return;
    }
    player.addClip(name, clip.value());
}

std::unique_ptr<Component> readPlayer(ClipLibrary& library, FieldReader& fields) {
    auto player = std::make_unique<AnimationPlayer>();
    // The JSON type picks the form: an object maps player names to files, and anything else, a
    // missing key included, goes to the array branch.
    if (fields.has("clips") && fields.node()["clips"].is_object()) {
        FieldReader clips = fields.object("clips");
        for (const auto& [name, file] : clips.node().items()) {
            const std::string fileName = clips.string(name);
            if (!clips.ok()) {
                break;
            }
            // The name is passed twice, as the JSON key to blame and as the player's clip name.
            // For {"ShowAnim": "WindowPopIn"} the library loads WindowPopIn and the player knows
            // it as ShowAnim.
            addFromLibrary(library, *player, clips, name, name, fileName);
        }
    } else {
        std::vector<FieldReader> clips = fields.array("clips", /*required=*/false);
        for (size_t i = 0; i < clips.size() && fields.ok(); ++i) {
            const std::string name = clips[i].asString();
            if (fields.ok()) {
                auto clip = library.require(name);
                if (!clip) {
                    clips[i].fail(clip.error().message);
                } else {
                    player->addClip(name, clip.value());
                }
            }
        }
    }
    const std::string autoPlay = fields.string("autoPlay", "");
    // The name is compared with the player's own clip names, so in the object form it is the key
    // that counts, not the file.
    if (fields.ok() && !autoPlay.empty() && !player->hasClip(autoPlay)) {
        fields.failAt("autoPlay", "\"" + autoPlay + "\" is not one of the player's clips");
    }
    player->setAutoPlay(autoPlay);
    rejectUnknownKeys(fields, {"type", "clips", "autoPlay"});
    return player;
}

}  // namespace

void registerAnimationComponents(ComponentRegistry& registry, std::shared_ptr<ClipLibrary> clips) {
    registry.add("AnimationPlayer",
                 [clips](FieldReader& fields) { return readPlayer(*clips, fields); });
}

}  // namespace tovos::platform
