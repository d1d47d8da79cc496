/*
 * Checks the components that change scene objects over time: tweens, the animation player and
 * particle systems. The tests set a component up, start it, then drive it with scene.step and read
 * the result from the object's transform, its widgets or the draw list. A running component also
 * requests frames from the scene, and the tests take those requests to see when it comes to rest.
 * Later tests build the same components from JSON through a registry that shares its clip and
 * effect libraries with the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/anim/ClipReader.h"
#include "platform/components/PlatformComponents.h"
#include "platform/particles/ParticleLibrary.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/scene/UiAsset.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/UICamera.h"

namespace tovos::platform {
namespace {

// gtest builds a new fixture for each test, so no scene state carries over. The scene must stay
// declared before box, whose initializer creates an object in it.
struct SceneFixture : ::testing::Test {
    Scene scene;
    ObjectHandle box = scene.create("Box");
    // Looks the object up from its handle on each call, so no reference to it is stored.
    SceneObject& object() { return *scene.get(box); }
};

using TweenComponents = SceneFixture;

TEST_F(TweenComponents, PositionTweenMovesTheObjectAndReversesWithoutAJump) {
    auto& tween = object().addComponent<TweenPosition>();
    tween.setFrom({0, 0, 0});
    tween.setTo({100, 50, 0});
    tween.setDuration(1.0f);
    int finished = 0;
    Vec3 seenAtFinish;
    tween.tween().setOnFinished([&] {
        ++finished;
        seenAtFinish = object().localPosition();
    });

    // A position away from both ends, so that the check after playForward proves the tween wrote
    // its start value.
    object().setLocalPosition({7, 7, 7});
    tween.playForward();
    EXPECT_EQ(object().localPosition(), (Vec3{0, 0, 0}));  // the first step shows at once
    scene.step(0.5f);
    EXPECT_EQ(object().localPosition(), (Vec3{50, 25, 0}));

    // Reversing keeps the progress made. From halfway, 0.25 s back leaves a quarter of the way,
    // which is {25, 12.5, 0}.
    tween.playReverse();
    EXPECT_EQ(object().localPosition(), (Vec3{50, 25, 0}));
    scene.step(0.25f);
    EXPECT_EQ(object().localPosition(), (Vec3{25, 12.5f, 0}));
    // Longer than the 0.25 s left, so the value must stop at the start and not run past it.
    scene.step(1.0f);
    EXPECT_EQ(object().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(seenAtFinish, (Vec3{0, 0, 0}));  // handlers see the arrived value
    // Steps after arrival must not call the finish handler again.
    scene.step(1.0f);
    EXPECT_EQ(finished, 1);
}

// Whatever moves on by itself asks for the next frame in its step; at rest nothing asks.
TEST_F(TweenComponents, ARunningTweenAsksForFramesThroughItsDelayUntilItArrives) {
    auto& tween = object().addComponent<TweenPosition>();
    tween.setTo({100, 0, 0});
    tween.setDuration(0.5f);
    tween.tween().setDelay(0.25f);
    scene.step(0.1f);
    EXPECT_FALSE(scene.takeFrameRequest()) << "a tween never played";

    tween.playForward();
    // 0.2 s is still inside the 0.25 s delay. The request has to come even though nothing moves
    // yet, or the tween would never get the frames that end its delay.
    scene.step(0.2f);
    EXPECT_TRUE(scene.takeFrameRequest()) << "waiting out its delay";
    // 0.4 s in total, so 0.15 s into the 0.5 s of movement.
    scene.step(0.2f);
    EXPECT_TRUE(scene.takeFrameRequest()) << "on its way";
    EXPECT_FALSE(scene.takeFrameRequest()) << "a request is taken once";
    scene.step(1.0f);
    EXPECT_FALSE(scene.takeFrameRequest()) << "arrived";
}

TEST_F(TweenComponents, InactiveObjectsHoldTheirTweens) {
    auto& tween = object().addComponent<TweenScale>();
    tween.setFrom({1, 1, 1});
    tween.setTo({2, 2, 2});
    tween.playForward();
    // The first value was already written by playForward, so the object waits at scale 1 while
    // inactive.
    object().setActive(false);
    scene.step(0.5f);
    EXPECT_EQ(object().localScale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(tween.isRunning());
    object().setActive(true);
    // Time spent inactive is not caught up. No duration is set and half a second covers half the
    // way, from 1 to 1.5; counting the inactive step too would have reached 2.
    scene.step(0.5f);
    EXPECT_EQ(object().localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
}

TEST_F(TweenComponents, AlphaFadesThePanelWhenThereIsOneElseTheWidget) {
    // This object has no panel, so the fade falls to the sprite.
    auto& sprite = object().addComponent<Sprite>();
    auto& fade = object().addComponent<TweenAlpha>();
    fade.setFrom(0.2f);
    fade.setTo(1.0f);
    fade.playForward();
    EXPECT_FLOAT_EQ(sprite.alpha(), 0.2f);

    const ObjectHandle group = scene.create("Group");
    // Here a panel and a sprite share one object, and the fade must pick the panel and leave the
    // sprite's alpha alone.
    auto& panel = scene.get(group)->addComponent<Panel>();
    auto& inner = scene.get(group)->addComponent<Sprite>();
    auto& groupFade = scene.get(group)->addComponent<TweenAlpha>();
    groupFade.setFrom(0.0f);
    groupFade.setTo(0.5f);
    groupFade.playForward();
    // Moves both fades to their middle: the panel from 0 towards 0.5 reaches 0.25, and the first
    // sprite from 0.2 towards 1 reaches 0.6.
    scene.step(0.5f);
    EXPECT_FLOAT_EQ(panel.alpha(), 0.25f);
    EXPECT_FLOAT_EQ(inner.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(sprite.alpha(), 0.6f);
}

TEST_F(TweenComponents, ColorTweenBlendsEveryChannel) {
    auto& sprite = object().addComponent<Sprite>();
    auto& tint = object().addComponent<TweenColor>();
    tint.setFrom({1, 1, 1, 1});
    // The channels get different targets so that a mix-up shows. At half time red is 0.5, green
    // 0.75, blue stays 1 and alpha is 0.5.
    tint.setTo({0, 0.5f, 1, 0});
    tint.playForward();
    scene.step(0.5f);
    EXPECT_EQ(sprite.color(), (Color{0.5f, 0.75f, 1, 0.5f}));
}

TEST_F(TweenComponents, BeginRunsFromTheCurrentValueAndReusesTheTween) {
    object().setLocalPosition({10, 0, 0});
    // begin adds the tween if the object has none, takes the current position as the start and
    // plays at once. From 10 to 30, half a second of one gives 20.
    TweenPosition* tween = TweenPosition::begin(scene, box, 1.0f, {30, 0, 0});
    ASSERT_NE(tween, nullptr);
    scene.step(0.5f);
    EXPECT_EQ(object().localPosition(), (Vec3{20, 0, 0}));
    // A second call returns the same component, restarted from where the object is now, so two
    // tweens never fight over one position.
    EXPECT_EQ(TweenPosition::begin(scene, box, 2.0f, {0, 0, 0}), tween);
    EXPECT_EQ(tween->from(), (Vec3{20, 0, 0}));
    // A handle that names no object gives null, so callers must check the result.
    EXPECT_EQ(TweenPosition::begin(scene, ObjectHandle{}, 1.0f, {}), nullptr);
}

TEST_F(TweenComponents, CopiesTweenTheirOwnObjectAndDropHandlers) {
    auto& tween = object().addComponent<TweenPosition>();
    tween.setTo({100, 0, 0});
    int finished = 0;
    // The handler captures a local of this test. A copy that kept it would call code meant for the
    // original.
    tween.tween().setOnFinished([&] { ++finished; });
    const ObjectHandle copy = scene.instantiate(box);
    auto* copied = scene.get(copy)->getComponent<TweenPosition>();
    ASSERT_NE(copied, nullptr);
    // Plays the copy alone. The original was never started, so it must stay at the origin, and a
    // count above zero could come just from a handler that was copied along.
    copied->playForward();
    scene.step(2.0f);
    EXPECT_EQ(scene.get(copy)->localPosition(), (Vec3{100, 0, 0}));
    EXPECT_EQ(object().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(finished, 0);
}

// Reports a malformed text as a test failure and hands back an empty clip, so value() is never
// called on an error.
Clip clipFrom(const std::string& text) {
    auto clip = readClipText(text, "clip.json");
    EXPECT_TRUE(clip.ok()) << (clip.ok() ? "" : clip.error().message);
    return clip.ok() ? clip.value() : Clip();
}

// The player sits on Box and the sprite on its child Body, so the track path "Body" is looked up
// from the player's own object. Members are set up in the order written: body has to exist before
// the sprite is added to it.
struct AnimationFixture : SceneFixture {
    ObjectHandle body = scene.create("Body", box);
    Sprite& sprite = scene.get(body)->addComponent<Sprite>();
    AnimationPlayer& player = object().addComponent<AnimationPlayer>();

    void SetUp() override {
        // "Pop" names no wrap mode and ends after one play. Its second track has no path and so
        // moves the player's object itself.
        player.addClip("Pop", std::make_shared<Clip>(clipFrom(R"({"tracks": [
            {"path": "Body", "scale.x": [[0, 0.5], [1, 1.5]], "alpha": [[0, 0], [1, 1]],
             "sprite": [[0, "Small"], [0.5, "Big"]]},
            {"position.y": [[0, 0], [1, 10]], "rotation": [[0, 0], [1, 90]]}]})")));
        // "Pulse" rises from 1 to 2 in the first half second and falls back in the second, so a
        // looped play has no jump at the seam.
        player.addClip("Pulse", std::make_shared<Clip>(clipFrom(
                                    R"({"wrap": "loop", "tracks": [{"path": "Body",
                                        "scale.y": [[0, 1], [0.5, 2], [1, 1]]}]})")));
    }
};

using AnimationPlayerTest = AnimationFixture;

TEST_F(AnimationPlayerTest, PlaysKeyedChannelsOnTheTrackObjects) {
    // An unknown name is refused by the return value and starts nothing.
    EXPECT_FALSE(player.play("Missing"));
    EXPECT_FALSE(player.isPlaying());

    ASSERT_TRUE(player.play("Pop"));
    EXPECT_FLOAT_EQ(scene.get(body)->localScale().x, 0.5f);  // first pose at once
    EXPECT_EQ(sprite.spriteName(), "Small");
    // Three quarters through: scale.x is 0.5 + 0.75 = 1.25, position.y 7.5 and rotation 67.5. The
    // image switched at 0.5 and is held, not blended.
    scene.step(0.75f);
    EXPECT_FLOAT_EQ(scene.get(body)->localScale().x, 1.25f);
    EXPECT_FLOAT_EQ(scene.get(body)->localScale().y, 1.0f);  // not keyed: left alone
    EXPECT_FLOAT_EQ(sprite.alpha(), 0.75f);
    EXPECT_EQ(sprite.spriteName(), "Big");
    EXPECT_FLOAT_EQ(object().localPosition().y, 7.5f);
    EXPECT_FLOAT_EQ(object().localRotation(), 67.5f);
    EXPECT_TRUE(player.isPlaying("Pop"));
    EXPECT_FALSE(player.isPlaying("Pulse"));

    // Takes the play time to 1.25, past the clip's one second, so it ends on its last keys.
    scene.step(0.5f);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FLOAT_EQ(scene.get(body)->localScale().x, 1.5f);  // holds the last pose
}

TEST_F(AnimationPlayerTest, LoopsUntilStoppedAndStopKeepsThePose) {
    player.play("Pulse");
    // 1.25 s is 0.25 s into the second round, halfway from 1 to 2.
    scene.step(1.25f);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FLOAT_EQ(scene.get(body)->localScale().y, 1.5f);
    player.stop();
    // Had the clip gone on, this step would have reached 2, so an unchanged 1.5 proves the stop.
    scene.step(0.25f);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FLOAT_EQ(scene.get(body)->localScale().y, 1.5f);
}

TEST_F(AnimationPlayerTest, AsksForFramesWhilePlayingAndNotOnceOverOrStopped) {
    player.play("Pop");
    scene.step(0.5f);
    EXPECT_TRUE(scene.takeFrameRequest());
    // Ends at 1.25 s of a 1 s clip. The step that finishes the clip must not ask for another
    // frame, or a resting scene would keep drawing.
    scene.step(0.75f);
    EXPECT_FALSE(scene.takeFrameRequest()) << "the clip is over";

    // Starting another clip on the same player replaces the finished one.
    player.play("Pulse");
    scene.step(5.0f);
    EXPECT_TRUE(scene.takeFrameRequest()) << "a loop plays on";
    player.stop();
    scene.step(0.1f);
    EXPECT_FALSE(scene.takeFrameRequest());
}

TEST_F(AnimationPlayerTest, DisabledPlayerDoesNotAdvance) {
    player.play("Pulse");
    // Disabling pauses the play without ending it: once enabled again, the clip goes on from where
    // it was, and 0.25 s brings it to 1.5.
    player.setEnabled(false);
    scene.step(0.25f);
    EXPECT_FLOAT_EQ(scene.get(body)->localScale().y, 1.0f);
    player.setEnabled(true);
    scene.step(0.25f);
    EXPECT_FLOAT_EQ(scene.get(body)->localScale().y, 1.5f);
}

TEST_F(AnimationPlayerTest, CopyAnimatesItsOwnObjects) {
    // Started before the copy is made, since the point is that the copy carries the running play
    // with it.
    player.play("Pulse");
    const ObjectHandle copy = scene.instantiate(box);
    scene.step(0.25f);
    // Finds the copy's own Body. If the copy still drove the original's child, this one would stay
    // at 1.
    const ObjectHandle copiedBody = findPath(scene, copy, "Body");
    EXPECT_FLOAT_EQ(scene.get(copiedBody)->localScale().y, 1.5f);
    EXPECT_FLOAT_EQ(scene.get(body)->localScale().y, 1.5f);
    player.stop();
    scene.step(0.25f);
    // The copy has now played 0.5 s and is at the peak of the pulse, while the stopped original
    // stays at its 0.25 s pose.
    EXPECT_FLOAT_EQ(scene.get(copiedBody)->localScale().y, 2.0f);  // plays on by itself
    EXPECT_FLOAT_EQ(scene.get(body)->localScale().y, 1.5f);
}

// Ranges with equal ends take the chance out of lifetime, speed and size, so tests can check exact
// values. The burst at time 0 makes the particle count known after the first step.
ParticleSettings sparks(int count) {
    ParticleSettings s;
    s.sprite = "Spark";
    s.lifetime = {1.0f, 1.0f};
    s.speed = {10.0f, 10.0f};
    s.size = {8.0f, 8.0f};
    s.bursts = {{0.0f, count}};
    return s;
}

using ParticleSystemTest = SceneFixture;

TEST_F(ParticleSystemTest, PlaysStopsAndAsksIncludingChildren) {
    auto& root = object().addComponent<ParticleSystem>(sparks(3));
    const ObjectHandle child = scene.create("Trail", box);
    auto& trail = scene.get(child)->addComponent<ParticleSystem>(sparks(2));

    // play, stop and isPlaying include the child systems unless told otherwise.
    root.play();
    EXPECT_TRUE(root.isPlaying());
    EXPECT_TRUE(trail.isPlaying());
    trail.stop(/*withChildren=*/false);
    EXPECT_TRUE(root.isPlaying());  // its own system still plays
    EXPECT_TRUE(root.isPlaying(/*withChildren=*/false));
    EXPECT_FALSE(trail.isPlaying());

    // Starts the root alone. The trail, stopped above, must not come back with it.
    root.play(/*withChildren=*/false);
    EXPECT_FALSE(trail.isPlaying());
    root.stop();
    EXPECT_FALSE(root.isPlaying());

    // The board scales each system of an effect by its screen factor before playing it.
    std::vector<ParticleSystem*> systems;
    // Collects from the object itself and the objects below it, so both root and trail are in the
    // list.
    findComponents(scene, box, systems);
    ASSERT_EQ(systems.size(), 2u);
    for (ParticleSystem* system : systems) {
        // Multiplies the present factor instead of setting one, so scalings add up. Size 8 becomes
        // 12 and speed 10 becomes 20, for particles born after this point.
        system->setStartSizeMultiplier(system->startSizeMultiplier() * 1.5f);
        system->setStartSpeedMultiplier(system->startSpeedMultiplier() * 2.0f);
    }
    root.play();
    scene.step(0.1f);
    ASSERT_EQ(trail.simulation().particles().size(), 2u);
    EXPECT_FLOAT_EQ(trail.simulation().particles()[0].size, 12.0f);
    // The direction varies, so speed is measured as the length of the velocity.
    EXPECT_NEAR(
        std::hypot(trail.simulation().particles()[0].vx, trail.simulation().particles()[0].vy),
        20.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, AsksForFramesUntilItsLastParticleHasDied) {
    auto& system = object().addComponent<ParticleSystem>(sparks(3));
    // A system that has not been played must ask for nothing.
    scene.step(0.1f);
    EXPECT_FALSE(scene.takeFrameRequest());
    system.play();
    scene.step(0.1f);
    EXPECT_TRUE(scene.takeFrameRequest());
    // Ends new emission but keeps the living sparks, so frames are needed until the last one is
    // gone.
    system.stop(/*withChildren=*/true, ParticleStop::StopEmitting);  // sparks live out 1 s
    scene.step(0.5f);
    EXPECT_TRUE(scene.takeFrameRequest()) << "live particles still move";
    scene.step(1.0f);
    scene.step(0.1f);
    EXPECT_FALSE(scene.takeFrameRequest());
}

TEST_F(ParticleSystemTest, LiveParticlesAreDrawnAsSprites) {
    const ObjectHandle camera = scene.create("Camera");
    const auto& uiCamera = scene.get(camera)->addComponent<UICamera>();
    // The panel on the same object gives the sparks their panel depth, while the system's own
    // depth orders them within it.
    object().addComponent<Panel>().setDepth(3);
    auto& system = object().addComponent<ParticleSystem>(sparks(4));
    system.setDepth(5);
    DrawList list;

    // Rebuilds the draw list on each call, since a list shows the scene as it was when built.
    // Checking the depths here covers each spark drawn.
    const auto sparksDrawn = [&] {
        list.build(scene, uiCamera);
        int count = 0;
        for (const DrawItem& item : list.items()) {
            if (item.spriteName == "Spark") {
                ++count;
                EXPECT_EQ(item.drawOrder.panelDepth, 3);
                EXPECT_EQ(item.drawOrder.depth, 5);
            }
        }
        return count;
    };

    system.play();
    scene.step(0.1f);
    EXPECT_EQ(sparksDrawn(), 4);
    scene.step(0.5f);
    EXPECT_EQ(sparksDrawn(), 4);
    scene.step(0.5f);  // past their lifetime
    EXPECT_EQ(sparksDrawn(), 0);
    // The sprites live under a child object found by this name. It is switched off when no
    // particle is alive, which takes its sprites out of drawing.
    const SceneObject* holder = scene.get(findPath(scene, box, ParticleSystem::kQuadHolderName));
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->activeSelf());

    // Replaying reuses the sprites made the first time.
    system.play();
    scene.step(0.1f);
    EXPECT_EQ(sparksDrawn(), 4);
    // Still four children after two plays of four particles; a system that made new ones each time
    // would have eight.
    EXPECT_EQ(holder->children().size(), 4u);

    // A copy takes over the copied sprites instead of making more.
    const ObjectHandle copy = scene.instantiate(box);
    // The original is still playing its second burst, so both systems together draw eight.
    scene.get(copy)->getComponent<ParticleSystem>()->play();
    scene.step(0.1f);
    EXPECT_EQ(sparksDrawn(), 8);
    EXPECT_EQ(scene.get(findPath(scene, copy, ParticleSystem::kQuadHolderName))->children().size(),
              4u);
}

// UI assets carry the components through the registry.
struct AssetFixture : ::testing::Test {
    // Must be declared before the two libraries, which are built on it. It holds no files here:
    // SetUp adds the clip and the effect to the libraries directly.
    MemoryJsonAssets files;
    std::shared_ptr<ClipLibrary> clips = std::make_shared<ClipLibrary>(makeClipLibrary(files));
    std::shared_ptr<ParticleLibrary> effects =
        std::make_shared<ParticleLibrary>(makeParticleLibrary(files));
    ComponentRegistry registry;
    Scene scene;

    void SetUp() override {
        // The registry shares the libraries through their pointers, so entries added after this
        // call are still found when a component is read.
        registerPlatformComponents(registry, clips, effects);
        clips->add("WindowPop", clipFrom(R"({"tracks": [{"alpha": [[0, 0], [0.3, 1]]}]})"));
        effects->add("Sparks", sparks(5));
    }

    // Wraps the components in a minimal window asset. The first one therefore appears in error
    // paths as /components/0.
    Result<UiAsset> parse(const std::string& components) {
        return UiAsset::parse(
            "Window.json", R"({"name": "Window", "components": [)" + components + "]}", registry);
    }
};

using ComponentAssets = AssetFixture;

TEST_F(ComponentAssets, ReadsEveryKind) {
    const auto asset = parse(R"(
        {"type": "Sprite", "sprite": "Frame"},
        {"type": "TweenPosition", "from": [0, -40, 0], "to": [0, 0, 0], "duration": 0.5,
         "delay": 0.1, "style": "pingpong", "curve": [[0, 0, 0, 0], [1, 1, 0, 0]]},
        {"type": "TweenScale", "from": [0.1, 0.1, 1], "autoPlay": true},
        {"type": "TweenAlpha", "from": 0.2},
        {"type": "TweenColor", "to": "ff000080"},
        {"type": "AnimationPlayer", "clips": {"ShowAnim": "WindowPop"}, "autoPlay": "ShowAnim"},
        {"type": "ParticleSystem", "effect": "Sparks", "depth": 2})");
    ASSERT_TRUE(asset.ok()) << asset.error().message;
    // Parsing makes no scene objects. The components come to life here, and those with autoPlay
    // start.
    const ObjectHandle window = asset.value().instantiate(scene);
    SceneObject& object = *scene.get(window);

    const auto* position = object.getComponent<TweenPosition>();
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->from(), (Vec3{0, -40, 0}));
    EXPECT_FLOAT_EQ(position->duration(), 0.5f);
    EXPECT_FLOAT_EQ(position->tween().delay(), 0.1f);
    EXPECT_EQ(position->tween().style(), TweenStyle::PingPong);
    // The flat slopes in the JSON give 3t² - 2t³, so t = 0.25 yields 0.1875 - 0.03125 = 0.15625. A
    // straight line would return 0.25.
    EXPECT_NEAR(position->tween().curve().evaluate(0.25f), 0.15625f, 1e-5f);
    EXPECT_FALSE(position->isRunning());

    const auto* scale = object.getComponent<TweenScale>();
    ASSERT_NE(scale, nullptr);
    EXPECT_TRUE(scale->isRunning());  // autoPlay starts it once it is live
    // No step has run yet, so this is the first value, written at the start of the play.
    EXPECT_EQ(object.localScale(), (Vec3{0.1f, 0.1f, 1}));

    EXPECT_FLOAT_EQ(object.getComponent<TweenAlpha>()->from(), 0.2f);
    // In eight hex digits the last pair is alpha: 80 is 128 of 255.
    EXPECT_FLOAT_EQ(object.getComponent<TweenColor>()->to().a, 128.0f / 255.0f);

    const auto* player = object.getComponent<AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    // The object form of "clips" gives a library clip a name of the player's own. "ShowAnim" plays
    // the library's "WindowPop", and autoPlay uses the player's name.
    EXPECT_TRUE(player->isPlaying("ShowAnim"));

    const auto* particles = object.getComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->depth(), 2);
    EXPECT_EQ(particles->simulation().settings().bursts[0].count, 5);
}

TEST_F(ComponentAssets, FaultsNameTheFileAndThePath) {
    struct Case {
        const char* components;
        const char* message;
    };
    // Names of clips and effects are looked up while parsing, so a wrong one fails here and not at
    // play time. A list of clips is reported by index, as /clips/0, and an object by its key, as
    // /clips/Show.
    const Case cases[] = {
        {R"({"type": "TweenPosition", "speed": 1})",
         "Window.json: /components/0/speed: unknown key"},
        {R"({"type": "TweenAlpha", "from": "half"})", "Window.json: /components/0/from: expected"},
        {R"({"type": "TweenScale", "style": "bounce"})",
         "Window.json: /components/0/style: unknown value"},
        {R"({"type": "TweenScale", "curve": [[0, 0], [0, 1]]})",
         "Window.json: /components/0/curve/1: key time must be later"},
        {R"({"type": "TweenScale", "curve": [[0, "a"]]})",
         "Window.json: /components/0/curve/0: expected [time, value]"},
        {R"({"type": "AnimationPlayer", "clips": ["Nope"]})",
         "Window.json: /components/0/clips/0: no clip named \"Nope\""},
        {R"({"type": "AnimationPlayer", "clips": {"Show": "Nope"}})",
         "Window.json: /components/0/clips/Show: no clip named \"Nope\""},
        {R"({"type": "AnimationPlayer", "clips": ["WindowPop"], "autoPlay": "Idle"})",
         "Window.json: /components/0/autoPlay: \"Idle\" is not one of the player's clips"},
        {R"({"type": "ParticleSystem"})", "Window.json: /components/0/effect: missing"},
        {R"({"type": "ParticleSystem", "effect": "Smoke"})",
         "Window.json: /components/0/effect: no particle effect named \"Smoke\""},
        {R"({"type": "ParticleSystem", "effect": "Sparks", "rate": 3})",
         "Window.json: /components/0/rate: unknown key"},
    };
    for (const Case& c : cases) {
        const auto asset = parse(c.components);
        ASSERT_FALSE(asset.ok()) << c.components;
        EXPECT_NE(asset.error().message.find(c.message), std::string::npos)
            << c.components << "\n  gave: " << asset.error().message;
    }
}

// Counts how often the library goes to its source.
class CountingAssets final : public JsonAssetSource {
  public:
    MemoryJsonAssets files;
    // Mutable because the counting happens inside loadJson, which is const.
    mutable int loads = 0;

    Result<std::optional<JsonAsset>> loadJson(JsonAssetKind kind,
                                              std::string_view name) const override {
        ++loads;
        return files.loadJson(kind, name);
    }
    std::vector<std::string> names(JsonAssetKind kind) const override { return files.names(kind); }
};

TEST(AssetLibrary, ReadsFilesOnceAndReportsTheirFaults) {
    CountingAssets assets;
    assets.files.setText(JsonAssetKind::Clips, "Good",
                         R"({"tracks": [{"alpha": [[0, 0], [1, 1]]}]})");
    assets.files.setText(JsonAssetKind::Clips, "Bad", R"({"tracks": [{"alpha": 3}]})");
    ClipLibrary library = makeClipLibrary(assets);

    auto first = library.find("Good");
    auto again = library.find("Good");
    ASSERT_TRUE(first.ok() && again.ok());
    ASSERT_NE(first.value(), nullptr);
    // Both finds return the same pointer, so users share one loaded clip and the source is read
    // once.
    EXPECT_EQ(first.value(), again.value());
    EXPECT_EQ(assets.loads, 1);

    const auto bad = library.find("Bad");
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().message.find("clips/Bad: /tracks/0/alpha: expected an array"),
              std::string::npos)
        << bad.error().message;
    EXPECT_FALSE(library.find("Bad").ok());
    // One load for "Good" and two for "Bad". As a failure is not remembered, a corrected file can
    // be picked up by the next find.
    EXPECT_EQ(assets.loads, 3);  // a malformed file is not kept

    // find keeps two cases apart: a missing name is a success holding null, a malformed file is an
    // error. require turns the null into an error as well.
    const auto none = library.find("Other");
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none.value(), nullptr);
    EXPECT_FALSE(library.require("Other").ok());
}

}  // namespace
}  // namespace tovos::platform
