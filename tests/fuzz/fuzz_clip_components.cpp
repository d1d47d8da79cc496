// UI assets carrying tweens, animation players and particle systems: any text must load or fail
// cleanly, and whatever loads must play, step, copy, draw and be destroyed without faults.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/anim/ClipReader.h"
#include "platform/anim/RegisterAnimation.h"
#include "platform/particles/ParticleLibrary.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/RegisterParticles.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Search.h"
#include "platform/scene/UiAsset.h"
#include "platform/tween/RegisterTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/WidgetComponents.h"

namespace {

using namespace tovos::platform;

// The registry is built on the first call and kept for the whole process, so later inputs pay only
// for parsing and playing. Whatever it holds is shared by every input.
const ComponentRegistry& registry() {
    static const ComponentRegistry r = [] {
        ComponentRegistry made;
        registerWidgetComponents(made);
        registerTweenComponents(made);
        // Static so that it stays valid after this lambda returns, since the libraries made from
        // it live on.
        static const MemoryJsonAssets noFiles;
        auto clips = std::make_shared<ClipLibrary>(makeClipLibrary(noFiles));
        // The name has to match the one passed to play() below. value() is taken unchecked, so
        // this literal must remain a clip that reads.
        clips->add("Pop", readClipText(R"({"tracks": [{"path": "A", "scale.x": [[0, 0], [1, 2]],
                                        "alpha": [[0, 0], [1, 1]], "sprite": [[0, "X"]]}]})",
                                       "Pop.json")
                              .value());
        registerAnimationComponents(made, clips);
        auto effects = std::make_shared<ParticleLibrary>(makeParticleLibrary(noFiles));
        ParticleSettings sparks;
        sparks.sprite = "Spark";
        sparks.bursts = {{0.0f, 8}};
        sparks.speed = {10.0f, 50.0f};
        effects->add("Sparks", sparks);
        registerParticleComponents(made, effects);
        return made;
    }();
    return r;
}

template <class T>
void playAll(Scene& scene, ObjectHandle root) {
    // The pointers are collected first and used right away, before anything is stepped or
    // destroyed. Each component is turned round with no step in between, so the frames that follow
    // run it from a reversal made at its very start.
    std::vector<T*> found;
    findComponents(scene, root, found);
    for (T* component : found) {
        component->playForward();
        component->playReverse();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto asset = UiAsset::parse("fuzz.json", text, registry());
    if (!asset) {
        return 0;
    }
    // Declared after the asset, so the scene and the objects made from the asset are torn down
    // before it.
    Scene scene;
    const ObjectHandle cameraObject = scene.create("Camera");
    UICamera& camera = scene.get(cameraObject)->addComponent<UICamera>();
    const ObjectHandle root = asset.value().instantiate(scene, cameraObject);
    playAll<TweenPosition>(scene, root);
    playAll<TweenScale>(scene, root);
    playAll<TweenAlpha>(scene, root);
    playAll<TweenColor>(scene, root);
    std::vector<AnimationPlayer*> players;
    findComponents(scene, root, players);
    for (AnimationPlayer* player : players) {
        player->play("Pop");
    }
    std::vector<ParticleSystem*> systems;
    findComponents(scene, root, systems);
    for (ParticleSystem* system : systems) {
        system->play();
    }
    // The copy is taken after the players and systems were started but before the first step, so
    // it is made from components already in use, and then steps and draws beside the original.
    scene.instantiate(root, cameraObject);
    DrawList list;
    // Four steps of 0.3 reach 1.2, past the last Pop keys at 1, so the frames cover both the
    // middle of that clip and the time after its end.
    for (int frame = 0; frame < 4; ++frame) {
        scene.step(0.3f);
        list.build(scene, camera);
        scene.flushDestroyed();
    }
    // Only the original goes here. The copy made above remains until the scene itself ends, which
    // also tests teardown without an explicit destroy. The loop has made its last flush, so this
    // destroy needs its own.
    scene.destroy(root);
    scene.flushDestroyed();
    return 0;
}
