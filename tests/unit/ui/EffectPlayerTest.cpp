// The effect players: start delay, the hide notice, the clip player's cut-off on real time and
// the tween player's fades, scales and slides.

#include <string>

#include "UiFixture.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/Clip.h"
#include "platform/core/Log.h"
#include "platform/tween/TransformTweens.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Sprite.h"
#include "ui/ShowAnimUIEffect.h"
#include "ui/ShowSimpleUIEffect.h"

namespace tovos::test {
namespace {

using platform::ObjectHandle;

// Drives the UI effect players through the window fixture and reads back what each step did to
// state, notices, alpha, position and scale. The constructor registers the clips first, because
// the assets under test name them. A test then turns a JSON asset into a live object with
// `instantiate`, passes the handle to `effectOn`, which finds the component and runs its
// CreateEffect, and only then calls ShowEffect or HideEffect and steps frames. The last test
// stands outside the fixture and loads the shipped clips from the default asset directory.
class EffectTest : public UiFixture {
  protected:
    EffectTest() {
        // A 0.3 s pop-in, a 3 s fade-out and a looping idle wobble.
        addClip("PopIn", R"({"tracks": [{"scale.x": [[0, 0.5], [0.3, 1]]}]})");
        // Its 3 s outlast the 1 s time-out used below, so a hide that ends near 1 s can only have
        // been cut off.
        addClip("SlowOut", R"({"tracks": [{"alpha": [[0, 1], [3, 0]]}]})");
        // A looping clip has no end of its own. It serves as the idle clip and also as a show clip
        // that nothing but the time-out can finish.
        addClip("Wobble", R"({"wrap": "loop", "tracks": [{"rotation": [[0, 0], [0.5, 5]]}]})");
    }

    // Stores the JSON under the name, then has the window manager instantiate that name. The
    // liveness check is an EXPECT, so a failed load is reported here but the handle is still
    // returned to the caller.
    ObjectHandle instantiate(const std::string& name, const std::string& json) {
        addUiAsset(name, json);
        const ObjectHandle root = windows->InstancePreb(name);
        EXPECT_TRUE(scene.isAlive(root));
        return root;
    }
    // The object must carry a T, since the pointer is dereferenced right after the check.
    // CreateEffect runs once here, so tests must not call it again and may read starting values
    // such as alpha 0.2 straight away.
    template <class T>
    T& effectOn(ObjectHandle handle) {
        T* effect = object(handle).getComponent<T>();
        EXPECT_NE(effect, nullptr);
        effect->CreateEffect();
        return *effect;
    }
};

TEST_F(EffectTest, AZeroDelayShowsAtOnceAndAPositiveOneWaitsStrictlyLongerThanTheDelay) {
    const ObjectHandle at = instantiate("At", R"({"name": "At",
        "components": [{"type": "ShowSimpleUIEffect"}]})");
    auto& atOnce = effectOn<ShowSimpleUIEffect>(at);
    atOnce.ShowEffect();
    EXPECT_EQ(atOnce.state(), EffectState::Showing);
    EXPECT_TRUE(atOnce.IsPlaying());

    // Frames of 0.02 s: the delay of 0.1 s has been waited out strictly after five of them.
    const ObjectHandle later = instantiate("Later", R"({"name": "Later",
        "components": [{"type": "ShowSimpleUIEffect", "Delay": 0.1}]})");
    auto& delayed = effectOn<ShowSimpleUIEffect>(later);
    // Taken before ShowEffect, so the elapsed time is counted from the call itself.
    const double start = now();
    delayed.ShowEffect();
    EXPECT_EQ(delayed.state(), EffectState::Delay);
    EXPECT_FALSE(object(later).activeSelf());
    // The 1e-9 absorbs rounding in the summed frame times. At 0.1 s exactly the loop still runs
    // and expects a hidden object; the next frame, at 0.12 s, ends the loop and the step after it
    // must show the object.
    while (now() - start <= 0.1 + 1e-9) {
        delayed.UpdateEffect();
        EXPECT_FALSE(object(later).activeSelf()) << "at " << now() - start;
        host.runFrame();
    }
    delayed.UpdateEffect();
    EXPECT_TRUE(object(later).activeSelf());
    EXPECT_EQ(delayed.state(), EffectState::Showing);
}

// ShowEffect is never called here: the player starts in Delay after CreateEffect and one frame
// moves it on, even with PlayWhileShowWindow off. The check leaves open which state follows.
TEST_F(EffectTest, AFreshEffectPlayerShowsItselfOnItsFirstStep) {
    const ObjectHandle root = instantiate("Fresh", R"({"name": "Fresh",
        "components": [{"type": "ShowSimpleUIEffect", "PlayWhileShowWindow": false}]})");
    auto& effect = effectOn<ShowSimpleUIEffect>(root);
    EXPECT_EQ(effect.state(), EffectState::Delay);
    host.runFrame();
    EXPECT_NE(effect.state(), EffectState::Delay);
}

// The notices are counted rather than flagged, so a second firing would be seen as well as a
// missing one.
TEST_F(EffectTest, TheHideNoticeFiresOnTheFirstStepAfterTheHideEndsNeverInsideTheCall) {
    const ObjectHandle root = instantiate("Hide", R"({"name": "Hide",
        "components": [{"type": "ShowSimpleUIEffect", "duration": 0.1}]})");
    auto& effect = effectOn<ShowSimpleUIEffect>(root);
    effect.ShowEffect();
    // Lets the 0.1 s show finish, so the hide starts from the fully shown state and has its whole
    // length to play.
    host.runFor(0.2);
    int notices = 0;
    effect.HideEffect([&] { ++notices; });
    EXPECT_EQ(notices, 0);
    host.runFrame();
    EXPECT_EQ(notices, 0);  // still fading
    // One frame has already gone by; 0.2 s more covers the rest of the 0.1 s hide and the step
    // that delivers the notice. The second run of 0.2 s proves it is not delivered again.
    host.runFor(0.2);
    EXPECT_EQ(notices, 1);
    host.runFor(0.2);
    EXPECT_EQ(notices, 1);
}

// Even with no length to wait for, the callback is left to the next step, so a caller can rely on
// it not running inside HideEffect. UpdateEffect is called by hand to put exactly one step between
// the two checks.
TEST_F(EffectTest, AHideNoticeOnAnEffectWithNothingToPlayFiresOneStepLater) {
    const ObjectHandle root = instantiate("Bare", R"({"name": "Bare",
        "components": [{"type": "UIEffectPlayer"}]})");
    auto& effect = effectOn<UIEffectPlayer>(root);
    int notices = 0;
    effect.HideEffect([&] { ++notices; });
    EXPECT_EQ(notices, 0);
    effect.UpdateEffect();
    EXPECT_EQ(notices, 1);
}

TEST_F(EffectTest, ClipsPlayUnderTheirNamesAndIdleNeverCountsAsPlaying) {
    const ObjectHandle root = instantiate("Anim", R"({"name": "Anim", "components": [
        {"type": "ShowAnimUIEffect", "ShowAnim": "PopIn", "HideAnim": "SlowOut",
         "IdleAnim": "Wobble"}]})");
    auto& effect = effectOn<ShowAnimUIEffect>(root);
    // The asset lists only the effect, so finding an AnimationPlayer here shows that setting the
    // effect up supplies one.
    auto* player = object(root).getComponent<platform::AnimationPlayer>();
    ASSERT_NE(player, nullptr);

    effect.ShowEffect();
    // Clips are known to the player by the slot they fill, not by their asset name: PopIn plays as
    // "ShowAnim".
    EXPECT_TRUE(player->isPlaying("ShowAnim"));
    EXPECT_TRUE(effect.IsPlaying());
    // Longer than the 0.3 s pop-in, so the show has ended and the idle clip has taken over.
    host.runFor(0.4);
    EXPECT_EQ(effect.state(), EffectState::Idle);
    // The key has to match the player's own spelling, which differs from the IdleAnim field in the
    // asset.
    EXPECT_TRUE(player->isPlaying("IdelAnim"));
    EXPECT_FALSE(effect.IsPlaying());
}

// Brackets the 1 s time-out: at 0.9 s the hide must still be playing, at 1.1 s the notice must
// have come, although the clip alone would need 3 s and the game speed is zero throughout.
TEST_F(EffectTest, AHideClipLongerThanTheTimeOutIsCutOffOnRealTimeEvenWithTheGameClockStopped) {
    const ObjectHandle root = instantiate("Slow", R"({"name": "Slow", "components": [
        {"type": "ShowAnimUIEffect", "HideAnim": "SlowOut", "StateTimeOut": 1}]})");
    auto& effect = effectOn<ShowAnimUIEffect>(root);
    app.gameSpeed = 0.0f;  // the windows that resume play hide while the game is paused
    bool hidden = false;
    effect.HideEffect([&] { hidden = true; });
    host.runFor(0.9);
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(effect.IsPlaying());
    host.runFor(0.2);
    EXPECT_TRUE(hidden);
    // The cut-off has to stop the clip too, not just report the end; without a name, isPlaying
    // asks about the player as a whole.
    EXPECT_FALSE(object(root).getComponent<platform::AnimationPlayer>()->isPlaying());
}

// The time-out of 0.5 s lies between the checks at 0.3 s and 0.6 s. A show that is cut off goes on
// to Idle, just as one that ends by itself does.
TEST_F(EffectTest, ALoopingShowClipIsCutOffTheSameWay) {
    const ObjectHandle root = instantiate("Loop", R"({"name": "Loop", "components": [
        {"type": "ShowAnimUIEffect", "ShowAnim": "Wobble", "StateTimeOut": 0.5}]})");
    auto& effect = effectOn<ShowAnimUIEffect>(root);
    effect.ShowEffect();
    host.runFor(0.3);
    EXPECT_EQ(effect.state(), EffectState::Showing);
    host.runFor(0.3);
    EXPECT_EQ(effect.state(), EffectState::Idle);
}

TEST_F(EffectTest, OnAPanelTheWholeGroupFadesElseEveryWidgetFadesOnItsOwn) {
    const ObjectHandle panel = instantiate("Grouped", R"({"name": "Grouped", "components": [
        {"type": "Panel"}, {"type": "ShowSimpleUIEffect", "bTweenScale": false,
         "bTweenPos": false}],
        "children": [{"name": "A", "components": [{"type": "Sprite", "sprite": "a"}]}]})");
    auto& grouped = effectOn<ShowSimpleUIEffect>(panel);
    // With scale and position tweens off, the count covers the alpha tweens alone: one for the
    // panel.
    EXPECT_EQ(grouped.tweenCount(), 1u);
    // ShowEffect has not been called, so 0.2 is the starting alpha that CreateEffect already
    // applied. The child keeps its own alpha of 1 because the fade sits on the group.
    EXPECT_FLOAT_EQ(object(panel).getComponent<platform::Panel>()->alpha(), 0.2f);
    EXPECT_FLOAT_EQ(object(find(panel, "A")).getComponent<platform::Sprite>()->alpha(), 1.0f);

    const ObjectHandle loose = instantiate("Loose", R"({"name": "Loose", "components": [
        {"type": "Sprite", "sprite": "bg"}, {"type": "ShowSimpleUIEffect", "bTweenScale": false,
         "bTweenPos": false}],
        "children": [{"name": "A", "active": false,
                      "components": [{"type": "Sprite", "sprite": "a"}]},
                     {"name": "B", "children": [{"name": "C",
                      "components": [{"type": "Label"}]}]}]})");
    auto& each = effectOn<ShowSimpleUIEffect>(loose);
    // B has no widget and adds no tween, yet the search goes through it to reach the label on C.
    EXPECT_EQ(each.tweenCount(), 3u);  // own sprite, the inactive one and the label below
    for (const char* name : {"A", "C"}) {
        // Reading through the Widget base lets one line serve both the sprite on A and the label
        // on C.
        EXPECT_FLOAT_EQ(object(find(loose, name)).getComponent<platform::Widget>()->alpha(), 0.2f);
    }
    each.ShowEffect();
    host.runFor(0.3);
    EXPECT_FLOAT_EQ(object(find(loose, "C")).getComponent<platform::Widget>()->alpha(), 1.0f);
}

TEST_F(EffectTest, TheDefaultsGrowFromATenthAndSlideByTheOffsetIntoTheRestingPlace) {
    const ObjectHandle root = instantiate("Slide", R"({"name": "Slide", "position": [10, 20, 0],
        "scale": [2, 2, 1], "components": [{"type": "ShowSimpleUIEffect", "bTweenAlpha": false,
        "from": [0, -100], "to": [0, 0]}]})");
    auto& effect = effectOn<ShowSimpleUIEffect>(root);
    // A tenth of the resting scale: 2 becomes 0.2 in x and y, while z stays at 1.
    EXPECT_EQ(object(root).localScale(), (platform::Vec3{0.2f, 0.2f, 1}));
    effect.ShowEffect();
    // The from offset is relative to the resting place: y is 20 - 100 = -80, and x keeps its 10.
    EXPECT_EQ(object(root).localPosition(), (platform::Vec3{10, -80, 0}));
    host.runFor(0.1);
    // Halfway through the default duration half of the 100 units remain, so y is near 20 - 50 =
    // -30. The tolerance of 1 allows for frame timing.
    EXPECT_NEAR(object(root).localPosition().y, 20.0f - 50.0f, 1.0f);
    host.runFor(0.15);
    // Compared exactly, because a finished tween must land on the resting values and not merely
    // close to them.
    EXPECT_EQ(object(root).localPosition(), (platform::Vec3{10, 20, 0}));
    EXPECT_EQ(object(root).localScale(), (platform::Vec3{2, 2, 1}));
    EXPECT_EQ(effect.state(), EffectState::Idle);
}

// The show lifts y from -100 towards 0 over 1 s, so a reversed tween must make it fall again from
// the halfway height. HideEffect itself may shift it by less than 0.5, and the one frame after it
// by less than 5; a restart from either end would break these bounds.
TEST_F(EffectTest, HidingMidShowReversesFromWhereTheTweensAreWithoutAJump) {
    const ObjectHandle root = instantiate("Rev", R"({"name": "Rev", "components": [
        {"type": "ShowSimpleUIEffect", "bTweenAlpha": false, "bTweenScale": false,
         "from": [0, -100], "to": [0, 0], "duration": 1}]})");
    auto& effect = effectOn<ShowSimpleUIEffect>(root);
    effect.ShowEffect();
    host.runFor(0.5);
    const float midway = object(root).localPosition().y;
    effect.HideEffect();
    EXPECT_NEAR(object(root).localPosition().y, midway, 0.5f);
    host.runFrame();
    EXPECT_LT(object(root).localPosition().y, midway);
    EXPECT_GT(object(root).localPosition().y, midway - 5.0f);
}

// Without the flag a hide would run back to the from offset of 100; with it the object leaves
// towards -100. The next show must begin at 100 again, not where the hide ended, and does so
// within the ShowEffect call, before a frame has run.
TEST_F(EffectTest, ReverseYWhenHideLeavesTowardTheMirroredHeightAndShowsFromTheStartAgain) {
    const ObjectHandle root = instantiate("Mirror", R"({"name": "Mirror", "components": [
        {"type": "ShowSimpleUIEffect", "bTweenAlpha": false, "bTweenScale": false,
         "bReverseYWhenHide": true, "from": [0, 100], "to": [0, 0], "duration": 0.1}]})");
    auto& effect = effectOn<ShowSimpleUIEffect>(root);
    effect.ShowEffect();
    EXPECT_FLOAT_EQ(object(root).localPosition().y, 100.0f);  // the slide starts at 100
    host.runFor(0.2);
    EXPECT_FLOAT_EQ(object(root).localPosition().y, 0.0f);
    effect.HideEffect();
    host.runFor(0.2);
    EXPECT_FLOAT_EQ(object(root).localPosition().y, -100.0f);
    effect.ShowEffect();
    EXPECT_FLOAT_EQ(object(root).localPosition().y, 100.0f);
}

TEST_F(EffectTest, AnEffectWhoseObjectIsInactiveDoesNotHoldItsOwnerUp) {
    const ObjectHandle root = instantiate("Off", R"({"name": "Off", "components": [
        {"type": "ShowSimpleUIEffect", "duration": 1}]})");
    auto& effect = effectOn<ShowSimpleUIEffect>(root);
    effect.ShowEffect();
    EXPECT_TRUE(effect.IsPlaying());
    // The 1 s show has barely begun, so only the inactive object can make IsPlaying answer false.
    // An owner waiting for the effect to finish is thereby released.
    object(root).setActive(false);
    EXPECT_FALSE(effect.IsPlaying());
}

// Covers an unknown field, a clip that does not exist and a value of the wrong type. Each must
// make the load answer null and log both the offending word and the asset name.
TEST_F(EffectTest, ABadEffectFieldOrAMissingClipFailsTheAssetLoadNamingIt) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"name": "X", "components": [{"type": "ShowSimpleUIEffect", "duratoin": 1}]})",
         "duratoin"},
        {R"({"name": "X", "components": [{"type": "ShowAnimUIEffect", "ShowAnim": "Nope"}]})",
         "Nope"},
        {R"({"name": "X", "components": [{"type": "UIEffectPlayer", "Delay": "soon"}]})", "Delay"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // A fresh name for each case, since the resource manager keeps assets it has read and
        // answers repeated requests from them.
        const std::string name = "Bad" + std::to_string(i++);
        addUiAsset(name, c.json);
        ScopedLogCapture log;
        EXPECT_EQ(resources->GetUIPrefabByName(name), nullptr) << c.json;
        EXPECT_TRUE(log.contains(c.expected)) << c.json;
        EXPECT_TRUE(log.contains(name)) << "names the file: " << c.json;
    }
}

TEST(ShippedWindowClips, LoadAndPlayTheirWholeLengthOnce) {
    platform::JsonAssetStore store({.roots = {TOVOS_DEFAULT_ASSET_DIR}});
    platform::ClipLibrary clips = platform::makeClipLibrary(store);
    for (const char* name :
         {"WindowPopIn", "WindowPopOut", "PanelSlideIn", "PanelSlideOut", "WindowIdle"}) {
        auto clip = clips.require(name);
        // Stops the test on failure, because the checks below take the value out of the result.
        ASSERT_TRUE(clip) << clip.error().message;
        // Show and hide clips end well within the default cut-off; only the idle one loops.
        const bool idle = std::string_view(name) == "WindowIdle";
        // Compares both ways: a show or hide clip that loops fails, and so does an idle clip that
        // does not.
        EXPECT_EQ(clip.value()->wrap() == platform::ClipWrap::Loop, idle) << name;
        if (!idle) {
            EXPECT_LT(clip.value()->length(), 1.0f) << name;
        }
    }
}

}  // namespace
}  // namespace tovos::test
