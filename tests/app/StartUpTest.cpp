// Start-up of the whole game: what a first launch stores, the title screen 0.3 s in, the
// start-up picture going away, play time across pauses and the quit.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/LoginState.h"
#include "board/GameLogic.h"
#include "config/TovosConfig.h"
#include "platform/core/Log.h"
#include "platform/scene/Search.h"
#include "ui/UIDrawer.h"

namespace tovos::test {
namespace {

using StartUp = AppFixture;

TEST_F(StartUp, AFirstLaunchStoresCoinsAndSoundOptions) {
    start();
    EXPECT_EQ(settings.getInt("coin"), 100);
    EXPECT_EQ(settings.getInt("Music"), 1);
    EXPECT_EQ(settings.getInt("SFX"), 1);
    EXPECT_TRUE(vars().UseMusic);
    EXPECT_TRUE(vars().UseSFX);
}

// The values go in before start(), because launching reads them. Music is stored as 0 so that a
// stored zero is told apart from a key that was never set, which a first launch fills with 1.
TEST_F(StartUp, ALaterLaunchKeepsWhatIsStored) {
    (void)settings.setInt("coin", 7);
    (void)settings.setInt("Music", 0);
    (void)settings.setInt("SFX", 1);
    (void)settings.setInt("HeartCount", 2);
    start();
    EXPECT_EQ(settings.getInt("coin"), 7);
    EXPECT_EQ(settings.getInt("Music"), 0);
    EXPECT_FALSE(vars().UseMusic);
    EXPECT_TRUE(vars().UseSFX);
    EXPECT_EQ(vars().HeartCount, 2);
}

TEST_F(StartUp, RunsTheFrontEndWithTheTitleScreenAfterAThirdOfASecond) {
    start();
    // start() alone enters no state; the login state is in place once the first frame has run.
    EXPECT_EQ(app().currentState(), nullptr);
    frames(1);
    ASSERT_NE(LoginState::Instance, nullptr);
    EXPECT_EQ(app().CurStateEnum, Login);
    EXPECT_EQ(LoginState::Instance->CurFlow, LoginFlow_LoginScreen);
    // The first frame waits only for what it shows and what a stage entered at once needs.
    const char* const frontEnd[] = {"UIMainMenu",  "UIQuitConfirm",  "UIStageInfo",
                                    "UIMap",       "UINoMoreHearts", "UIHowToPlay",
                                    "UIDialog",    "UIStore",        "UIPurchaseNotEnoughMoney",
                                    "UIMessageBox"};
    EXPECT_TRUE(frame::exists("UILogin"));
    EXPECT_TRUE(frame::exists("UILoading"));
    // Absent after frame one and present after frame two: the rest of the front end is built in
    // the second frame, so the first does not wait for it.
    for (const char* name : frontEnd) {
        EXPECT_FALSE(frame::exists(name)) << name;
    }
    frames(1);
    for (const char* name : frontEnd) {
        EXPECT_TRUE(frame::exists(name)) << name;
    }
    // Existing and being open are different things here: UILogin has been built since the first
    // frame but stays closed until its delay is over.
    EXPECT_FALSE(isOpen("UILogin"));
    EXPECT_TRUE(platform::findObject(launcher->scene(), "FirstTimeBackground"));

    // At 60 frames a second the two frames so far take about 0.03 s, so this step ends near 0.28
    // s, just short of the 0.3 s delay. The 0.1 s after it ends near 0.38 s, just past it.
    seconds(0.25);
    EXPECT_FALSE(isOpen("UILogin"));
    seconds(0.1);
    EXPECT_TRUE(isOpen("UILogin"));
    EXPECT_TRUE(platform::findObject(launcher->scene(), "FirstTimeBackground"))
        << "the start-up picture stays while the title screen fades in";
    seconds(0.4);
    EXPECT_FALSE(platform::findObject(launcher->scene(), "FirstTimeBackground"));
}

TEST_F(StartUp, TheFirstFrameDrawsTheStartUpPictureOverTheWholeScreen) {
    start();
    frames(1);
    const platform::ObjectHandle picture =
        platform::findObject(launcher->scene(), "FirstTimeBackground");
    // Without this flag the test would pass when the picture is missing from the draw list, since
    // the checks in the loop would then never run.
    bool drawn = false;
    for (const platform::DrawItem& item : launcher->drawList().items()) {
        if (item.object == picture) {
            drawn = true;
            // The host decodes this sprite's page ahead, by the name read from the scene file.
            EXPECT_EQ(item.spriteName, startUpPictureSprite(jsonAssets));
            // The four bounds let the picture be larger than the 480 by 800 screen but leave no
            // strip bare. For example, x = -10 with a width of 500 reaches 490 and passes, while x
            // = -10 with a width of 480 reaches 470 and fails.
            EXPECT_LE(item.screenRect.x, 0.0f);
            EXPECT_LE(item.screenRect.y, 0.0f);
            EXPECT_GE(item.screenRect.x + item.screenRect.width, 480.0f);
            EXPECT_GE(item.screenRect.y + item.screenRect.height, 800.0f);
        }
    }
    EXPECT_TRUE(drawn);
}

TEST_F(StartUp, TheStartUpPictureSpriteIsReadFromTheSceneFileOrIsNone) {
    struct Case {
        const char* scene;
        const char* sprite;
    };
    // The first case finds the sprite on a nested object, behind another component. The others
    // give an empty name, not an error: no Sprite component, a Sprite on some other object, a
    // number as the sprite's name, an object where the list belongs, and JSON that breaks off.
    const Case cases[] = {
        {R"({"objects": [{"name": "Root", "children": [{"name": "FirstTimeBackground",
            "components": [{"type": "Panel"}, {"type": "Sprite", "sprite": "Dawn"}]}]}]})",
         "Dawn"},
        {R"({"objects": [{"name": "FirstTimeBackground", "components": [{"type": "Panel"}]}]})",
         ""},
        {R"({"objects": [{"name": "Elsewhere", "components": [{"type": "Sprite",
            "sprite": "Dawn"}]}]})",
         ""},
        {R"({"objects": [{"name": "FirstTimeBackground", "components": [{"type": "Sprite",
            "sprite": 7}]}]})",
         ""},
        {R"({"objects": {"name": "FirstTimeBackground"}})", ""},
        {R"({"objects": [{"name": "FirstTimeBackground", )", ""},
    };
    for (const Case& c : cases) {
        // A new overlay for each case keeps one case's scene out of the next and leaves the
        // fixture's own assets as they were.
        OverlayJsonAssets assets(jsonAssets);
        assets.set(platform::JsonAssetKind::Scene, "Main", c.scene);
        EXPECT_EQ(startUpPictureSprite(assets), c.sprite) << c.scene;
    }
}

TEST_F(StartUp, ATapReachesTheButtonUnderItOnceTheStartUpPictureHasGone) {
    jsonAssets.set(platform::JsonAssetKind::UI, "UILogin", R"({"name": "UILogin", "children": [
        {"name": "PlayBtn", "components": [{"type": "Button"},
                                           {"type": "BoxCollider", "size": [200, 80]}]}]})");
    start();
    int presses = 0;
    // The window is used without a null check, which relies on start() having built UILogin before
    // the first frame.
    frame::findWindow("UILogin")->AddChildComponentMouseClick("PlayBtn", [&presses] { ++presses; });
    frames(1);
    // The same point, the middle of the screen, is tapped again after the picture has gone. The
    // position is therefore ruled out as the reason why this first tap does nothing.
    host->queueTap(now(), 0, {240.0f, 400.0f});
    frames(2);
    EXPECT_EQ(presses, 0) << "the start-up picture covers the screen";
    seconds(0.5);
    host->queueTap(now(), 0, {240.0f, 400.0f});
    frames(2);
    EXPECT_EQ(presses, 1);
    host->queueTap(now(), 0, {20.0f, 20.0f});
    frames(2);
    EXPECT_EQ(presses, 1) << "a tap beside the button";
}

TEST_F(StartUp, AConfigurationThatStopsTheClockStillShowsTheTitleScreen) {
    // GameSpeed 0 is what stops the clock. If the title's delay ran on that clock, UILogin would
    // never open, however long the test waited.
    texts.set("GameConfig", "TotalStageCount\t4\nGameSpeed\t0\nMoveTime\t180\n");
    start();
    seconds(0.5);
    EXPECT_TRUE(isOpen("UILogin"));
    // These two values come from the same file, so they show that it was accepted as it stands and
    // not replaced by the built-in configuration.
    EXPECT_EQ(app().boardTuningOfConfig().MOVE_TIME, 180);
    EXPECT_EQ(vars().TotalStageCount, 4);
}

TEST_F(StartUp, ABrokenConfigurationRunsOnBuiltInValues) {
    texts.set("GameConfig", "TotalStageCount\tmany\n");
    // The capture has to exist before start(), because the error is logged while the game starts.
    ScopedLogCapture log;
    start();
    EXPECT_TRUE(log.contains("GameConfig")) << "the error names the file";
    seconds(0.5);
    EXPECT_TRUE(isOpen("UILogin"));
}

TEST_F(StartUp, ABrokenSceneFileIsReportedAndTheHostRunsOn) {
    jsonAssets.set(platform::JsonAssetKind::Scene, "Main", R"({"objects": [{"name": 5}]})");
    ScopedLogCapture log;
    start();
    frames(3);
    // There is no application after this failure, so the test asks only the launcher and the host
    // and keeps away from app().
    EXPECT_EQ(launcher->application(), nullptr);
    EXPECT_TRUE(log.contains("/objects/0/name")) << "the error names the place in the file";
    EXPECT_FALSE(host->finished());
    EXPECT_EQ(launcher->fatalError(), "The game cannot start without its scene");
}

TEST_F(StartUp, RegistersTheDrawerTemplatesAndTheSceneSoundList) {
    start();
    const UIDrawer& drawer = *UIDrawer::Singleton();
    EXPECT_EQ(drawer.fontDefaultPrefabID, 1);
    EXPECT_EQ(drawer.spriteDefaultPrefabID, 3);
    EXPECT_EQ(drawer.numDefaultPrefabID, 4);
    const AudioList& clips = app().config().CurAudioList;
    EXPECT_EQ(clips.MapMusic, "MapMusic");
    EXPECT_EQ(clips.ComboClip.size(), 8u);
    EXPECT_EQ(host->targetFrameRate(), 60);
    EXPECT_EQ(host->requestedWindow(), (platform::ScreenSize{480, 800}));
}

TEST_F(StartUp, ChineseDevicesGetTheChineseTexts) {
    // The script named in brackets plays no part in the choice: "Chinese (Traditional)" gives the
    // same language, "Chinese".
    start({}, platform::HeadlessOptions{.deviceLanguage = "Chinese (Traditional)"});
    EXPECT_EQ(app().texts().language(), "Chinese");
}

TEST_F(StartUp, PlayTimeCountsForegroundTimeOnly) {
    (void)settings.setFloat("PlayTime", 100.0f);
    start();
    seconds(10.0);
    host->pause();
    // Pausing stores the total, as the game may not get another chance once it is in the
    // background: 100 stored before plus 10 played is 110.
    EXPECT_NEAR(settings.getFloat("PlayTime"), 110.0f, 0.1f);
    host->clock().advanceSeconds(500.0);  // the app sits in the background
    host->resume();
    seconds(5.0);
    // 110 plus the 5 s since resuming is 115. Had the 500 s in the background been counted, this
    // would be about 615.
    EXPECT_NEAR(app().GetPlayTime(), 115.0f, 0.1f);
}

TEST_F(StartUp, QuitStoresThePlayTimeAndAsksTheHostOnce) {
    start();
    seconds(3.0);
    // All three calls come before the next frame, so the repeats meet a quit that is asked for but
    // not yet carried out. The host must still count one request.
    app().quit();
    app().quit();
    app().quit();
    EXPECT_NEAR(settings.getFloat("PlayTime"), 3.0f, 0.1f);
    frames(1);
    EXPECT_TRUE(host->finished());
    EXPECT_EQ(host->quitRequests(), 1);
    EXPECT_NEAR(settings.getFloat("PlayTime"), 3.0f, 0.1f);
}

// A damaged store's play time and options are brought into range at start, so what is stored
// back is a sensible number again.
TEST_F(StartUp, DamagedPlayTimeAndSoundOptionsAreRepairedAtStart) {
    (void)settings.setFloat("PlayTime", 3.0e38f);
    (void)settings.setInt("Music", 1);
    (void)settings.setString("SFX", "on");
    ScopedLogCapture log;
    start();
    EXPECT_TRUE(log.contains("stored PlayTime"));
    EXPECT_TRUE(log.contains("stored SFX is not an integer"));
    // A stored value of the wrong type falls back to sound on, the same as on a first launch.
    EXPECT_TRUE(vars().UseSFX);
    seconds(1.0);
    app().quit();
    // Neighbouring floats near 1.0e9 are 64 apart, so adding 2 rounds away and the bound is in
    // effect 1.0e9, far below the 3.0e38 that was stored.
    EXPECT_LE(settings.getFloat("PlayTime"), 1.0e9f + 2.0f);
}

}  // namespace
}  // namespace tovos::test
