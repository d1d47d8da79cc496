/*
 * Checks how FrameDamage compares the items of one frame with those of the frame before. changed()
 * tells whether anything differs, and area() gives the pixels to redraw, or no value when the
 * whole screen has to be. A frame here is a DrawList build followed by damage.update(), so a test
 * draws once for a baseline, changes the scene and draws again. Expected rectangles include two
 * pixels of bleed on each side and are rounded outwards to whole pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/render/DrawList.h"
#include "platform/render/FrameDamage.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/UICamera.h"

namespace tovos::platform {
namespace {

// A 480 x 800 screen, its origin at the centre (240, 400): a 40 x 40 sprite at (-100, 0) covers
// the pixels 120..160 x 380..420.
struct Screen {
    Scene scene;
    ObjectHandle cameraObject = scene.create("Camera");
    UICamera& camera = scene.get(cameraObject)->addComponent<UICamera>();
    DrawList list;
    FrameDamage damage;

    // B covers 320..360 x 380..420 and the label 140..340 x 680..720. The three widgets do not
    // overlap, so a test can tell which of them a damaged area touches.
    Screen() {
        camera.setScreenSize({480, 800});
        sprite("A", {-100, 0});
        sprite("B", {100, 0});
        label("Score", {0, 300});
    }
    Sprite& sprite(const char* name, Vec2 at) {
        const ObjectHandle h = scene.create(name);
        scene.get(h)->setLocalPosition({at.x, at.y, 0});
        Sprite& s = scene.get(h)->addComponent<Sprite>();
        s.setSpriteName(name);
        s.setSize({40, 40});
        return s;
    }
    Label& label(const char* text, Vec2 at) {
        const ObjectHandle h = scene.create(text);
        scene.get(h)->setLocalPosition({at.x, at.y, 0});
        Label& l = scene.get(h)->addComponent<Label>();
        l.setText(text);
        l.setSize({200, 40});
        return l;
    }
    // Looks at root objects only and takes the first with that name, which must carry a T. An
    // unknown name throws, so a misspelt one fails the test loudly.
    template <class T>
    T& find(const char* name) {
        for (ObjectHandle root : scene.roots()) {
            if (scene.get(root)->name() == name) {
                return *scene.get(root)->getComponent<T>();
            }
        }
        throw std::logic_error("no such object");
    }
    // The order matters: update() reads the items that build() has just made.
    void frame() {
        list.build(scene, camera);
        damage.update(list.items());
    }
};

// The scene is kept apart from the test fixture so that the tests that loop over changes can make
// a fresh Screen for each.
struct Damage : ::testing::Test, Screen {};

TEST_F(Damage, TheFirstFrameIsAllChangeAndTheSameSceneAgainNone) {
    frame();
    EXPECT_TRUE(damage.changed());
    // A change without an area means that everything must be redrawn.
    EXPECT_FALSE(damage.area().has_value());
    frame();
    EXPECT_FALSE(damage.changed());
}

TEST_F(Damage, AWidgetRebuiltAsItWasIsNoChange) {
    frame();
    // The new label is a different object with a different handle but draws the same thing, so the
    // comparison must rest on what is drawn and not on which object draws it.
    scene.destroy(find<Label>("Score").object());
    scene.flushDestroyed();
    label("Score", {0, 300});
    frame();
    EXPECT_FALSE(damage.changed());
}

TEST_F(Damage, AMovedSpriteDamagesItsOldAndNewPlaceInWholePixels) {
    frame();
    scene.get(find<Sprite>("A").object())->setLocalPosition({-100.5f, 30, 0});
    frame();
    ASSERT_TRUE(damage.changed());
    ASSERT_TRUE(damage.area().has_value());
    const Rect& area = *damage.area();
    // Old 120..160 x 380..420, new 119.5..159.5 x 410..450, two pixels of bleed round them.
    EXPECT_EQ(area, (Rect{117, 378, 45, 74}));
    EXPECT_TRUE(area.intersect(Rect{320, 380, 40, 40}).empty()) << "B did not change";
}

TEST_F(Damage, WhatASpriteShowsIsAChangeOfItsPlace) {
    const std::function<void(Sprite&)> changes[] = {
        [](Sprite& s) { s.setAlpha(0.5f); },
        [](Sprite& s) {
            s.setColor({1, 0, 0, 1});
        },
        [](Sprite& s) { s.setSpriteName("Other"); },
        [](Sprite& s) {
            s.setSize({44, 40});
        },
        [](Sprite& s) {
            // Both calls are needed, since the fill amount cuts only filled sprites.
            s.setType(SpriteType::Filled);
            s.setFillAmount(0.5f);
        },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        // A new screen for each entry, so that each change is compared with the untouched scene
        // and not with the one before it.
        Screen fresh;
        fresh.frame();
        changes[i](fresh.find<Sprite>("A"));
        fresh.frame();
        EXPECT_TRUE(fresh.damage.changed()) << "change " << i;
        ASSERT_TRUE(fresh.damage.area().has_value()) << "change " << i;
        EXPECT_TRUE(fresh.damage.area()->intersect(Rect{320, 380, 40, 40}).empty());
    }
}

// Without a renderer to say where a label's text lies, it may lie anywhere.
TEST_F(Damage, ALabelChangeOrAnItemComingOrGoingRedrawsEverything) {
    // The first two entries change a label. The last two change how many items are drawn: three
    // become four when C appears, or two when B turns transparent.
    const std::function<void(Screen&)> changes[] = {
        [](Screen& d) { d.find<Label>("Score").setText("Score 10"); },
        [](Screen& d) { d.find<Label>("Score").setFontSize(30); },
        [](Screen& d) {
            d.sprite("C", {0, 0});
        },
        [](Screen& d) { d.find<Sprite>("B").setAlpha(0.0f); },  // no longer drawn
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        Screen fresh;
        fresh.frame();
        changes[i](fresh);
        fresh.frame();
        EXPECT_TRUE(fresh.damage.changed()) << "change " << i;
        EXPECT_FALSE(fresh.damage.area().has_value()) << "change " << i;
    }
}

TEST_F(Damage, AChangedLabelDamagesWhereItsTextWasAndIsWhenTheRendererTellsWhere) {
    // Stands in for the renderer: text 10 pixels a letter, centred on the label (its rectangle
    // is 140..340 x 680..720), a longer one reaching beyond it.
    int measured = 0;
    // Counts its calls, so the test can see when a label is measured. Reading only the first run
    // is enough because these texts hold no colour tags. The count is a local captured by
    // reference, so no frame may be drawn after the test body ends.
    damage.setLabelBounds([&measured](const DrawItem& item) {
        ++measured;
        const float half = 5.0f * static_cast<float>(item.runs.front().text.size());
        const float centre = item.screenRect.x + item.screenRect.width / 2;
        return Rect{centre - half, item.screenRect.y, 2 * half, item.screenRect.height};
    });
    frame();
    EXPECT_EQ(measured, 1) << "the first frame's label, for the next frame to compare with";
    frame();
    EXPECT_EQ(measured, 1) << "an unchanged label keeps where its text is";

    find<Label>("Score").setText("Score 10000");
    frame();
    // One more call, not two: the old text's place was kept from the earlier frame and only the
    // new text is measured.
    EXPECT_EQ(measured, 2);
    ASSERT_TRUE(damage.area().has_value());
    // Old text 215..265, new 185..295, two pixels of bleed round them.
    EXPECT_EQ(*damage.area(), (Rect{183, 678, 114, 44}));

    find<Label>("Score").setText(std::string(30, 'W'));
    frame();
    ASSERT_TRUE(damage.area().has_value());
    // Thirty letters make 300 pixels, 90..390, which also covers the old text at 185..295; the
    // bleed makes that 88..392.
    EXPECT_EQ(*damage.area(), (Rect{88, 678, 304, 44})) << "text wider than its label";
}

TEST_F(Damage, AClippedSpriteDamagesOnlyWhatItsPanelShows) {
    const ObjectHandle clip = scene.create("Clip");
    Panel& panel = scene.get(clip)->addComponent<Panel>();
    panel.setClipping(true);
    panel.setClipRegion({0, -200}, {100, 20});  // pixels 190..290 x 190..210
    const ObjectHandle inside = scene.create("Inside", clip);
    scene.get(inside)->setLocalPosition({0, -200, 0});
    scene.get(inside)->addComponent<Sprite>().setSize({60, 60});
    frame();
    scene.get(inside)->getComponent<Sprite>()->setAlpha(0.5f);
    frame();
    ASSERT_TRUE(damage.area().has_value());
    // The sprite covers 210..270 x 170..230, but the panel shows only rows 190..210 of it. With
    // the bleed that is 208..272 x 188..212.
    EXPECT_EQ(*damage.area(), (Rect{208, 188, 64, 24}));
}

}  // namespace
}  // namespace tovos::platform
