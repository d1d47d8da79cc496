#pragma once
// The scene's list of sound clips, on "GlobalObject": one clip name per sound, as authored in
// the scene file:
//   {"type": "AudioList", "BombAudioClip": "BombAudioClip", ..., "ComboClip": ["Combo1", ...]}
// Every field is optional (an absent one plays nothing); an unknown field or a wrong type fails
// the scene's load.

#include "config/AudioList.h"
#include "platform/scene/Component.h"

namespace tovos {

namespace platform {
class ComponentRegistry;
class Scene;
}  // namespace platform

class AudioListComponent : public platform::ClonableComponent<AudioListComponent> {
  public:
    std::string_view typeName() const override { return "AudioList"; }

    AudioList clips;
};

void registerAppComponents(platform::ComponentRegistry& registry);

// The clip list of the scene object "GlobalObject"; an empty list (logged) when it has none.
AudioList findAudioList(const platform::Scene& scene);

}  // namespace tovos
