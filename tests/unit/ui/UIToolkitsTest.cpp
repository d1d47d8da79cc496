// Toolkit helpers: click registration, screen rectangles of controls, the music source; and the
// resource manager's UI asset and icon lookups they stand on.

#include "UiFixture.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/NullAudio.h"
#include "platform/core/Log.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Sprite.h"
#include "ui/UIToolkits.h"
#include "ui/UI_Extensions.h"

namespace tovos::test {
namespace {

using platform::ObjectHandle;
using platform::Rect;

// Checks the helpers that measure controls in screen pixels, attach click handlers and play music,
// then the cached asset and icon lookups. Controls are placed under the centre anchor, so expected
// positions can be worked out by hand: a local point (x, y) lies at (240 + x, 400 - y) on the
// screen. The music source and the icon atlas are handed over by address and outlive no test body,
// so the tests that set them also reset them.
class ToolkitTest : public UiFixture {
  protected:
    // An object at (x, y) of the centre anchor; the camera sees 480 x 800 pixels, its centre at
    // the anchor's origin.
    ObjectHandle placed(float x, float y) {
        const ObjectHandle o = scene.create("Control", windows->anchorObject(Anchor::Center));
        object(o).setLocalPosition({x, y, 0});
        return o;
    }
};

TEST_F(ToolkitTest, ScreenPositionsHaveTheirOriginAtTheTopLeft) {
    const ObjectHandle o = placed(40, 100);
    // 240 + 40 = 280 and 400 - 100 = 300: scene y grows upwards, screen y downwards.
    EXPECT_EQ(UIToolkits::GetUIObjectScreenPos(scene, o), (platform::Vec2{280, 300}));
    // Created with no parent, this object is under no anchor and no camera sees it, so the answer
    // falls back to the origin.
    const ObjectHandle loose = scene.create("NoCamera");
    EXPECT_EQ(UIToolkits::GetUIObjectScreenPos(scene, loose), (platform::Vec2{0, 0}));
}

TEST_F(ToolkitTest, AColliderGivesTheRectangleScaledByTheObject) {
    const ObjectHandle o = placed(0, 0);
    // The scale applies to the collider's centre offset as well as its size: the offset of 5
    // becomes 10 and the width of 50 becomes 100.
    object(o).setLocalScale({2, 1, 1});
    auto& box = object(o).addComponent<platform::BoxCollider>();
    box.setSize({50, 20});
    box.setCenter({5, 10});
    // x = 240 + 2*5 - 100/2, y = 400 - 1*10 - 20/2
    EXPECT_EQ(UIToolkits::GetUIObjectScreenRect(scene, o), (Rect{200, 380, 100, 20}));
}

// The pivot's share of the width is taken from x and its share of the height is added to y. For
// Center that gives 240 - 30 = 210 and 400 + 20 = 420; for BottomRight 240 - 60 = 180 and 400 + 40
// = 440.
TEST_F(ToolkitTest, WithoutAColliderTheWidgetAndItsPivotGiveTheRectangle) {
    struct Case {
        platform::Pivot pivot;
        Rect expected;
    };
    // At the screen centre (240, 400), local y 0, a 60 x 40 widget.
    const Case cases[] = {
        {platform::Pivot::TopLeft, {240, 400, 60, 40}},
        {platform::Pivot::Center, {210, 420, 60, 40}},
        {platform::Pivot::BottomRight, {180, 440, 60, 40}},
    };
    for (const Case& c : cases) {
        const ObjectHandle o = placed(0, 0);
        auto& sprite = object(o).addComponent<platform::Sprite>();
        sprite.setSize({60, 40});
        sprite.setPivot(c.pivot);
        EXPECT_EQ(UIToolkits::GetUIObjectScreenRect(scene, o), c.expected);
    }
    // A null handle answers an empty rectangle.
    EXPECT_EQ(UIToolkits::GetUIObjectScreenRect(scene, ObjectHandle{}), Rect{});
}

TEST_F(ToolkitTest, TheRectangleIsTheWidgetAsDrawnUnderItsObjectsScale) {
    // A 60 x 40 centred widget drawn twice as wide and half as high.
    const ObjectHandle o = placed(0, 0);
    object(o).setLocalScale({2, 0.5f, 1});
    object(o).addComponent<platform::Sprite>().setSize({60, 40});
    // The size is scaled before the pivot share is taken: 60 * 2 = 120 wide gives x = 240 - 60 =
    // 180, and 40 * 0.5 = 20 high gives y = 400 + 10 = 410.
    EXPECT_EQ(UIToolkits::GetUIObjectScreenRect(scene, o), (Rect{180, 410, 120, 20}));
}

TEST_F(ToolkitTest, AColourOrImageButtonIsMeasuredByThePictureItNames) {
    const ObjectHandle o = placed(0, 0);
    object(o).addComponent<platform::Button>().setTargetPath("Face");
    const ObjectHandle face = scene.create("Face", o);
    object(face).setLocalPosition({10, 20, 0});
    object(face).setLocalScale({1.5f, 1, 1});
    auto& picture = object(face).addComponent<platform::Sprite>();
    picture.setSize({80, 30});
    picture.setPivot(platform::Pivot::TopLeft);
    // Its offset is added, its scale applied; a button naming nothing has no size.
    EXPECT_EQ(UIToolkits::GetUIObjectScreenRect(scene, o), (Rect{250, 420, 120, 30}));
    const ObjectHandle bare = placed(0, 0);
    object(bare).addComponent<platform::Button>().setTargetPath("Missing");
    EXPECT_EQ(UIToolkits::GetUIObjectScreenRect(scene, bare), (Rect{240, 400, 0, 0}));

    const ObjectHandle slider = placed(0, 0);
    object(slider).addComponent<platform::Slider>();
    ScopedLogCapture log;
    // A slider gets its position with zero size, like the button above, but is also reported in
    // the log.
    EXPECT_EQ(UIToolkits::GetUIObjectScreenRect(scene, slider), (Rect{240, 400, 0, 0}));
    EXPECT_TRUE(log.contains("don't support UISlider"));
}

TEST_F(ToolkitTest, ClickRegistrationReplacesEarlierHandlersAndReportsWhatIsMissing) {
    const ObjectHandle parent = placed(0, 0);
    // The button sits two levels below the parent, so the lookup by name has to search deeper than
    // direct children.
    const ObjectHandle ok = scene.create("OK", scene.create("Row", parent));
    auto& button = object(ok).addComponent<platform::Button>();
    int first = 0;
    int second = 0;
    EXPECT_TRUE(UIToolkits::AddChildComponentMouseClick(scene, parent, "OK", [&] { ++first; }));
    // Registers on the same button by its handle. One click then runs only the second handler,
    // which shows that handlers are replaced and not added up.
    EXPECT_TRUE(UIToolkits::AddChildComponentMouseClick(scene, ok, [&] { ++second; }));
    button.click();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Row is found but carries no button, so registration answers false.
    EXPECT_FALSE(UIToolkits::AddChildComponentMouseClick(scene, parent, "Row", [] {}));
    ScopedLogCapture log;
    EXPECT_FALSE(UIToolkits::AddChildComponentMouseClick(scene, ObjectHandle{}, [] {}));
    EXPECT_TRUE(log.contains(" gameObject is null ."));
}

TEST_F(ToolkitTest, MusicStartsOnceForTheSameClipAndIgnoresAMissingOne) {
    platform::NullAudio audio;
    platform::MusicSource source(audio);
    source.setLoop(true);
    // The toolkit keeps this pointer beyond the call, while the source is a local of this test.
    UIToolkits::setMusicSource(&source);
    UIToolkits::PlayMusic("MapMusic");
    UIToolkits::PlayMusic("MapMusic");
    UIToolkits::PlayMusic("");
    EXPECT_TRUE(UIToolkits::IsPlayingMusic());
    // Three requests led to one playback: the repeated clip is not restarted and the empty name
    // neither starts nor stops anything.
    EXPECT_EQ(audio.played().size(), 1u);
    UIToolkits::PlayMusic("StageMusic");
    EXPECT_EQ(audio.music(), "StageMusic");
    UIToolkits::StopMusic();
    EXPECT_FALSE(UIToolkits::IsPlayingMusic());
    // Has to happen before the source goes out of scope, or later calls would reach a destroyed
    // object. It also sets up the check that playing without a source does nothing.
    UIToolkits::setMusicSource(nullptr);
    UIToolkits::PlayMusic("MapMusic");  // no source: nothing, no crash
    EXPECT_FALSE(UIToolkits::IsPlayingMusic());
}

// Starts from position (1, 2, 0) and unit scale, so a helper that wrote more than its own
// coordinate would show up in the full vectors.
TEST_F(ToolkitTest, SingleCoordinatesChangeAndTheOthersStay) {
    platform::SceneObject& o = object(placed(1, 2));
    UI_Extensions::LocalPositionY(o, 9);
    UI_Extensions::LocalScaleX(o, 3);
    EXPECT_EQ(o.localPosition(), (platform::Vec3{1, 9, 0}));
    EXPECT_EQ(o.localScale(), (platform::Vec3{3, 1, 1}));
}

TEST_F(ToolkitTest, UiAssetsAreReadOnceAndMissingOnesAnswerNone) {
    addUiAsset("Once", R"({"name": "Once"})");
    const platform::UiAsset* first = resources->GetUIPrefabByName("Once");
    ASSERT_NE(first, nullptr);
    // The same pointer comes back, so the asset was kept from the first read and not parsed again.
    EXPECT_EQ(resources->GetUIPrefabByName("Once"), first);
    ScopedLogCapture log;
    EXPECT_EQ(resources->GetUIPrefabByName("Absent"), nullptr);
    // An absent asset is an ordinary answer and stays silent, unlike the name with path parts
    // below, which is refused and logged.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(resources->GetUIPrefabByName("../ui/Once"), nullptr);
    EXPECT_FALSE(log.lines().empty());  // a refused name is an error
}

TEST_F(ToolkitTest, IconsAreSpritesOfTheAtlas) {
    // Without an atlas a lookup answers null, just as it does for a name the atlas lacks.
    EXPECT_EQ(resources->GetIconByName("Item1"), nullptr);  // no atlas yet
    platform::AtlasIndex atlas;
    atlas.add("Item1", platform::AtlasSprite{0, 0, 0, 84, 84});
    resources->setIconAtlas(&atlas);
    ASSERT_NE(resources->GetIconByName("Item1"), nullptr);
    EXPECT_EQ(resources->GetIconByName("Item1")->width, 84);
    EXPECT_EQ(resources->GetIconByName("Nope"), nullptr);
    // The resource manager belongs to the fixture and outlives the local atlas, so the pointer is
    // cleared before the atlas goes.
    resources->setIconAtlas(nullptr);
}

}  // namespace
}  // namespace tovos::test
