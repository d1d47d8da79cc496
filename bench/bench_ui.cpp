// The UI's share of a frame: the window manager stepping its windows and the drawer keeping a
// debug overlay of labels, sprites and numbers, plus the scene step that runs their effects.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "platform/assets/JsonAssets.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/UICamera.h"
#include "runtime/ResourceManager.h"
#include "ui/UIDrawer.h"
#include "ui/UIWindowManager.h"

namespace tovos {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A window of a dozen widgets that pops in and out with the tween effect.
constexpr const char* kWindow = R"({"name": "W", "components": [{"type": "Panel"},
    {"type": "ShowSimpleUIEffect"}, {"type": "BoxCollider", "size": [300, 200]}],
    "children": [
      {"name": "Bg", "components": [{"type": "Sprite", "sprite": "Panel", "size": [300, 200]}]},
      {"name": "Title", "components": [{"type": "Label", "text": "Title"}]},
      {"name": "Row", "children": [
        {"name": "A", "components": [{"type": "Sprite", "sprite": "Item1"}]},
        {"name": "B", "components": [{"type": "Sprite", "sprite": "Item2"}]},
        {"name": "C", "components": [{"type": "Sprite", "sprite": "Item3"}]},
        {"name": "D", "components": [{"type": "Label", "text": "x3"}]}]},
      {"name": "OK", "components": [{"type": "Button"}, {"type": "BoxCollider", "size": [80, 40]},
        {"type": "Sprite", "sprite": "Btn"}]}]})";

// Holds a scene, in-memory assets, a window manager and a drawer, wired together in the
// constructor and advanced by frame(). The member order matters: members are destroyed in reverse,
// so the drawer goes before the window manager it was created from, and both go before the scene.
// The object must stay where it was built, because the registered clock captures its address.
class UiWorld {
  public:
    UiWorld() {
        const auto root = scene.create("UI Root");
        camera = scene.create("Camera", root);
        scene.get(camera)->addComponent<platform::UICamera>();
        for (const char* name :
             {"CenterAnchor", "TopLeftAnchor", "TopAnchor", "TopRightAnchor", "LeftAnchor",
              "RightAnchor", "BottomLeftAnchor", "BottomAnchor", "BottomRightAnchor"}) {
            scene.create(name, camera);
        }
        // The clock reads the member on each call, so components see game time that moves only in
        // frame(), by 1/60 s a step, however long the real frame takes.
        registerGameComponents(registry, json, [this] { return now; });
        json.setText(platform::JsonAssetKind::UI, "BaseTextLabel",
                     R"({"name": "L", "components": [{"type": "Label"},
                       {"type": "ShowSimpleUIEffect", "bTweenScale": false, "bTweenPos": false}]})");
        json.setText(platform::JsonAssetKind::UI, "OutlineTextLabel",
                     R"({"name": "L", "components": [{"type": "Label", "effect": "Outline"},
                       {"type": "ShowSimpleUIEffect", "bTweenScale": false, "bTweenPos": false}]})");
        json.setText(platform::JsonAssetKind::UI, "ShadowTextLabel",
                     R"({"name": "L", "components": [{"type": "Label", "effect": "Shadow"}]})");
        json.setText(platform::JsonAssetKind::UI, "BaseSpriteCommonAtlas",
                     R"({"name": "S", "components": [{"type": "Sprite", "sprite": ""}]})");
        json.setText(platform::JsonAssetKind::UI, "BaseNumber",
                     R"({"name": "N", "children": [{"name": "D",
                       "components": [{"type": "Sprite", "sprite": ""}]}]})");
        // The 24 windows share one layout but need a key each, since the loop further down creates
        // them by the names Window0 to Window23.
        for (int i = 0; i < 24; ++i) {
            json.setText(platform::JsonAssetKind::UI, "Window" + std::to_string(i), kWindow);
        }
        resources = ResourceManager::create(text).value();
        resources->setUiAssets(json, registry);
        // The window manager must exist before the drawer, which is created from a reference to
        // it.
        windows = UIWindowManager::create(scene).value();
        drawer = UIDrawer::create(*windows).value();
        drawer->registerDefaultPrefabs(*resources);
        for (int i = 0; i < 24; ++i) {
            handles.push_back(windows->CreateWindow("Window" + std::to_string(i)));
        }
        // The base ids are made once, so the timed overlay code builds only the suffixed ones.
        for (int i = 0; i < 24; ++i) {
            ids.push_back("overlay" + std::to_string(i));
        }
    }

    void frame() {
        // Time moves first, so whatever reads the clock during this frame sees the new value: the
        // first frame runs at about 1.017, not 1.0. Windows and drawer come before the scene step,
        // so an effect they start can advance in the same frame. Destroyed objects are flushed
        // last, after everything that may still have touched them.
        now += kFrame;
        windows->OnFrame();
        drawer->OnFrame();
        scene.step(kFrame);
        scene.flushDestroyed();
    }

    platform::Scene scene;
    platform::ObjectHandle camera;
    platform::MemoryJsonAssets json;
    platform::MemoryTextAssets text;
    platform::ComponentRegistry registry;
    double now = 1.0;
    std::unique_ptr<ResourceManager> resources;
    std::unique_ptr<UIWindowManager> windows;
    std::unique_ptr<UIDrawer> drawer;
    std::vector<WindowHandle<UIWindow>> handles;
    std::vector<std::string> ids;
};

// The stage screen's worth of windows shown and settled, with a full debug overlay: 24 labels,
// 24 sprites and 8 numbers drawn every frame (the board's cell overlay in the editor).
void BM_UiFrameWithOverlay(benchmark::State& state) {
    // Declared before the world, so it outlives it and also captures what is logged while the
    // world is built and torn down.
    ScopedLogCapture quiet;
    UiWorld world;
    for (int i = 0; i < 8; ++i) {
        world.handles[i]->ShowWindow();
    }
    // Suffixes keep the three kinds of item apart: index 0 gives "overlay0" for the label,
    // "overlay0s" for the sprite and "overlay0n" for the number. Labels and sprites repeat the
    // same content each frame, while the number changes with the frame and wraps from 999 to 0.
    auto drawOverlay = [&](int frame) {
        for (int i = 0; i < 24; ++i) {
            world.drawer->DrawText(world.ids[i], i * 10, 20, "cell");
            world.drawer->DrawSprite(world.ids[i] + "s", i * 10, 40, "Item1");
        }
        for (int i = 0; i < 8; ++i) {
            world.drawer->DrawNumber(world.ids[i] + "n", i * 40, 80,
                                     static_cast<float>(frame % 1000), "Num", 20, 4, 0);
        }
    };
    // One second of game time, 60 steps of 1/60 s, runs untimed, so the first drawing of the
    // overlay and the start of the windows' show effects stay out of the measurement.
    for (int frame = 0; frame < 60; ++frame) {
        drawOverlay(frame);
        world.frame();
    }
    int frame = 0;
    for (auto _ : state) {
        drawOverlay(++frame);
        world.frame();
    }
}
BENCHMARK(BM_UiFrameWithOverlay)->Unit(benchmark::kMicrosecond);

// A window popping in and out continuously: every frame of its show and hide effects.
void BM_UiWindowShowHideCycle(benchmark::State& state) {
    ScopedLogCapture quiet;
    UiWorld world;
    UIWindow& window = *world.handles[0];
    // One iteration is a whole cycle of many frames, so the reported time is not that of a single
    // frame. The window's state changes as world.frame() runs, and neither wait has a frame limit,
    // so both effects must be able to finish. Ending in Hide gives the next iteration a hidden
    // window to start from.
    for (auto _ : state) {
        window.ShowWindow();
        while (window.state() != UIWindowStateEnum::Show) {
            world.frame();
        }
        window.HideWindow();
        while (window.state() != UIWindowStateEnum::Hide) {
            world.frame();
        }
    }
}
BENCHMARK(BM_UiWindowShowHideCycle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovos
