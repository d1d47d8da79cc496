// The immediate-mode drawer with the shipped widget templates: widgets live while drawn every
// frame, fade out and go when they are not, 100 removals per update at most.

#include <fstream>
#include <sstream>
#include <string>

#include "UiFixture.h"
#include "config/TextTable.h"
#include "platform/core/Log.h"
#include "platform/core/TextJoin.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

namespace tovos::test {
namespace {

using platform::ObjectHandle;
using platform::SceneObject;

// Tests the drawer against the real template files, which are read from the default asset
// directory and registered before each test. Drawing an id for the first time creates a widget,
// drawing it again updates that same widget, and the frame update starts removing those that were
// not drawn since the last one. The draw calls must therefore come before `runFrame`. Tests look
// widgets up by id, where null means gone, and inspect the scene objects behind them.
std::string shippedUiAsset(const std::string& name) {
    // A file that cannot be opened gives an empty string and raises no error here.
    std::ifstream in(std::string(TOVOS_DEFAULT_ASSET_DIR) + "/ui/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DrawerTest : public UiFixture {
  protected:
    DrawerTest() {
        for (const char* name : {"BaseTextLabel", "OutlineTextLabel", "ShadowTextLabel",
                                 "BaseSpriteCommonAtlas", "BaseNumber"}) {
            addUiAsset(name, shippedUiAsset(name));
        }
        // Must follow the loop above, since the templates are fetched from the resource manager
        // that the loop has just filled.
        drawer->registerDefaultPrefabs(*resources);
    }

    // Only for ids that are currently drawn: find answers null for others and the result is
    // dereferenced unchecked.
    SceneObject& widget(std::string_view id) { return object(drawer->find(id)->transform); }

    // The sprite names of the active digits of a number, left to right in list order.
    std::vector<std::string> activeDigits(std::string_view id) {
        std::vector<std::string> names;
        for (ObjectHandle digit : drawer->find(id)->m_numSpriteList) {
            // Unused digit objects stay in the list but are inactive, so filtering on activity
            // gives what is visible.
            if (object(digit).activeSelf()) {
                names.push_back(object(digit).getComponent<platform::Sprite>()->spriteName());
            }
        }
        return names;
    }
};

TEST_F(DrawerTest, TheShippedTemplatesRegisterInOrderAndBecomeTheDefaults) {
    // Ids count from 0 in order of registration: the three labels take 0 to 2, the sprite 3 and
    // the number 4. The default font is thus the second label.
    EXPECT_EQ(drawer->fontDefaultPrefabID, 1);
    EXPECT_EQ(drawer->spriteDefaultPrefabID, 3);
    EXPECT_EQ(drawer->numDefaultPrefabID, 4);
    ScopedLogCapture log;
    for (int id = 0; id < 3; ++id) {
        drawer->DrawText(platform::joinText("t", std::to_string(id)), 0, 0, "hello", id);
        ASSERT_NE(drawer->find(platform::joinText("t", std::to_string(id))), nullptr) << id;
    }
    EXPECT_NE(drawer->DrawSprite("s", 0, 0, "Item3"), nullptr);
    drawer->DrawNumber("n", 0, 0, 7, "Num", 20, 2, 0);
    // Silence in the log shows that each of the five templates was found and accepted by its draw
    // call.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DrawerTest, AWidgetIsPlacedUnderTheTopLeftAnchorWithYGrowingDownward) {
    drawer->DrawSprite("s", 30, 40, "Item3");
    EXPECT_EQ(widget("s").parent(), windows->anchorObject(Anchor::TopLeft));
    // Drawer coordinates count y downwards but the scene counts it upwards, so 40 becomes -40.
    // Drawing the id again moves the existing widget.
    EXPECT_EQ(widget("s").localPosition(), (platform::Vec3{30, -40, 0}));
    drawer->DrawSprite("s", 50, 60, "Item3");
    EXPECT_EQ(widget("s").localPosition(), (platform::Vec3{50, -60, 0}));
}

TEST_F(DrawerTest, AWidgetDrawnEveryFrameStaysAndOneSkippedFrameRemovesIt) {
    for (int frame = 0; frame < 5; ++frame) {
        drawer->DrawSprite("s", 0, 0, "Item3");
        host.runFrame();
        ASSERT_NE(drawer->find("s"), nullptr) << frame;
    }
    // The handle is copied while the widget exists, because find has nothing to give afterwards.
    // It shows that the scene object is destroyed and not merely forgotten.
    const ObjectHandle instance = drawer->find("s")->transform;
    host.runFrame();
    EXPECT_EQ(drawer->find("s"), nullptr);
    EXPECT_FALSE(scene.isAlive(instance));
}

TEST_F(DrawerTest, AWidgetWithAnEffectFadesOutBeforeItGoes) {
    drawer->DrawText("t", 0, 0, "bye");
    host.runFrame();  // drawn in this frame
    host.runFrame();  // not drawn: the fade starts
    ASSERT_NE(drawer->find("t"), nullptr);
    EXPECT_EQ(drawer->find("t")->playingState, UIWindowStateEnum::PlayingHideEffect);
    // The limit of 30 makes a fade that never ends fail the test instead of hanging it.
    EXPECT_TRUE(host.runUntil([&] { return drawer->find("t") == nullptr; }, 30));
}

TEST_F(DrawerTest, DrawingAFadingWidgetAgainShowsItAgain) {
    drawer->DrawText("t", 0, 0, "again");
    // The first frame counts as drawn; the second has no draw before it and starts the fade.
    host.runFrames(2);
    ASSERT_EQ(drawer->find("t")->playingState, UIWindowStateEnum::PlayingHideEffect);
    // The draw is repeated before each frame, or the widget would start fading again; the frames
    // give the show effect time to bring alpha back to 1.
    for (int frame = 0; frame < 20; ++frame) {
        drawer->DrawText("t", 0, 0, "again");
        host.runFrame();
    }
    ASSERT_NE(drawer->find("t"), nullptr);
    EXPECT_EQ(drawer->find("t")->playingState, UIWindowStateEnum::Show);
    EXPECT_FLOAT_EQ(widget("t").getComponent<platform::Label>()->alpha(), 1.0f);
}

// The sprite template has no fade to wait for, so only the limit slows removal: 250 falls to 150,
// 50 and then 0, the last update having just 50 left to remove.
TEST_F(DrawerTest, MoreThanAHundredUndrawnWidgetsGoAHundredPerUpdate) {
    for (int i = 0; i < 250; ++i) {
        drawer->DrawSprite(platform::joinText("s", std::to_string(i)), i, 0, "Item1");
    }
    host.runFrame();  // all drawn in this frame
    EXPECT_EQ(drawer->widgetCount(), 250u);
    host.runFrame();
    EXPECT_EQ(drawer->widgetCount(), 150u);
    host.runFrame();
    EXPECT_EQ(drawer->widgetCount(), 50u);
    host.runFrame();
    EXPECT_EQ(drawer->widgetCount(), 0u);
}

TEST_F(DrawerTest, TextFollowsEveryDrawButASpriteKeepsTheNameItWasMadeWith) {
    drawer->DrawText("t", 0, 0, "one");
    drawer->DrawText("t", 0, 0, "two");
    EXPECT_EQ(widget("t").getComponent<platform::Label>()->text(), "two");

    drawer->CurDepth = 7;
    platform::Sprite* sprite = drawer->DrawSprite("s", 0, 0, "Item1");
    drawer->CurDepth = 9;
    // The second draw returns the same sprite and applies the new depth of 9, but its name
    // argument has no effect.
    EXPECT_EQ(drawer->DrawSprite("s", 0, 0, "Item2"), sprite);
    EXPECT_EQ(sprite->spriteName(), "Item1");
    EXPECT_EQ(sprite->depth(), 9);
}

TEST_F(DrawerTest, TextByKeyComesFromTheTextTable) {
    textAssets.setText("baseText", "Greeting\tHello\n");
    // The table is not handed to the drawer, so it has to exist and be loaded before the draw.
    auto table = TextTable::Create(textAssets).value();
    table->AddTextMap("baseText");
    // With no text argument the id doubles as the key to look up.
    drawer->DrawText("Greeting", 0, 0);
    EXPECT_EQ(widget("Greeting").getComponent<platform::Label>()->text(), "Hello");
}

TEST_F(DrawerTest, NumbersDrawTheirDigitsAndHideThoseLeftOfTheFirstOne) {
    // Four digit places of width 20 hold 0123, and the leading zero is hidden. Hidden places still
    // take up room, so the last digit stays at 3 * 20 = 60.
    drawer->DrawNumber("n", 0, 0, 123, "Num", 20, 4, 0);
    EXPECT_EQ(activeDigits("n"), (std::vector<std::string>{"Num1", "Num2", "Num3"}));
    const auto& digits = drawer->find("n")->m_numSpriteList;
    ASSERT_EQ(digits.size(), 4u);
    EXPECT_FLOAT_EQ(object(digits[3]).localPosition().x, 60.0f);

    drawer->DrawNumber("n", 0, 0, 5, "Num", 20, 4, 0);
    EXPECT_EQ(activeDigits("n"), (std::vector<std::string>{"Num5"}));
    // Zero still shows its last digit, or the number would vanish altogether.
    drawer->DrawNumber("n", 0, 0, 0, "Num", 20, 4, 0);
    EXPECT_EQ(activeDigits("n"), (std::vector<std::string>{"Num0"}));
    // Only zeros left of the first significant digit are hidden; those inside 1005 stay.
    drawer->DrawNumber("n", 0, 0, 1005, "Num", 20, 4, 0);
    EXPECT_EQ(activeDigits("n"), (std::vector<std::string>{"Num1", "Num0", "Num0", "Num5"}));
}

TEST_F(DrawerTest, FractionDigitsFollowAPointSprite) {
    // One whole digit and two fraction digits. 3.25 is exact in binary floating point, so no
    // rounding can disturb the digits.
    drawer->DrawNumber("f", 0, 0, 3.25f, "Num", 20, 1, 2);
    EXPECT_EQ(activeDigits("f"), (std::vector<std::string>{"Num3", "NumPoint", "Num2", "Num5"}));
}

TEST_F(DrawerTest, AnUnregisteredTemplateOrIdIsLoggedAndDrawsNothing) {
    ScopedLogCapture log;
    // The fixture registers ids 0 to 4, so 8 has no template.
    drawer->DrawText("x", 0, 0, "text", 8);
    EXPECT_TRUE(log.contains("Use Undefine PrefabID : 8"));
    EXPECT_EQ(drawer->find("x"), nullptr);
    drawer->DestoryObj("never-drawn");
    EXPECT_TRUE(log.contains("Remove an not exist obj id = never-drawn"));
}

TEST_F(DrawerTest, ASecondDrawerIsRefused) {
    ScopedLogCapture log;
    EXPECT_FALSE(UIDrawer::create(*windows));
    // The refused call must leave the fixture's own drawer in place as the singleton.
    EXPECT_EQ(UIDrawer::Singleton(), drawer.get());
}

}  // namespace
}  // namespace tovos::test
