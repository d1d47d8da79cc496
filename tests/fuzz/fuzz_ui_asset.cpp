// UI assets and scene files come from the asset folder: any text must load or fail cleanly, and
// whatever loads must instantiate, step, draw, take a touch and be destroyed without faults.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/render/DrawList.h"
#include "platform/scene/UiAsset.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/WidgetComponents.h"

namespace {

using namespace tovos::platform;

// Built on the first call and then shared, so the widget components are registered once and both
// parsers below work with the same set.
const ComponentRegistry& registry() {
    static const ComponentRegistry r = [] {
        ComponentRegistry made;
        registerWidgetComponents(made);
        return made;
    }();
    return r;
}

// Expects a live camera object that already carries a UICamera, since both lookups are
// dereferenced unchecked. Several frames are run so that whatever a click changes is stepped and
// drawn again afterwards.
void exercise(Scene& scene, ObjectHandle cameraObject) {
    UICamera& camera = *scene.get(cameraObject)->getComponent<UICamera>();
    DrawList list;
    for (int frame = 0; frame < 3; ++frame) {
        scene.step(0.02f);
        list.build(scene, camera);
        // Both touches are tested against the list built for this frame. Objects that a click
        // destroys are flushed before the next frame builds a new list.
        scene.click(list.hitTest(scene, {240, 400}));
        scene.click(list.hitTest(scene, {10, 790}));
        scene.flushDestroyed();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Scene scene;
    const ObjectHandle cameraObject = scene.create("Camera");
    scene.get(cameraObject)->addComponent<UICamera>();

    if (auto asset = UiAsset::parse("fuzz.json", text, registry())) {
        const ObjectHandle root = asset.value().instantiate(scene, cameraObject);
        // The second instance is made from the live first one and not from the asset, which
        // exercises copying an object tree as well.
        scene.instantiate(root, cameraObject);
        exercise(scene, cameraObject);
        scene.destroy(root);
        scene.flushDestroyed();
    }
    // The same text is tried as a scene file whether or not it parsed as an asset. Both passes
    // share one scene and one camera.
    if (auto file = SceneFile::parse("fuzz.json", text, registry())) {
        file.value().instantiate(scene);
        exercise(scene, cameraObject);
        scene.unloadForSceneChange();
        scene.flushDestroyed();
    }
    return 0;
}
