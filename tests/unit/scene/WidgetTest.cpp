/*
 * Exercises the widget components one by one, then reads them together from a single UI asset.
 * Most tests create an object in a fresh Scene, add a widget to it and act on it through clicks,
 * setters or frame steps, recording callbacks in local vectors or counters for comparison. Label
 * and UIRoot are also used without a scene where only their own calculation matters. The parsers
 * for colour tags and atlas files are checked with tables of input and expected result.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/scene/UiAsset.h"
#include "platform/widgets/AtlasIndex.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ColorTags.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/SpringMover.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/WidgetComponents.h"

namespace tovos::platform {
namespace {

TEST(Button, RegisteringReplacesAndAHandlerMayReplaceDuringTheClick) {
    Scene scene;
    Button& button = scene.get(scene.create("Play"))->addComponent<Button>();
    std::vector<std::string> calls;
    button.addOnClick([&] { calls.push_back("first"); });
    // Setting a handler drops those added before it, so the click below records "second" alone.
    button.setOnClick([&] { calls.push_back("second"); });
    scene.click(button.object());
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));

    button.setOnClick([&] {
        calls.push_back("old");
        // The handler replaces itself while it is still running. The click in progress must finish
        // with the old one, and the new one answers from the next click on, which gives "old" and
        // then "new".
        button.setOnClick([&] { calls.push_back("new"); });
    });
    button.click();
    button.click();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "old", "new"}));

    button.setEnabled(false);
    scene.click(button.object());
    EXPECT_EQ(calls.size(), 3u) << "a disabled button ignores taps";
}

// Gives each test a toggle that starts off, with a recorder on its change notice. The members
// build on one another, scene then object then toggle, so their declaration order must stay as it
// is.
struct ToggleFixture : ::testing::Test {
    Scene scene;
    ObjectHandle object = scene.create("Music");
    Toggle& toggle = scene.get(object)->addComponent<Toggle>();
    std::vector<bool> notices;
    std::vector<Toggle*> currents;

    void SetUp() override {
        toggle.setOnChange([this](bool value) {
            notices.push_back(value);
            // Toggle::current() is read inside the callback because it names the notifying toggle
            // only while the notice runs; afterwards it is null again.
            currents.push_back(Toggle::current());
        });
    }
};

TEST_F(ToggleFixture, NoticeFiresOncePerRealChangeFromTapsAndCode) {
    toggle.setValue(true);
    toggle.setValue(true);
    scene.click(object);
    scene.click(object);
    toggle.setValue(true);
    // Five actions give three notices: set on, repeated set ignored, tap to off, tap to on, then a
    // set to the value it already has, ignored.
    EXPECT_EQ(notices, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(currents, (std::vector<Toggle*>{&toggle, &toggle, &toggle}));
    EXPECT_EQ(Toggle::current(), nullptr);
}

TEST_F(ToggleFixture, SilentSetChangesStateWithoutNotice) {
    toggle.setValueWithoutNotice(true);
    EXPECT_TRUE(toggle.value());
    // The silent call already switched the toggle on, so this set is no change and stays quiet
    // too.
    toggle.setValue(true);
    EXPECT_TRUE(notices.empty());
    toggle.setValue(false);
    EXPECT_EQ(notices, (std::vector<bool>{false}));
}

TEST_F(ToggleFixture, ActiveSpriteShowsOnlyWhileOn) {
    Sprite& mark = scene.get(scene.create("Checkmark", object))->addComponent<Sprite>();
    toggle.setActiveSpritePath("Checkmark");
    // Giving the path applies the current state at once: the toggle is off, so the mark is hidden
    // before any value changes.
    EXPECT_FLOAT_EQ(mark.alpha(), 0.0f);
    toggle.setValue(true);
    EXPECT_FLOAT_EQ(mark.alpha(), 1.0f);
}

TEST_F(ToggleFixture, GroupActsAsRadioButtonsAndNotifiesEachRealChange) {
    toggle.setGroup(1);
    Toggle& other = scene.get(scene.create("Sound"))->addComponent<Toggle>();
    other.setGroup(1);
    Toggle& elsewhere = scene.get(scene.create("Vibrate"))->addComponent<Toggle>();
    elsewhere.setValue(true);
    int otherNotices = 0;
    other.setOnChange([&](bool) { ++otherNotices; });

    // Switching one member on switches the other off, and that forced change notifies as well. So
    // toggle records true, then false when other takes over, while other hears only its own switch
    // to on.
    toggle.setValue(true);
    other.setValue(true);
    EXPECT_FALSE(toggle.value());
    EXPECT_TRUE(elsewhere.value()) << "group 0 is no group";
    // Outside a group this tap would switch the toggle off. In a group it is refused without a
    // notice, which keeps otherNotices at 1.
    scene.click(other.object());
    EXPECT_TRUE(other.value()) << "tapping the one that is on keeps it on";
    EXPECT_EQ(notices, (std::vector<bool>{true, false}));
    EXPECT_EQ(otherNotices, 1);
}

TEST(ColorTags, SplitTextIntoColouredRuns) {
    const Color red{1, 0, 0, 1};
    const Color green{0, 1, 0, 1};
    const Color white;
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Colours nest: [-] returns to the colour before the last tag, so in the third case the second
    // r is red again and only the next [-] brings back white. Eight digits add an alpha, where hex
    // 80 is 128 of 255. A [-] with nothing to close is swallowed, while brackets that hold neither
    // six nor eight hex digits stay in the text. Tags with no text between them yield no run.
    const Case cases[] = {
        {"plain", {{"plain", white}}},
        {"a[ff0000]b[-]c", {{"a", white}, {"b", red}, {"c", white}}},
        {"[ff0000]r[00ff00]g[-]r[-]w", {{"r", red}, {"g", green}, {"r", red}, {"w", white}}},
        {"[00ff0080]half", {{"half", Color{0, 1, 0, 128 / 255.0f}}}},
        {"[-]x[-]", {{"x", white}}},
        {"[b]bold[zzzzzz][ff00]", {{"[b]bold[zzzzzz][ff00]", white}}},
        {"[FF0000]up", {{"up", red}}},
        {"", {}},
        {"[ff0000][-]", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseColorTags(c.text), c.runs) << c.text;
    }
    EXPECT_EQ(stripColorTags("Stage [ffcc00]12[-] cleared"), "Stage 12 cleared");
}

TEST(Label, ReparsesOnTextChangeAndCanShowTagsVerbatim) {
    Label label;
    label.setText("[ff0000]7[-] moves");
    // The two runs are the red "7" and the plain " moves".
    ASSERT_EQ(label.runs().size(), 2u);
    // Switching tags off splits the stored text again at once, without another setText; the label
    // therefore has to keep the raw text, tags included.
    label.setColorTags(false);
    ASSERT_EQ(label.runs().size(), 1u);
    EXPECT_EQ(label.runs()[0].text, "[ff0000]7[-] moves");
}

TEST(Sprite, PixelPerfectTakesTheAtlasSize) {
    auto atlas = AtlasIndex::parse("ui.atlas.json", R"({"pages": ["ui_0.png"],
        "sprites": {"Item3": {"page": 0, "x": 4, "y": 8, "w": 84, "h": 90}}})");
    ASSERT_TRUE(atlas) << atlas.error().message;
    Scene scene;
    Sprite& sprite = scene.get(scene.create("s"))->addComponent<Sprite>();
    sprite.setSpriteName("Item3");
    EXPECT_FALSE(sprite.makePixelPerfect()) << "no atlas yet";
    // The scene is given the address of the index, so the atlas must stay alive while sprites in
    // this scene look names up.
    scene.setAtlasIndex(&atlas.value());
    EXPECT_TRUE(sprite.makePixelPerfect());
    EXPECT_EQ(sprite.size(), (Vec2{84, 90}));
    // A name the atlas does not know makes the call return false and leaves the size from the last
    // success, 84 by 90, untouched.
    sprite.setSpriteName("Missing");
    EXPECT_FALSE(sprite.makePixelPerfect());
    EXPECT_EQ(sprite.size(), (Vec2{84, 90}));
}

// In an entry with a trim, the outer w and h measure the stored pixels and the trim's w and h the
// whole sprite. The parser swaps their places: for Angle, width and height become 140 by 140,
// while the trim part holds the stored 12 by 7 and its offset 100, 3 inside the whole.
TEST(AtlasIndex, TrimPlacesTheStoredPixelsInsideTheWholeSprite) {
    auto atlas = AtlasIndex::parse("board.json", R"({"pages": ["board_0.png"], "sprites": {
        "Plain": {"page": 0, "x": 2, "y": 4, "w": 20, "h": 30},
        "Angle": {"page": 0, "x": 30, "y": 40, "w": 12, "h": 7,
                  "trim": {"x": 100, "y": 3, "w": 140, "h": 140}}}})");
    ASSERT_TRUE(atlas) << atlas.error().message;

    const AtlasSprite* plain = atlas.value().find("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->trim.has_value());
    EXPECT_EQ((std::array{plain->x, plain->y, plain->width, plain->height}),
              (std::array{2, 4, 20, 30}));
    EXPECT_EQ((std::array{plain->storedWidth(), plain->storedHeight()}), (std::array{20, 30}));

    const AtlasSprite* angle = atlas.value().find("Angle");
    ASSERT_NE(angle, nullptr);
    ASSERT_TRUE(angle->trim.has_value());
    EXPECT_EQ((std::array{angle->x, angle->y, angle->width, angle->height}),
              (std::array{30, 40, 140, 140}));
    EXPECT_EQ((std::array{angle->trim->x, angle->trim->y, angle->trim->width, angle->trim->height}),
              (std::array{100, 3, 12, 7}));

    // A widget sized from the atlas measures the whole sprite, margins included.
    Scene scene;
    scene.setAtlasIndex(&atlas.value());
    Sprite& sprite = scene.get(scene.create("s"))->addComponent<Sprite>();
    sprite.setSpriteName("Angle");
    EXPECT_TRUE(sprite.makePixelPerfect());
    EXPECT_EQ(sprite.size(), (Vec2{140, 140}));
}

// A trim fits when offset plus stored size stays within the whole: 4 + 8 is 12, which is over 10.
// With an offset of 2147483647 the same sum would overflow a 32-bit int, so the check must not be
// done with plain int addition. Borders are range-checked as well, so 1e20 and -2 are refused with
// the index of the bad side, not converted.
TEST(AtlasIndex, FaultsNameFileAndPath) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"pages": ["a.png"], "sprites": {"X": {"page": 1, "x": 0, "y": 0, "w": 1, "h": 1}}})",
         "ui.json: /sprites/X/page: no such page 1"},
        {R"({"pages": ["a.png"], "sprites": {"X": {"x": 0, "y": 0, "w": "wide", "h": 1}}})",
         "ui.json: /sprites/X/w: expected an integer"},
        {R"({"sprites": {}})", "ui.json: /pages: missing field"},
        {R"({"pages": [], "sprites": {"X": {"x": 0, "y": 0, "w": 1, "h": 1, "border": [1]}}})",
         "ui.json: /sprites/X/border: expected [left, bottom, right, top]"},
        {R"({"pages": ["a.png"], "sprites": {"X": {"x": 0, "y": 0, "w": 8, "h": 8,
             "trim": {"x": 4, "y": 0, "w": 10, "h": 8}}}})",
         "ui.json: /sprites/X/trim: stored 8 x 8 at 4, 0 does not fit 10 x 8"},
        {R"({"pages": ["a.png"], "sprites": {"X": {"x": 0, "y": 0, "w": 1, "h": 1,
             "trim": {"x": 0, "y": 0, "w": 4}}}})",
         "ui.json: /sprites/X/trim/h: missing field"},
        // Numbers that would not fit the integers they become.
        {R"({"pages": ["a.png"], "sprites": {"X": {"x": 0, "y": 0, "w": 8, "h": 8,
             "border": [1, 1e20, 1, 1]}}})",
         "ui.json: /sprites/X/border/1: a border must be from 0 to 65536 pixels"},
        {R"({"pages": ["a.png"], "sprites": {"X": {"x": 0, "y": 0, "w": 8, "h": 8,
             "border": [1, 1, -2, 1]}}})",
         "ui.json: /sprites/X/border/2: a border"},
        {R"({"pages": ["a.png"], "sprites": {"X": {"x": 0, "y": 0, "w": 8, "h": 8,
             "trim": {"x": 2147483647, "y": 0, "w": 10, "h": 8}}}})",
         "ui.json: /sprites/X/trim: stored 8 x 8 at 2147483647, 0 does not fit 10 x 8"},
    };
    for (const auto& [text, expected] : cases) {
        auto atlas = AtlasIndex::parse("ui.json", text);
        ASSERT_FALSE(atlas) << text;
        EXPECT_NE(atlas.error().message.find(expected), std::string::npos) << atlas.error().message;
    }
}

TEST(UIRoot, ActiveHeightFollowsTheScalingMode) {
    UIRoot root;
    root.setManualHeight(960);
    root.setMinimumHeight(640);
    root.setMaximumHeight(1200);
    // Before another mode is chosen, the manual height wins and the screen height of 800 has no
    // influence.
    EXPECT_EQ(root.activeHeight(800), 960);
    // Flexible follows the screen height but clamps it to the limits: 800 passes, 480 rises to 640
    // and 2000 drops to 1200.
    root.setScaling(UIScaling::Flexible);
    EXPECT_EQ(root.activeHeight(800), 800);
    EXPECT_EQ(root.activeHeight(480), 640);
    EXPECT_EQ(root.activeHeight(2000), 1200);

    Scene scene;
    UIRoot& attached = scene.get(scene.create("UI Root"))->addComponent<UIRoot>();
    attached.setManualHeight(1137);
    attached.applyScreenHeight(1920);
    // The root scales its object so that 1137 units cover 1920 pixels, a factor of about 1.69.
    EXPECT_FLOAT_EQ(attached.owner().localScale().x, 1920.0f / 1137.0f);
}

// The camera's own position lands in the middle of the screen, here 240, 400. The world origin
// lies 100 left of it and 50 below, so it maps to 240 - 100 = 140 and 400 - 50 = 350. Going back,
// screen 0, 0 gives 100 - 240 = -140 and 50 - 400 = -350, with z taken from the camera.
TEST(UICamera, MapsWorldToScreenAndBack) {
    Scene scene;
    const ObjectHandle cameraObject = scene.create("Camera");
    scene.get(cameraObject)->setLocalPosition({100, 50, -10});
    UICamera& camera = scene.get(cameraObject)->addComponent<UICamera>();
    camera.setScreenSize({480, 800});
    EXPECT_EQ(camera.worldToScreen({100, 50, 0}), (Vec2{240, 400}));
    EXPECT_EQ(camera.worldToScreen({0, 0, 0}), (Vec2{140, 350}));
    EXPECT_EQ(camera.screenToWorld({0, 0}), (Vec3{-140, -350, -10}));
}

TEST(SpringMover, GlidesToTheTargetAndStopsOnce) {
    Scene scene;
    const ObjectHandle view = scene.create("ScrollView");
    int finished = 0;
    SpringMover* mover = SpringMover::begin(scene, view, {0, 300, 0}, 8.0f);
    ASSERT_NE(mover, nullptr);
    mover->setOnFinished([&] { ++finished; });

    scene.step(0.1f);
    const float first = scene.get(view)->localPosition().y;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 300.0f);
    // The distance left shrinks by exp(-strength * time), so 8 * 0.1 = 0.8 leaves about 45 percent
    // and y is near 165.
    EXPECT_NEAR(first, 300.0f * (1.0f - std::exp(-0.8f)), 1e-3);
    for (int i = 0; i < 200; ++i) {
        scene.step(0.05f);
    }
    // The comparison is exact, so the mover must end on the target itself and not merely close to
    // it. It then disables itself, and the many frames after arrival do not call the finish
    // handler again.
    EXPECT_EQ(scene.get(view)->localPosition(), (Vec3{0, 300, 0}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(mover->enabled());

    // Starting again on the same object reuses and re-enables the mover already there instead of
    // adding a second one that would compete for the position. An empty handle gives null.
    EXPECT_EQ(SpringMover::begin(scene, view, {0, 0, 0}, 8.0f), mover);
    EXPECT_TRUE(mover->enabled());
    EXPECT_EQ(SpringMover::begin(scene, ObjectHandle{}, {}, 1.0f), nullptr);
}

TEST(TextInput, KeepsToItsLimitAndValidationAndShowsInItsLabel) {
    Scene scene;
    const ObjectHandle field = scene.create("SeedInput");
    Label& label = scene.get(scene.create("Label", field))->addComponent<Label>();
    TextInput& input = scene.get(field)->addComponent<TextInput>();
    std::vector<std::string> changes;
    std::string submitted;
    input.setOnChange([&](const std::string& v) { changes.push_back(v); });
    input.setOnSubmit([&](const std::string& v) { submitted = v; });
    input.setCharacterLimit(4);
    input.setValidation(InputValidation::Integer);

    // The letter is dropped and the leading minus counts as a character, so "-123" fills the limit
    // of 4 and the next insert changes nothing.
    input.insert("-12a3");
    EXPECT_EQ(input.value(), "-123");
    input.insert("4");
    EXPECT_EQ(input.value(), "-123");
    input.backspace();
    EXPECT_EQ(label.text(), "-12");
    scene.click(field);
    EXPECT_TRUE(input.selected());
    input.submit();
    EXPECT_EQ(submitted, "-12");
    EXPECT_FALSE(input.selected());
    // One insert gives one notice however many characters it brings, and the refused "4" gives
    // none.
    EXPECT_EQ(changes, (std::vector<std::string>{"-123", "-12"}));

    // Only the validation is lifted; the limit of 4 still applies to what follows.
    input.setValidation(InputValidation::None);
    input.setValue("");
    input.insert("\xe4\xb8\xad\xe6\x96\x87!\x01\xff");  // two Chinese characters, then junk
    // The kept text is 7 bytes long but 3 characters, so the limit counts characters. The control
    // byte 01 is dropped, and so is ff, which never occurs in valid UTF-8.
    EXPECT_EQ(input.value(), "\xe4\xb8\xad\xe6\x96\x87!");
    // The first backspace removes the "!", the second a whole three-byte character; removing
    // single bytes would leave broken UTF-8.
    input.backspace();
    input.backspace();
    EXPECT_EQ(input.value(), "\xe4\xb8\xad");
}

TEST(WidgetComponents, ReadEveryKindFromAUiAsset) {
    ComponentRegistry registry;
    registerWidgetComponents(registry);
    auto asset = UiAsset::parse("UIOption.json", R"({
      "name": "UIOption",
      "components": [{"type": "Panel", "depth": 12, "alpha": 0.5,
                      "clip": {"center": [0, 10], "size": [300, 200]}}],
      "children": [
        {"name": "Bar", "components": [{"type": "Sprite", "sprite": "Bar", "size": [200, 20],
          "pivot": "Left", "depth": 3, "color": "ff000080", "spriteType": "Filled",
          "fillDirection": "Radial360", "fillAmount": 0.4}]},
        {"name": "Title", "components": [{"type": "Label", "text": "[ffffff]Hi[-]",
          "font": "DejaVuSans", "fontSize": 30, "effect": "Outline", "alignment": "Left",
          "wrapWidth": 280}]},
        {"name": "Music", "components": [{"type": "Toggle", "value": true, "group": 2},
          {"type": "BoxCollider", "size": [60, 60], "center": [5, 0]}, {"type": "Button"}]},
        {"name": "Seed", "components": [{"type": "TextInput", "characterLimit": 6,
          "validation": "Integer"}]},
        {"name": "Camera", "components": [{"type": "UICamera", "screenSize": [480, 800]},
          {"type": "UIRoot", "scaling": "Flexible", "minimumHeight": 640}]},
        {"name": "List", "components": [{"type": "SpringMover", "strength": 13}]}
      ]})",
                                registry);
    ASSERT_TRUE(asset) << asset.error().message;
    Scene scene;
    const ObjectHandle root = asset.value().instantiate(scene);

    const Panel* panel = scene.get(root)->getComponent<Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->depth(), 12);
    EXPECT_TRUE(panel->clipping());
    // The clip is given by centre and size but read back as a corner and size: 0 - 150 = -150 and
    // 10 - 100 = -90.
    EXPECT_EQ(panel->localClipRect(), (Rect{-150, -90, 300, 200}));

    const Sprite* bar = findComponent<Sprite>(scene, root, "Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->pivot(), Pivot::Left);
    EXPECT_EQ(bar->type(), SpriteType::Filled);
    EXPECT_EQ(bar->fillDirection(), FillDirection::Radial360);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
    // The last two hex digits of ff000080 are the alpha, 128 of 255.
    EXPECT_NEAR(bar->alpha(), 128 / 255.0f, 1e-6);

    const Label* title = findComponent<Label>(scene, root, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font(), "DejaVuSans");
    EXPECT_EQ(title->effect(), TextEffect::Outline);
    EXPECT_EQ(title->runs().size(), 1u);
    EXPECT_FLOAT_EQ(title->wrapWidth(), 280);

    EXPECT_TRUE(findComponent<Toggle>(scene, root, "Music")->value());
    // Same conversion as for the clip: 5 - 30 = -25 and 0 - 30 = -30.
    EXPECT_EQ(findComponent<BoxCollider>(scene, root, "Music")->localBox(),
              (Rect{-25, -30, 60, 60}));
    EXPECT_NE(findComponent<Button>(scene, root, "Music"), nullptr);
    EXPECT_EQ(findComponent<TextInput>(scene, root, "Seed")->characterLimit(), 6);
    EXPECT_EQ(findComponent<UIRoot>(scene, root, "Camera")->activeHeight(480), 640);
    EXPECT_EQ(findComponent<UICamera>(scene, root, "Camera")->screenSize(), (Vec2{480, 800}));
    // A mover read from an asset stays disabled, as it has no target until begin gives it one.
    EXPECT_FALSE(findComponent<SpringMover>(scene, root, "List")->enabled());

    // An unknown word for a named choice is an error with its path and does not fall back to a
    // default, so a typing mistake in an asset shows up when it is parsed.
    auto bad =
        UiAsset::parse("UIOption.json",
                       R"({"name": "W", "children": [{"name": "x", "components": [{"type": "Sprite",
            "sprite": "s", "pivot": "Middle"}]}]})",
                       registry);
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().message.find(
                  "UIOption.json: /children/0/components/0/pivot: unknown value \"Middle\""),
              std::string::npos)
        << bad.error().message;
}

}  // namespace
}  // namespace tovos::platform
