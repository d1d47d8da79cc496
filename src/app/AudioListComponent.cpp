/*
 * Reads the scene's clip list from its JSON node and hands out a copy of it. registerAppComponents
 * puts the reader in the registry under the type name, which has to happen before a scene holding
 * such a component is read with that registry. One table of keys and member pointers drives both
 * the check for unknown keys and the reading, so the two cannot disagree. findAudioList fetches
 * the result from the loaded scene.
 */
#include "app/AudioListComponent.h"

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"

namespace tovos {

namespace {

using ClipField = std::pair<std::string_view, std::string AudioList::*>;

// A new single-clip field needs an entry here and a larger array size. A size larger than the
// number of entries still compiles, but leaves a trailing entry with an empty key and a null
// member pointer, which readAudioList would then write through.
constexpr std::array<ClipField, 31> kClipFields{{
    {"BombAudioClip", &AudioList::BombAudioClip},
    {"DropClip", &AudioList::DropClip},
    {"EatClip", &AudioList::EatClip},
    {"EatColorClip", &AudioList::EatColorClip},
    {"ItemBirthClip", &AudioList::ItemBirthClip},
    {"JellyClip", &AudioList::JellyClip},
    {"Line1Clip", &AudioList::Line1Clip},
    {"MoveFailedClip", &AudioList::MoveFailedClip},
    {"StoneClip", &AudioList::StoneClip},
    {"CageClip", &AudioList::CageClip},
    {"ChocolateClip", &AudioList::ChocolateClip},
    {"StepEndClip", &AudioList::StepEndClip},
    {"TimeEndClip", &AudioList::TimeEndClip},
    {"GameFailedClip", &AudioList::GameFailedClip},
    {"ButtonClip", &AudioList::ButtonClip},
    {"MapMusic", &AudioList::MapMusic},
    {"GameMusicScore", &AudioList::GameMusicScore},
    {"GameMusicTime", &AudioList::GameMusicTime},
    {"GameMusicCollect", &AudioList::GameMusicCollect},
    {"GameMusicJelly", &AudioList::GameMusicJelly},
    {"GameMusicNuts", &AudioList::GameMusicNuts},
    {"Only5StepLeftClip", &AudioList::Only5StepLeftClip},
    {"Only15SecLeftClip", &AudioList::Only15SecLeftClip},
    {"PurchaseClip", &AudioList::PurchaseClip},
    {"GetStar1Clip", &AudioList::GetStar1Clip},
    {"GetStar2Clip", &AudioList::GetStar2Clip},
    {"GetStar3Clip", &AudioList::GetStar3Clip},
    {"GetBigStarClip", &AudioList::GetBigStarClip},
    {"EatNutClip", &AudioList::EatNutClip},
    {"NutDropDownClip", &AudioList::NutDropDownClip},
    {"Plus6EatClip", &AudioList::Plus6EatClip},
}};

bool isKnownField(std::string_view key) {
    // These keys are accepted without being in the table: "type" and "enabled" are not clips, and
    // "ComboClip" is an array that readAudioList reads separately.
    if (key == "type" || key == "enabled" || key == "ComboClip") {
        return true;
    }
    for (const ClipField& field : kClipFields) {
        if (field.first == key) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<platform::Component> readAudioList(platform::FieldReader& fields) {
    auto component = std::make_unique<AudioListComponent>();
    // items() also walks arrays, giving their indices as keys, so without this test an array would
    // be reported as having an unknown field "0".
    if (fields.node().is_object()) {
        for (const auto& item : fields.node().items()) {
            if (!isKnownField(item.key())) {
                fields.failAt(item.key(), "unknown field");
                // Stops at the first unknown key, before any clip has been read, so the component
                // returned has only empty clips; the failure itself is carried by the field
                // reader.
                return component;
            }
        }
    }
    for (const ClipField& field : kClipFields) {
        component->clips.*(field.second) = fields.string(field.first, "");
    }
    // Names are appended in file order, so ["Combo1", "Combo2"] puts "Combo1" at index 0.
    for (platform::FieldReader& clip : fields.array("ComboClip", false)) {
        component->clips.ComboClip.push_back(clip.asString());
    }
    return component;
}

}  // namespace

void registerAppComponents(platform::ComponentRegistry& registry) {
    registry.add("AudioList", readAudioList);
}

AudioList findAudioList(const platform::Scene& scene) {
    const platform::ObjectHandle global = platform::findObject(scene, "GlobalObject");
    const platform::SceneObject* object = scene.get(global);
    const AudioListComponent* list =
        object != nullptr ? object->getComponent<AudioListComponent>() : nullptr;
    // A missing object and an object without the component both end here. The caller gets an empty
    // list instead of an error, so the game runs on silently.
    if (list == nullptr) {
        logWarning("\"GlobalObject\" has no sound clip list: the game plays no sound");
        return {};
    }
    return list->clips;
}

}  // namespace tovos
