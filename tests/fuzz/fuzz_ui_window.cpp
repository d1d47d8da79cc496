// A window's UI asset with the UI framework's components (effect players, counters, stage
// numbers, typewriter): any text must load or fail cleanly, and a window built from whatever
// loads must show, hide, count, type and be destroyed without faults.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/ClipLibrary.h"
#include "platform/anim/ClipReader.h"
#include "platform/anim/RegisterAnimation.h"
#include "platform/assets/JsonAssets.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Log.h"
#include "platform/scene/Search.h"
#include "platform/tween/RegisterTweens.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/WidgetComponents.h"
#include "runtime/ResourceManager.h"
#include "ui/NumberDrawer.h"
#include "ui/QuillTypewriterEffect.h"
#include "ui/UIDrawer.h"
#include "ui/UIWindowManager.h"
#include "ui/UiComponents.h"

namespace {

using namespace tovos;
using namespace tovos::platform;

// The time that the UI components read through the callback given at registration. Frames move it
// forward and no input resets it, so it keeps growing over the whole run.
double g_now = 1.0;

// Component set-up made once and used for every input. The animation and UI components are given
// the same clip library, which is filled before either is registered.
struct Registry {
    MemoryJsonAssets clipFiles;
    ComponentRegistry components;

    Registry() {
        registerWidgetComponents(components);
        registerTweenComponents(components);
        auto clips = std::make_shared<ClipLibrary>(makeClipLibrary(clipFiles));
        // Two small clips under the names Pop and Loop, which an input can refer to: one scales up
        // within 0.1 s, the other repeats a 0.2 s fade.
        clips->add(
            "Pop",
            readClipText(R"({"tracks": [{"scale.x": [[0, 0], [0.1, 1]]}]})", "Pop.json").value());
        clips->add("Loop", readClipText(R"({"wrap": "loop", "tracks": [{"alpha": [[0, 0],
                                        [0.2, 1]]}]})",
                                        "Loop.json")
                               .value());
        registerAnimationComponents(components, clips);
        registerUiComponents(
            components, [] { return g_now; }, clips);
    }
};

// Creates the camera and nine named anchors as its children. Each anchor is a bare object; only
// the camera gets a component.
void buildCamera(Scene& scene) {
    const ObjectHandle camera = scene.create("Camera");
    scene.get(camera)->addComponent<UICamera>();
    for (const char* name :
         {"CenterAnchor", "TopLeftAnchor", "TopAnchor", "TopRightAnchor", "LeftAnchor",
          "RightAnchor", "BottomLeftAnchor", "BottomAnchor", "BottomRightAnchor"}) {
        scene.create(name, camera);
    }
}

// The clock moves before anything reads it, so windows, drawer and scene all work at the new time.
// The scene steps by the same 0.05 s, and objects destroyed during the frame are flushed at its
// end. A count of 30 covers 1.5 s.
void frames(Scene& scene, UIWindowManager& windows, UIDrawer& drawer, int count) {
    for (int i = 0; i < count; ++i) {
        g_now += 0.05;
        windows.OnFrame();
        drawer.OnFrame();
        scene.step(0.05f);
        scene.flushDestroyed();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Registry registry;
    static const bool quiet = [] {
        setLogSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;

    Scene scene;
    buildCamera(scene);
    MemoryJsonAssets assets;
    // The raw input becomes the text of the UI asset named Fuzz. The prefab lookup and the window
    // creation below use the same name, which is what ties the window to this input.
    assets.setText(JsonAssetKind::UI, "Fuzz",
                   std::string(reinterpret_cast<const char*>(data), size));
    MemoryTextAssets texts;
    auto resources = ResourceManager::create(texts).value();
    resources->setUiAssets(assets, registry.components);
    {
        // The inner scope makes the drawer and then the window manager go away while the scene
        // still exists. The drawer is created from the manager, so it has to be destroyed first.
        auto windows = UIWindowManager::create(scene).value();
        auto drawer = UIDrawer::create(*windows).value();
        drawer->AddPrefab(resources->GetUIPrefabByName("Fuzz"));

        UIWindow& window = *windows->CreateWindow("Fuzz");
        // The callback hides the window from within its own show, and the later pair does the
        // reverse, so a change of state requested during another one is exercised.
        window.ShowWindow([&] { window.HideWindow(); });
        frames(scene, *windows, *drawer, 3);
        window.ShowWindow();
        window.HideWindow([&] { window.ShowWindow(); });
        frames(scene, *windows, *drawer, 30);

        std::vector<NumberDrawer*> counters;
        std::vector<QuillTypewriterEffect*> typewriters;
        // The window may have no UI object, and then both lists stay empty and their loops do
        // nothing.
        if (window.hasUIObject()) {
            findComponents(scene, window.uiObject(), counters);
            findComponents(scene, window.uiObject(), typewriters);
        }
        for (NumberDrawer* counter : counters) {
            // Goes from one digit to seven and then to a negative number, so the count of shown
            // characters grows and shrinks.
            counter->SetNumberRapid(0);
            counter->SetNumberRapid(1234567);
            counter->SetNumber(-40, 0.2f);
        }
        for (QuillTypewriterEffect* typewriter : typewriters) {
            // The text mixes a colour tag and its end, a three-byte UTF-8 character and a bracket
            // that is never closed, the places where typing one character at a time could split
            // something.
            typewriter->Play("A.[ff0000]B[-]\xE4\xBD\xA0[", nullptr);
        }
        drawer->DrawText("t", 1, 2, "text", 0);
        drawer->DrawSprite("s", 3, 4, "Item1", 0);
        frames(scene, *windows, *drawer, 30);
        // Two more frames run after the window is gone, so the manager and the drawer must cope
        // without it. The window reference and the collected component pointers must not be used
        // from here on.
        windows->DestroyWindow(window, false);
        frames(scene, *windows, *drawer, 2);
    }
    // Flushes whatever the drawer and the manager destroyed in the scene while they were going
    // away.
    scene.flushDestroyed();
    return 0;
}
