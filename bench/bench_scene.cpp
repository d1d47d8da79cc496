// The UI's per-frame costs: building the draw list of a full screen of widgets, and finding the
// control under a touch.
#include <benchmark/benchmark.h>

#include "platform/render/DrawList.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/UICamera.h"

namespace {

using namespace tovos::platform;

constexpr int kPanels = 20;
constexpr int kWidgetsPerPanel = 50;

// 20 panels of 50 widgets each (every tenth a label), each widget with a collider, spread over
// a 480 x 800 screen; panel depths and widget depths are shuffled so the sort has work to do.
struct BusyScreen {
    Scene scene;
    UICamera* camera = nullptr;

    BusyScreen() {
        const ObjectHandle cameraObject = scene.create("Camera");
        camera = &scene.get(cameraObject)->addComponent<UICamera>();
        for (int p = 0; p < kPanels; ++p) {
            const ObjectHandle panel = scene.create("Panel", cameraObject);
            scene.get(panel)->addComponent<Panel>().setDepth((p * 7) % kPanels);
            for (int w = 0; w < kWidgetsPerPanel; ++w) {
                const ObjectHandle item = scene.create("Item", panel);
                SceneObject& object = *scene.get(item);
                object.setLocalPosition({float((w * 37) % 480 - 240), float((p * 40) - 400), 0});
                if (w % 10 == 0) {
                    object.addComponent<Label>().setText("[ffcc00]1234[-] points");
                } else {
                    Sprite& s = object.addComponent<Sprite>();
                    s.setSpriteName("Item3");
                    s.setSize({84, 84});
                    s.setDepth((w * 13) % 17);
                }
                object.addComponent<BoxCollider>().setSize({84, 84});
            }
        }
    }
};

void BM_DrawList1000WidgetsIn20Panels(benchmark::State& state) {
    BusyScreen screen;
    DrawList list;
    list.build(screen.scene, *screen.camera);
    for (auto _ : state) {
        list.build(screen.scene, *screen.camera);
        benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["items"] = static_cast<double>(list.items().size());
}
BENCHMARK(BM_DrawList1000WidgetsIn20Panels)->Unit(benchmark::kMicrosecond);

void BM_HitTest1000Colliders(benchmark::State& state) {
    BusyScreen screen;
    DrawList list;
    list.build(screen.scene, *screen.camera);
    int i = 0;
    for (auto _ : state) {
        const Vec2 touch{float((i * 53) % 480), float((i * 97) % 800)};
        benchmark::DoNotOptimize(list.hitTest(screen.scene, touch));
        ++i;
    }
    state.counters["colliders"] = static_cast<double>(list.hitTargets().size());
}
BENCHMARK(BM_HitTest1000Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
