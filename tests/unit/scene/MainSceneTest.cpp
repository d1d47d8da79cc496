/*
 * Loads the shipped main scene from the default asset directory and checks what the game relies
 * on: the objects it looks up by name, and the anchors' places once the screen size is known. The
 * fixture fills the component registry, loads the file through it and instantiates the result into
 * an empty scene, so each test starts from a fresh copy.
 */
#include <gtest/gtest.h>

#include "platform/assets/JsonAssets.h"
#include "platform/components/PlatformComponents.h"
#include "platform/scene/Search.h"
#include "platform/scene/UiAsset.h"
#include "platform/widgets/ScreenAnchor.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIRoot.h"

namespace tovos::platform {
namespace {

// Does nothing but give the scene file's "AudioList" entries a component to create.
struct GameComponent : ClonableComponent<GameComponent> {
    std::string_view typeName() const override { return "AudioList"; }
};

struct MainScene : ::testing::Test {
    JsonAssetStore assets{{{TOVOS_DEFAULT_ASSET_DIR}}};
    ComponentRegistry registry;
    Scene scene;

    // Registration has to come before the load, which is handed the registry to create the file's
    // components from.
    void SetUp() override {
        // The board templates carry tweens, clips and particle effects.
        registerPlatformComponents(registry, std::make_shared<ClipLibrary>(makeClipLibrary(assets)),
                                   std::make_shared<ParticleLibrary>(makeParticleLibrary(assets)));
        // The game's own sound clip list is read by the application; here it stands empty.
        registry.add("AudioList", [](FieldReader&) { return std::make_unique<GameComponent>(); });
        auto file =
            SceneFile::load(std::string(TOVOS_DEFAULT_ASSET_DIR) + "/scene/Main.json", registry);
        // A fatal failure in SetUp keeps the test body from running, so a broken file is reported
        // with its own message and not as a row of missing objects.
        ASSERT_TRUE(file) << file.error().message;
        file.value().instantiate(scene);
    }
};

TEST_F(MainScene, HoldsEveryObjectTheGameFindsAtStart) {
    for (const char* name :
         {"GlobalObject", "UI Root", "Camera", "GameArea", "TovosPool", "GridInstance",
          "TovoInstance", "MusicSource", "FirstTimeBackground", "Angle", "Angle2", "Angle3",
          "NumberInstance", "ShadowSprite", "HelpPointer", "HurryUp"}) {
        EXPECT_TRUE(findObject(scene, name)) << name;
    }
    const ObjectHandle camera = findObject(scene, "Camera");
    for (const char* anchor :
         {"CenterAnchor", "TopLeftAnchor", "TopAnchor", "TopRightAnchor", "LeftAnchor",
          "RightAnchor", "BottomLeftAnchor", "BottomAnchor", "BottomRightAnchor"}) {
        EXPECT_TRUE(findPath(scene, camera, anchor)) << anchor << " is a direct child of Camera";
    }
    // The camera has to sit below the UI root for this upward search to succeed.
    EXPECT_NE(findInParents<UIRoot>(scene, camera), nullptr);
}

TEST_F(MainScene, AnchorsSitAtTheScreenEdgesInUiUnits) {
    // A 1080 x 1920 phone: 1137 units high after the start-up sizing.
    UIRoot& root = *scene.get(findObject(scene, "UI Root"))->getComponent<UIRoot>();
    root.setManualHeight(1137);
    root.applyScreenHeight(1920);
    const ObjectHandle camera = findObject(scene, "Camera");
    scene.get(camera)->getComponent<UICamera>()->setScreenSize({1080, 1920});
    // The anchors take their new places when the scene steps, so the sizes above must be set
    // before this.
    scene.step(0.016f);

    // Pixels per UI unit, about 1.689. Half the screen is then about 319.8 units wide and 568.5
    // high.
    const float s = 1920.0f / 1137.0f;
    const Vec3 topLeft = scene.get(findObject(scene, "TopLeftAnchor"))->localPosition();
    EXPECT_NEAR(topLeft.x, -540 / s, 1e-2);
    EXPECT_NEAR(topLeft.y, 1137 / 2.0f, 1e-2);
    const Vec3 bottom = scene.get(findObject(scene, "BottomAnchor"))->localPosition();
    EXPECT_NEAR(bottom.x, 0, 1e-3);
    EXPECT_NEAR(bottom.y, -1137 / 2.0f, 1e-2);
}

}  // namespace
}  // namespace tovos::platform
