/*
 * Builds a slider from a JSON asset and drives it both by clicking its buttons in the scene and by
 * calling its setters, then compares the value, the fill amount and the recorded change notices.
 * The fixture parses and instantiates the asset, hooks the recorder and runs one frame before a
 * test body starts, so the tests share a start state of value 3 out of 4 with no notices.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/scene/UiAsset.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/WidgetComponents.h"

namespace tovos::platform {
namespace {

// A volume slider as a window's asset carries it: fill, step buttons, ten steps.
struct SliderFixture : ::testing::Test {
    void SetUp() override {
        registerWidgetComponents(registry);
        auto asset = UiAsset::parse("UIVolume.json", R"({
          "name": "Volume",
          "components": [{"type": "Slider", "steps": 4, "value": 3, "fill": "Track/Fill",
                          "down": "DownBtn", "up": "UpBtn"}],
          "children": [
            {"name": "Track", "children": [{"name": "Fill", "components": [{"type": "Sprite",
              "sprite": "Bar", "spriteType": "Filled", "size": [200, 20]}]}]},
            {"name": "DownBtn", "components": [{"type": "BoxCollider", "size": [50, 50]},
                                               {"type": "Button"}]},
            {"name": "UpBtn", "components": [{"type": "BoxCollider", "size": [50, 50]},
                                             {"type": "Button"}]}
          ]})",
                                    registry);
        ASSERT_TRUE(asset) << asset.error().message;
        root = asset.value().instantiate(scene);
        slider = scene.get(root)->getComponent<Slider>();
        ASSERT_NE(slider, nullptr);
        slider->setOnChange([this](int value) { notices.push_back(value); });
        scene.step(1.0f / 60);  // the buttons are wired by the slider's first frame
    }

    // Fill lies below Track, so the search has to go deeper than the root's own children. The
    // result is used unchecked, so the asset must keep a Sprite on an object of that name.
    float fill() const { return findComponent<Sprite>(scene, root, "Fill")->fillAmount(); }
    void press(std::string_view button) { scene.click(findChild(scene, root, button)); }

    ComponentRegistry registry;
    Scene scene;
    ObjectHandle root;
    Slider* slider = nullptr;
    std::vector<int> notices;
};

TEST_F(SliderFixture, ButtonsStepWithinTheRangeAndTheFillFollows) {
    EXPECT_EQ(slider->value(), 3);
    EXPECT_FLOAT_EQ(fill(), 0.75f) << "the asset's value is shown from the start";
    press("UpBtn");
    press("UpBtn");
    EXPECT_EQ(slider->value(), 4) << "the top step holds";
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    for (int i = 0; i < 6; ++i) {
        press("DownBtn");
    }
    EXPECT_EQ(slider->value(), 0);
    EXPECT_FLOAT_EQ(fill(), 0.0f);
    // From 3, the first UpBtn press gives 4 and the second changes nothing; of the six DownBtn
    // presses, four walk down to 0 and the last two are ignored.
    EXPECT_EQ(notices, (std::vector<int>{4, 3, 2, 1, 0})) << "one notice per real change";
}

TEST_F(SliderFixture, CodeClampsAndTheSilentSetNotifiesNobody) {
    slider->setValue(-5);
    slider->setValue(99);
    slider->setValueWithoutNotice(2);
    EXPECT_EQ(slider->value(), 2);
    EXPECT_EQ(notices, (std::vector<int>{0, 4}));
    // Lowering the step count also pulls the value into the new range, here from 2 to 1.
    slider->setSteps(0);
    EXPECT_EQ(slider->steps(), 1) << "a slider keeps at least one step";
    EXPECT_EQ(slider->value(), 1);
}

TEST_F(SliderFixture, ACopyStepsItsOwnValue) {
    const ObjectHandle copy = scene.instantiate(root, {});
    Slider* other = scene.get(copy)->getComponent<Slider>();
    ASSERT_NE(other, nullptr);
    // The copy wires its own buttons in its own first frame, so it needs this step before the
    // click below can have an effect.
    scene.step(1.0f / 60);
    scene.click(findChild(scene, copy, "DownBtn"));
    EXPECT_EQ(other->value(), 2);
    EXPECT_EQ(slider->value(), 3);
}

}  // namespace
}  // namespace tovos::platform
