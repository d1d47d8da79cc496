#pragma once
// A UI on the headless host: a scene with the camera and its nine anchors, UI assets held in
// memory, the resource manager, the window manager and the drawer, stepped frame by frame in the
// order the application drives them (game clock, window manager, drawer, scene, then the
// deferred destruction after the frame).

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/GameComponents.h"
#include "platform/assets/JsonAssets.h"
#include "platform/assets/TextAssets.h"
#include "platform/host/Application.h"
#include "platform/host/HeadlessHost.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIRoot.h"
#include "runtime/ResourceManager.h"
#include "runtime/Timer.h"
#include "ui/UIDrawer.h"
#include "ui/UIWindowManager.h"

namespace tovos::test {

class UiTestApp final : public platform::Application {
  public:
    std::function<void()> frameHook;  // the current state's per-frame work
    std::function<void()> step;       // what the application steps after it
    std::function<void()> endOfFrame;
    float gameSpeed = 1.0f;

    void onStart(platform::HostServices& host) override { m_host = &host; }
    void OnFrame() override {
        Timer::advance(m_host->frameTime() * gameSpeed);
        Timer::Update();
        if (frameHook) {
            frameHook();
        }
        step();
    }
    void onFrameEnd() override { endOfFrame(); }

  private:
    platform::HostServices* m_host = nullptr;
};

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        Timer::reset();
        buildCameraAndAnchors();
        registerGameComponents(registry, uiAssets, [this] { return host.realTimeSinceStartup(); });

        resources = ResourceManager::create(textAssets).value();
        resources->setUiAssets(uiAssets, registry);
        windows = UIWindowManager::create(scene).value();
        drawer = UIDrawer::create(*windows).value();

        app.step = [this] {
            windows->OnFrame();
            drawer->OnFrame();
            scene.step(host.frameTime());
        };
        app.endOfFrame = [this] { scene.flushDestroyed(); };
        host.start();
    }

    // A UI asset (or clip) under the name; set it before the first lookup of that name.
    void addUiAsset(const std::string& name, const std::string& json) {
        uiAssets.setText(platform::JsonAssetKind::UI, name, json);
    }
    void addClip(const std::string& name, const std::string& json) {
        uiAssets.setText(platform::JsonAssetKind::Clips, name, json);
    }

    platform::SceneObject& object(platform::ObjectHandle handle) { return *scene.get(handle); }
    platform::ObjectHandle find(platform::ObjectHandle parent, std::string_view name) {
        return platform::findChild(scene, parent, name);
    }
    double now() const { return host.realTimeSinceStartup(); }

    // Declared in destruction order: the UI goes before the scene it lives in.
    platform::Scene scene;
    platform::ObjectHandle camera;
    platform::MemoryJsonAssets uiAssets;
    platform::MemoryTextAssets textAssets;
    platform::ComponentRegistry registry;
    std::unique_ptr<ResourceManager> resources;
    std::unique_ptr<UIWindowManager> windows;
    std::unique_ptr<UIDrawer> drawer;
    UiTestApp app;
    platform::HeadlessHost host{app, platform::HeadlessOptions{.frameSeconds = 0.02}};

  private:
    void buildCameraAndAnchors() {
        const platform::ObjectHandle root = scene.create("UI Root");
        scene.get(root)->addComponent<platform::UIRoot>();
        camera = scene.create("Camera", root);
        scene.get(camera)->addComponent<platform::UICamera>().setScreenSize({480.0f, 800.0f});
        for (const char* name :
             {"CenterAnchor", "TopLeftAnchor", "TopAnchor", "TopRightAnchor", "LeftAnchor",
              "RightAnchor", "BottomLeftAnchor", "BottomAnchor", "BottomRightAnchor"}) {
            scene.create(name, camera);
        }
    }
};

}  // namespace tovos::test
