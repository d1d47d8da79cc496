/*
 * Builds small widget scenes, turns them into a DrawList through the camera and checks what comes
 * out: the order and content of the drawn items, and which object a screen point touches. The
 * fixture's helpers create panels, sprites and buttons; build() then collects what is visible, and
 * hitTest() answers from that built list together with the scene's current state. Because of this
 * split, a change to the scene shows up in the items only after another build. Screen y grows
 * upwards here, so a world y of -200 lands on pixel row 200.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"

#include "platform/render/DrawList.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIRoot.h"

namespace tovos::platform {
namespace {

// A 480 x 800 screen whose camera sits at the world origin: world units are pixels and the
// origin is the screen centre (240, 400).
struct UiScene : ::testing::Test {
    // Declared first because the camera members below are initialised from it. The camera
    // reference points at a component the scene owns, and it is used after many more objects have
    // been created.
    Scene scene;
    ObjectHandle cameraObject = scene.create("Camera");
    UICamera& camera = scene.get(cameraObject)->addComponent<UICamera>();
    DrawList list;

    // Without a parent the panel becomes a root object.
    ObjectHandle panel(const char* name, int depth, ObjectHandle parent = {}) {
        const ObjectHandle h = scene.create(name, parent);
        scene.get(h)->addComponent<Panel>().setDepth(depth);
        return h;
    }
    // Returns the component, not the handle; callers that need the object go through object().
    Sprite& sprite(const char* name, ObjectHandle parent, int depth, Vec2 at = {}) {
        const ObjectHandle h = scene.create(name, parent);
        scene.get(h)->setLocalPosition({at.x, at.y, 0});
        Sprite& s = scene.get(h)->addComponent<Sprite>();
        s.setSpriteName(name);
        s.setDepth(depth);
        return s;
    }
    // A button: sprite plus collider of 100 x 100 at the position.
    ObjectHandle button(const char* name, ObjectHandle parent, int depth, Vec2 at = {}) {
        Sprite& s = sprite(name, parent, depth, at);
        scene.get(s.object())->addComponent<BoxCollider>().setSize({100, 100});
        scene.get(s.object())->addComponent<Button>();
        return s.object();
    }
    // Names come in drawing order, backmost first, and are copied into strings of their own, so a
    // later build does not change a result already taken.
    std::vector<std::string> drawnNames() const {
        std::vector<std::string> names;
        for (const DrawItem& item : list.items()) {
            names.emplace_back(item.spriteName);
        }
        return names;
    }
    // Rebuilds before testing, so the answer reflects every change made up to this call. A test
    // that wants a list older than the scene calls hitTest() directly.
    ObjectHandle hit(Vec2 screen) {
        list.build(scene, camera);
        return list.hitTest(scene, screen);
    }
};

TEST_F(UiScene, DrawsByPanelDepthThenWidgetDepthThenSceneOrder) {
    const ObjectHandle high = panel("High", 2);
    const ObjectHandle low = panel("Low", 1);
    sprite("high-deep", high, 5);
    sprite("high-flat", high, 0);
    sprite("high-flat-later", high, 0);
    sprite("low-deepest", low, 9);
    sprite("loose", {}, 3);  // outside any panel: the implicit panel of depth 0
    const ObjectHandle nested = panel("Nested", 0, high);  // its own depth counts, not its parent's
    sprite("nested", nested, 100);

    list.build(scene, camera);
    // As (panel depth, widget depth) the order is loose (0,3), nested (0,100), low-deepest (1,9),
    // high-flat and high-flat-later (2,0), high-deep (2,5). The two equal pairs keep the order in
    // which they were created.
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"loose", "nested", "low-deepest", "high-flat",
                                                      "high-flat-later", "high-deep"}));
}

TEST_F(UiScene, InactiveDisabledTransparentAndDestroyedWidgetsAreNotDrawn) {
    const ObjectHandle root = panel("Root", 0);
    sprite("shown", root, 0);
    Sprite& hidden = sprite("inactive", root, 0);
    scene.get(hidden.object())->setActive(false);
    sprite("disabled", root, 0).setEnabled(false);
    sprite("transparent", root, 0).setAlpha(0);
    // Only marked here: no flushDestroyed() follows, so the object is still in the scene and
    // build() itself has to pass over it.
    scene.destroy(sprite("doomed", root, 0).object());
    // The sprite keeps its own alpha; it is the panel's alpha of zero that must hide it.
    Sprite& underFaded = sprite("faded-panel-child", panel("Faded", 0, root), 0);
    scene.get(underFaded.object())->parent();
    scene.get(scene.get(underFaded.object())->parent())->getComponent<Panel>()->setAlpha(0);

    list.build(scene, camera);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"shown"}));
}

TEST_F(UiScene, ItemsCarryScreenRectAndAlphaTimesPanelAlphas) {
    // The UI root scales 960 logical units onto 800 pixels; a thing at UI (120, 240) sits at
    // (120, -240) under its anchor.
    const ObjectHandle uiRoot = scene.create("UI Root");
    scene.get(uiRoot)->addComponent<UIRoot>().applyScreenHeight(800);
    const ObjectHandle outer = panel("Outer", 0, uiRoot);
    scene.get(outer)->getComponent<Panel>()->setAlpha(0.5f);
    const ObjectHandle inner = panel("Inner", 0, outer);
    scene.get(inner)->getComponent<Panel>()->setAlpha(0.5f);
    Sprite& s = sprite("Item3", inner, 0, {120, -240});
    s.setSize({96, 48});
    // With this pivot the object's position is the sprite's top left corner, which is why x and
    // top() can be compared with the position directly.
    s.setPivot(Pivot::TopLeft);
    s.setColor({1, 0, 0, 0.8f});

    list.build(scene, camera);
    ASSERT_EQ(list.items().size(), 1u);
    const DrawItem& item = list.items()[0];
    // The factor is 0.8333, so the sprite's corner lands on pixel (340, 200) and its size becomes
    // 80 x 40.
    const float k = 800.0f / 960.0f;
    EXPECT_NEAR(item.screenRect.x, 240 + 120 * k, 1e-3);
    EXPECT_NEAR(item.screenRect.top(), 400 - 240 * k, 1e-3);
    EXPECT_NEAR(item.screenRect.width, 96 * k, 1e-3);
    EXPECT_NEAR(item.screenRect.height, 48 * k, 1e-3);
    EXPECT_FLOAT_EQ(item.color.r, 1);
    // Both nested panels count: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(item.color.a, 0.8f * 0.25f);
}

TEST_F(UiScene, FilledSpriteShowsItsFillAndAnEmptyFillDrawsNothing) {
    Sprite& bar = sprite("ProgressBar", {}, 0);
    bar.setType(SpriteType::Filled);
    bar.setFillDirection(FillDirection::Vertical);
    bar.setFillAmount(0.25f);
    Sprite& plain = sprite("Plain", {}, 1);
    plain.setFillAmount(0.5f);  // only filled sprites are cut

    list.build(scene, camera);
    ASSERT_EQ(list.items().size(), 2u);
    EXPECT_FLOAT_EQ(list.items()[0].fillAmount, 0.25f);
    EXPECT_EQ(list.items()[0].fillDirection, FillDirection::Vertical);
    EXPECT_EQ(list.items()[0].spriteType, SpriteType::Filled);
    EXPECT_FLOAT_EQ(list.items()[1].fillAmount, 1.0f);

    // An amount below zero must act as an empty fill, not as a negative size; the item then
    // disappears from the list altogether.
    bar.setFillAmount(-3.0f);
    list.build(scene, camera);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Plain"}));
}

TEST_F(UiScene, ClippingIntersectsNestedPanelsAndCullsWhatFallsOutside) {
    const ObjectHandle outer = panel("Outer", 0);
    scene.get(outer)->getComponent<Panel>()->setClipping(true);
    scene.get(outer)->getComponent<Panel>()->setClipRegion({0, 0}, {200, 200});
    const ObjectHandle inner = panel("Inner", 1, outer);
    scene.get(inner)->setLocalPosition({100, 0, 0});
    scene.get(inner)->getComponent<Panel>()->setClipping(true);
    scene.get(inner)->getComponent<Panel>()->setClipRegion({0, 0}, {100, 400});
    sprite("inside", inner, 0);
    // Its centre lies at pixel row 700, above the inner clip (200..600) as well as the outer one
    // (300..500), so it must not become an item at all.
    sprite("outside", inner, 0, {0, 300});

    list.build(scene, camera);
    ASSERT_EQ(drawnNames(), (std::vector<std::string>{"inside"}));
    const DrawItem& item = list.items()[0];
    EXPECT_TRUE(item.clipped);
    // The outer clip covers 140..340 x 300..500 and the inner one, centred on x = 340, covers
    // 290..390 x 200..600. What they share is 290..340 x 300..500.
    EXPECT_EQ(item.clip, (Rect{290, 300, 50, 200}));
}

TEST_F(UiScene, TouchHitsTheTopMostColliderInDrawingOrder) {
    const ObjectHandle low = panel("Low", 1);
    const ObjectHandle high = panel("High", 5);
    const ObjectHandle play = button("Play", low, 50);
    // Play covers x 190..290 and Blocker 230..330, so x = 240 lies in both and x = 195 only in
    // Play.
    const ObjectHandle blocker = button("Blocker", high, 0, {40, 0});
    int plays = 0;
    scene.get(play)->getComponent<Button>()->setOnClick([&] { ++plays; });

    // Where both overlap the higher panel wins, whatever the widget depths.
    EXPECT_EQ(hit({240, 400}), blocker);
    // The blocker has no click callback, yet it still takes the click; nothing passes through to
    // the button below.
    scene.click(hit({240, 400}));
    EXPECT_EQ(plays, 0);
    // Where only the lower one is, it takes the touch.
    EXPECT_EQ(hit({195, 400}), play);
    scene.click(hit({195, 400}));
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(hit({100, 100}));

    // The topmost drawn item under the point belongs to the hit object.
    list.build(scene, camera);
    // The last item is drawn on top of the others, so drawing and touching agree on which object
    // is in front.
    EXPECT_EQ(list.items().back().object, blocker);
}

TEST_F(UiScene, DisabledInactiveDestroyedOrClippedCollidersTakeNoTouch) {
    const ObjectHandle below = button("Below", panel("Low", 0), 0);
    const ObjectHandle topPanel = panel("Top", 1);
    const ObjectHandle top = button("Top", topPanel, 0);
    ASSERT_EQ(hit({240, 400}), top);

    scene.get(top)->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(hit({240, 400}), below);
    scene.get(top)->getComponent<BoxCollider>()->setEnabled(true);

    scene.get(topPanel)->setActive(false);
    EXPECT_EQ(hit({240, 400}), below);
    scene.get(topPanel)->setActive(true);

    // A touch between build and the end of the frame respects what changed since the build.
    list.build(scene, camera);
    // From here on the list is older than the scene. First the object is marked but still
    // resolves, then after the flush its handle is stale; hitTest() has to pass over it in both
    // states.
    scene.destroy(top);
    EXPECT_EQ(list.hitTest(scene, {240, 400}), below);
    scene.flushDestroyed();
    EXPECT_EQ(list.hitTest(scene, {240, 400}), below);

    Panel& clip = *scene.get(topPanel)->getComponent<Panel>();
    clip.setClipping(true);
    // The region covers pixels 190..290 x 550..650, so the touch at row 400 falls outside it
    // although the new button's collider lies under the point.
    clip.setClipRegion({0, 200}, {100, 100});
    button("ClippedAway", topPanel, 0);
    EXPECT_EQ(hit({240, 400}), below);
}

TEST_F(UiScene, RotatedAndScaledCollidersHitInTheirOwnSpace) {
    const ObjectHandle bar = button("Bar", {}, 0);
    scene.get(bar)->getComponent<BoxCollider>()->setSize({200, 20});
    scene.get(bar)->setLocalRotation(90);
    // Turned by 90 degrees the bar covers 230..250 x 300..500. This point is inside only because
    // of the rotation, and the next one would be inside only without it.
    EXPECT_EQ(hit({240, 480}), bar);
    EXPECT_FALSE(hit({320, 400}));
    // A zero scale has no inverse, so the point cannot be brought into the collider's space; the
    // result must be a miss.
    scene.get(bar)->setLocalScale({0, 0, 1});
    EXPECT_FALSE(hit({240, 400}));
}

TEST_F(UiScene, LabelsCarryTheirColourRunsAndTheRecorderKeepsThem) {
    Label& label = scene.get(scene.create("Title"))->addComponent<Label>();
    label.setText("Score [ff0000]100[-]!");
    list.build(scene, camera);
    RecordingRenderer renderer;
    renderer.render(list);

    ASSERT_EQ(renderer.lastFrame().size(), 1u);
    // The lookup uses the visible text, with the colour tags taken out. The runs are "Score ",
    // "100" and "!", split where the colour changes.
    const RecordedDraw* draw = renderer.find("Score 100!");
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->kind, DrawKind::Label);
    ASSERT_EQ(draw->runs.size(), 3u);
    EXPECT_EQ(draw->runs[1], (TextRun{"100", Color{1, 0, 0, 1}}));
    EXPECT_EQ(renderer.frameCount(), 1);
}

TEST_F(UiScene, RebuildingAnUnchangedSceneAllocatesNothing) {
    for (int p = 0; p < 4; ++p) {
        const ObjectHandle parent = panel("P", p);
        for (int i = 0; i < 20; ++i) {
            button("B", parent, i, {float(i), float(p)});
        }
    }
    scene.get(scene.create("Text"))->addComponent<Label>().setText("[00ff00]go[-]");
    // These builds come before counting starts, so that storage the list grows for this scene is
    // already there when the measured build runs.
    list.build(scene, camera);
    list.build(scene, camera);

    {
        AllocationCounter guard;  // the counter must see an allocation the compiler cannot drop
        static std::vector<int>* volatile sink;
        // Two allocations: the vector object itself and its buffer of eight ints. The delete below
        // does not lower the count.
        sink = new std::vector<int>(8);
        delete sink;
        ASSERT_GE(guard.count(), 2);
    }
    // The guard's scope must have ended by now: both counters share one flag and one count per
    // thread, and the destructor of either stops the counting.
    AllocationCounter counter;
    list.build(scene, camera);
    const ObjectHandle touched = list.hitTest(scene, {240, 400});
    EXPECT_EQ(counter.count(), 0);
    // Shows that the measured hit test found a button and did not just return early.
    EXPECT_TRUE(touched);
}

}  // namespace
}  // namespace tovos::platform
