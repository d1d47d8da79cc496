// The window's state machine and its one-shot notices, and the window manager's creation,
// lookups and destruction, on the headless host.

#include <string>
#include <vector>

#include "UiFixture.h"
#include "app/GameComponents.h"
#include "platform/core/Log.h"
#include "platform/scene/UiAsset.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Button.h"
#include "ui/UIEffectPlayer.h"

namespace tovos::test {
namespace {

using platform::ObjectHandle;

// Every hook appends its name, so a test reads the order things happened in.
class RecordingWindow : public UIWindow {
  public:
    // Gives GetUIWindow<RecordingWindow>(), which is passed no name, a name to look up, so it has
    // to match the "Plain" asset. Windows created from other assets, such as "Popup", use this
    // class too; for them the name passed to CreateWindow counts.
    static constexpr std::string_view kWindowName = "Plain";
    std::vector<std::string> events;

    void OnCreate() override { events.push_back("OnCreate"); }
    void OnShow() override { events.push_back("OnShow"); }
    void OnHide() override { events.push_back("OnHide"); }
    void UpdateUIData() override { events.push_back("UpdateUIData"); }
    void UpdateLanguage() override { events.push_back("UpdateLanguage"); }
    void OnDestory() override { events.push_back("OnDestory"); }
    // The name is recorded before the base version runs, so anything the base call sets off is
    // listed after it. The expected lists rely on this, with "ShowOver" ahead of the notice.
    // OnHideEffectPlayOver keeps the same order.
    void OnShowEffectPlayOver() override {
        events.push_back("ShowOver");
        UIWindow::OnShowEffectPlayOver();
    }
    void OnHideEffectPlayOver() override {
        events.push_back("HideOver");
        UIWindow::OnHideEffectPlayOver();
    }
    // The name is captured by value, but the window by plain pointer, so a notice must not run
    // after its window is gone.
    WindowEffectFinished notice(std::string name) {
        return [this, name] { events.push_back(name); };
    }
};

// The x and y of 5 and 6 are non-zero so that a test can see creation drop them and keep only z.
// "OK" carries a Button and can take clicks, while "Hidden" starts inactive and has no Button.
constexpr const char* kPlain = R"({"name": "Plain", "position": [5, 6, 7],
    "components": [{"type": "BoxCollider", "size": [100, 50]}],
    "children": [{"name": "OK", "components": [{"type": "Button"}, {"type": "BoxCollider", "size": [100, 50]}]},
                 {"name": "Hidden", "active": false, "components": [{"type": "Sprite",
                  "sprite": "x"}]}]})";

// A 0.2 s show and hide (the effect's defaults) on a panel.
constexpr const char* kPopup = R"({"name": "Popup",
    "components": [{"type": "Panel"}, {"type": "BoxCollider", "size": [100, 50]}, {"type": "ShowSimpleUIEffect"}]})";

class WindowTest : public UiFixture {
  protected:
    // The base constructor has already built the managers and started the host, but no window
    // exists yet, so both assets are in place before their first lookup.
    WindowTest() {
        addUiAsset("Plain", kPlain);
        addUiAsset("Popup", kPopup);
    }

    // Clears the events after creation, so a test's list starts empty, without "OnCreate". The
    // reference is valid only while the manager keeps the window; tests that destroy one hold a
    // WindowHandle instead.
    RecordingWindow& create(std::string_view name, Anchor anchor = Anchor::Center) {
        RecordingWindow* window = windows->CreateWindow<RecordingWindow>(name, anchor).get();
        EXPECT_NE(window, nullptr);
        window->events.clear();
        return *window;
    }
    // At 0.02 s a frame, the default limit of 100 frames is 2 s, ten times the 0.2 s effect, so a
    // state that is never reached fails the test instead of hanging it.
    bool runUntilState(UIWindow& window, UIWindowStateEnum state, int maxFrames = 100) {
        return host.runUntil([&] { return window.state() == state; }, maxFrames);
    }
};

using Events = std::vector<std::string>;

TEST_F(WindowTest, CreationBuildsAnInactiveUiObjectUnderItsAnchorAndCallsOnCreate) {
    WindowHandle<RecordingWindow> handle =
        windows->CreateWindow<RecordingWindow>("Plain", Anchor::Top);
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->events, Events{"OnCreate"});
    const platform::SceneObject& ui = object(handle->uiObject());
    EXPECT_EQ(ui.parent(), windows->anchorObject(Anchor::Top));
    EXPECT_FALSE(ui.activeSelf());
    EXPECT_EQ(ui.localPosition(), (platform::Vec3{0, 0, 7}));  // z kept
    EXPECT_EQ(handle->state(), UIWindowStateEnum::Hide);
    EXPECT_FALSE(handle->Visible());
}

TEST_F(WindowTest, ShowWithoutEffectsCompletesWithinTheCall) {
    RecordingWindow& window = create("Plain");
    window.ShowWindow(window.notice("shown"));
    // "HideOver" leads even on a first show: showing a hidden window first completes the hide
    // side, which is also what delivers a leftover hide notice.
    EXPECT_EQ(window.events, (Events{"HideOver", "OnShow", "UpdateUIData", "UpdateLanguage",
                                     "ShowOver", "shown"}));
    EXPECT_EQ(window.state(), UIWindowStateEnum::Show);
    EXPECT_TRUE(object(window.uiObject()).activeSelf());
}

TEST_F(WindowTest, HideWithoutEffectsCompletesWithinTheCall) {
    RecordingWindow& window = create("Plain");
    window.ShowWindow();
    window.events.clear();
    window.HideWindow(window.notice("hidden"));
    EXPECT_EQ(window.events, (Events{"OnHide", "HideOver", "hidden"}));
    EXPECT_EQ(window.state(), UIWindowStateEnum::Hide);
    EXPECT_FALSE(object(window.uiObject()).activeSelf());
}

// The window is already hidden, so no hook runs and the notice is only stored. Running frames does
// not deliver it; the "HideOver" that opens the next show does.
TEST_F(WindowTest, HideWithANoticeOnAHiddenWindowFiresAtTheNextShow) {
    RecordingWindow& window = create("Plain");
    window.HideWindow(window.notice("hidden"));
    EXPECT_TRUE(window.events.empty());
    host.runFrames(3);
    EXPECT_TRUE(window.events.empty());
    window.ShowWindow();
    // Guards the three index reads below, since a shorter list would be read past its end.
    ASSERT_GE(window.events.size(), 3u);
    EXPECT_EQ((Events{window.events[0], window.events[1], window.events[2]}),
              (Events{"HideOver", "hidden", "OnShow"}));
}

// Showing a shown window runs no hook and keeps the notice. It takes a full hide and another
// completed show to deliver it, as the last event of that show.
TEST_F(WindowTest, ShowWithANoticeOnAShownWindowFiresAtTheNextCompletedShow) {
    RecordingWindow& window = create("Plain");
    window.ShowWindow();
    window.events.clear();
    window.ShowWindow(window.notice("shown"));
    EXPECT_TRUE(window.events.empty());
    window.HideWindow();
    window.ShowWindow();
    EXPECT_EQ(window.events.back(), "shown");
}

TEST_F(WindowTest, HideDuringTheShowEffectDeliversTheShowNoticeFirst) {
    RecordingWindow& window = create("Popup");
    window.ShowWindow(window.notice("shown"));
    EXPECT_EQ(window.state(), UIWindowStateEnum::PlayingShowEffect);
    // Drops the events of the show's start, so the next list holds only what HideWindow itself
    // causes.
    window.events.clear();

    window.HideWindow(window.notice("hidden"));
    // No frame has run, so the show effect is cut off at its start. The show is still completed,
    // notice included, before "OnHide", so a caller waiting on it is not left hanging. "HideOver"
    // is absent because the hide effect has only begun.
    EXPECT_EQ(window.events, (Events{"ShowOver", "shown", "OnHide"}));
    EXPECT_EQ(window.state(), UIWindowStateEnum::PlayingHideEffect);
    EXPECT_TRUE(window.Visible());

    ASSERT_TRUE(runUntilState(window, UIWindowStateEnum::Hide));
    EXPECT_EQ(window.events.back(), "hidden");
    EXPECT_FALSE(object(window.uiObject()).activeSelf());
}

TEST_F(WindowTest, ShowDuringTheHideEffectKeepsTheHideNoticePending) {
    RecordingWindow& window = create("Popup");
    window.ShowWindow();
    ASSERT_TRUE(runUntilState(window, UIWindowStateEnum::Show));
    window.HideWindow(window.notice("hidden"));
    ASSERT_EQ(window.state(), UIWindowStateEnum::PlayingHideEffect);

    window.events.clear();
    window.ShowWindow();
    EXPECT_EQ(window.state(), UIWindowStateEnum::PlayingShowEffect);
    // Unlike a show from the hidden state, this list has no leading "HideOver": the interrupted
    // hide never completed, so its notice stays stored until the hide further down runs to its
    // end.
    EXPECT_EQ(window.events, (Events{"OnShow", "UpdateUIData", "UpdateLanguage"}));
    ASSERT_TRUE(runUntilState(window, UIWindowStateEnum::Show));
    EXPECT_EQ(std::count(window.events.begin(), window.events.end(), "hidden"), 0);

    window.HideWindow();
    ASSERT_TRUE(runUntilState(window, UIWindowStateEnum::Hide));
    EXPECT_EQ(window.events.back(), "hidden");
}

TEST_F(WindowTest, AHidingWindowTakesNoTouchesAndCountsAsVisible) {
    RecordingWindow& window = create("Popup");
    window.ShowWindow();
    ASSERT_TRUE(runUntilState(window, UIWindowStateEnum::Show));
    auto* collider = object(window.uiObject()).getComponent<platform::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->enabled());

    window.HideWindow();
    // The collider is switched off within the HideWindow call, before any frame runs, so touches
    // stop at once although the window stays visible until the effect ends.
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(window.Visible());
    ASSERT_TRUE(runUntilState(window, UIWindowStateEnum::Hide));
    EXPECT_TRUE(collider->enabled());  // enabled again on the now inactive object
}

// The badge's 0.5 s delay does not hold the window in PlayingShowEffect: one frame takes it to
// Show while the badge is still inactive.
TEST_F(WindowTest, AWindowWhoseOnlyShowEffectIsDelayedReachesShowOnItsNextStep) {
    addUiAsset("Delayed", R"({"name": "Delayed", "children": [{"name": "Badge",
        "components": [{"type": "ShowSimpleUIEffect", "Delay": 0.5}]}]})");
    RecordingWindow& window = create("Delayed");
    window.ShowWindow();
    EXPECT_EQ(window.state(), UIWindowStateEnum::PlayingShowEffect);
    const ObjectHandle badge = find(window.uiObject(), "Badge");
    EXPECT_FALSE(object(badge).activeSelf());
    host.runFrame();
    EXPECT_EQ(window.state(), UIWindowStateEnum::Show);
    EXPECT_FALSE(object(badge).activeSelf());
    // With the frame already run, about 0.52 s have passed since the show, just beyond the 0.5 s
    // delay.
    host.runFor(0.5);
    EXPECT_TRUE(object(badge).activeSelf());  // on its own timing, reached by the window's step
}

TEST_F(WindowTest, CreatingARegisteredNameReturnsTheSameWindowAndIgnoresTheAnchor) {
    auto first = windows->CreateWindow<RecordingWindow>("Plain", Anchor::Left);
    auto second = windows->CreateWindow<RecordingWindow>("Plain", Anchor::Right);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(object(second->uiObject()).parent(), windows->anchorObject(Anchor::Left));
    EXPECT_EQ(windows->GetUIWindow<RecordingWindow>().get(), first.get());
    // The same name asked for as another class is none.
    class Other : public UIWindow {};
    EXPECT_FALSE(windows->CreateWindow<Other>("Plain"));
}

TEST_F(WindowTest, CreatingANameScheduledForDestructionCancelsTheDestruction) {
    auto window = windows->CreateWindow<RecordingWindow>("Plain");
    windows->DestroyWindow(*window, /*immediately=*/false);
    EXPECT_EQ(windows->CreateWindow<RecordingWindow>("Plain").get(), window.get());
    // This frame would carry out a destruction that was still scheduled, so the checks after it
    // prove the cancelling.
    host.runFrame();
    EXPECT_TRUE(window);
    EXPECT_TRUE(windows->GetUIWindow("Plain"));
}

TEST_F(WindowTest, ScheduledDestructionHappensAtTheNextStepAndHandlesGoStale) {
    auto window = windows->CreateWindow<RecordingWindow>("Plain");
    // Copied while the window exists, because the stale handle can no longer be asked for its
    // object afterwards.
    const ObjectHandle ui = window->uiObject();
    windows->DestroyWindow(*window, false);
    windows->DestroyWindow(*window, false);  // scheduling twice changes nothing
    EXPECT_TRUE(window);

    ScopedLogCapture log;
    host.runFrame();
    EXPECT_TRUE(log.contains("Window Destoryed, name = Plain"));
    EXPECT_FALSE(window);
    EXPECT_FALSE(windows->GetUIWindow("Plain"));
    EXPECT_FALSE(scene.isAlive(ui));
}

TEST_F(WindowTest, AWindowDestroyedInItsOwnClickHandlerIsRemovedSafely) {
    auto window = windows->CreateWindow<RecordingWindow>("Plain");
    window->ShowWindow();
    bool clicked = false;
    // The handler holds its own copy of the window handle, so it can watch the handle go stale
    // while it is still running.
    ASSERT_TRUE(window->AddChildComponentMouseClick("OK", [&, window] {
        clicked = true;
        windows->DestroyWindow(*window.get(), true);
        // Still safe to read here: the object is freed only after the frame.
        EXPECT_TRUE(window.get() == nullptr);
    }));
    auto* button = window->GetChildComponent<platform::Button>("OK");
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(windows->GetUIWindow("Plain"));
    // The name is unregistered straight after the click; these frames let the end-of-frame work
    // run before the count is checked.
    host.runFrames(2);
    EXPECT_EQ(windows->windowCount(), 0u);
}

TEST_F(WindowTest, AMissingUiAssetLeavesAnInertWindowWhoseNoticesStillFire) {
    ScopedLogCapture log;
    auto window = windows->CreateWindow("UINotMadeYet");
    EXPECT_TRUE(log.contains("Load prefab name = UINotMadeYet Error "));
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->hasUIObject());
    bool shown = false;
    window->ShowWindow([&] { shown = true; });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(window->AddChildComponentMouseClick("OK", [] {}));
    EXPECT_EQ(window->GetRect(), platform::Rect{});
    // Nothing is asserted after this frame: it is there to step a shown window that has no UI
    // object.
    host.runFrame();
}

// Covers two ways to fail: "Nope" does not exist, while "Hidden" exists but has only a Sprite.
// Both return false and log nothing.
TEST_F(WindowTest, RegisteringAClickOnAMissingChildOrOneWithoutAButtonFails) {
    RecordingWindow& window = create("Plain");
    ScopedLogCapture log;
    EXPECT_FALSE(window.AddChildComponentMouseClick("Nope", [] {}));
    EXPECT_FALSE(window.AddChildComponentMouseClick("Hidden", [] {}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(WindowTest, AClickRegisteredTwiceRunsOnlyTheSecondHandler) {
    RecordingWindow& window = create("Plain");
    int first = 0;
    int second = 0;
    window.AddChildComponentMouseClick("OK", [&] { ++first; });
    window.AddChildComponentMouseClick("OK", [&] { ++second; });
    window.GetChildComponent<platform::Button>("OK")->click();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// Creates another window from its own step, as the map creates the tutorial window.
class SpawningWindow : public UIWindow {
  public:
    int steps = 0;
    void OnUpdate() override {
        UIWindow::OnUpdate();
        // Tests the count before raising it, so only the first step creates a window. The manager
        // is reached through its singleton because a window class has no access to the fixture.
        if (steps++ == 0) {
            UIWindowManager::Singleton()->CreateWindow<RecordingWindow>("Plain")->ShowWindow();
        }
    }
};

class CountingWindow : public RecordingWindow {
  public:
    int steps = 0;
    void OnUpdate() override {
        RecordingWindow::OnUpdate();
        ++steps;
    }
};

TEST_F(WindowTest, AWindowRegisteredDuringTheStepIsSteppedFromTheNextFrameOn) {
    addUiAsset("Spawner", R"({"name": "Spawner"})");
    auto spawner = windows->CreateWindow<SpawningWindow>("Spawner");
    spawner->ShowWindow();
    host.runFrame();
    auto spawned = windows->GetUIWindow("Plain");
    ASSERT_TRUE(spawned);
    EXPECT_TRUE(spawned->Visible());
    host.runFrame();
    // The first frame raises the count to 1 and creates "Plain" in the middle of the manager's
    // step; the second raises it to 2 and skips the creation. Adding a window mid-step thus
    // neither repeats nor drops the spawner's own step.
    EXPECT_EQ(spawner->steps, 2);
}

TEST_F(WindowTest, OnlyWindowsThatAreNotHiddenAreStepped) {
    auto window = windows->CreateWindow<CountingWindow>("Plain");
    host.runFrames(2);
    EXPECT_EQ(window->steps, 0);
    window->ShowWindow();
    host.runFrames(2);
    EXPECT_EQ(window->steps, 2);
}

TEST_F(WindowTest, ControlSearchesSkipParkedWindowsAndOnlyTheRectSearchLooksIntoHiddenOnes) {
    RecordingWindow& window = create("Plain");
    EXPECT_FALSE(scene.isAlive(windows->FindUIControll("OK").first));  // hidden
    EXPECT_TRUE(windows->FindUIControllRect("OK").has_value());

    window.ShowWindow();
    auto [found, owner] = windows->FindUIControll("OK");
    EXPECT_EQ(found, find(window.uiObject(), "OK"));
    EXPECT_EQ(owner.get(), &window);

    // Parks the window far outside the 480 wide screen while it is still shown. Now the rect
    // search skips it too, although it did find the control in the hidden window above.
    object(window.uiObject()).setLocalPosition({-2000, 0, 0});
    EXPECT_FALSE(scene.isAlive(windows->FindUIControll("OK").first));
    EXPECT_FALSE(windows->FindUIControllRect("OK").has_value());
}

// An empty Rect is the answer for a child that is skipped, so callers must be ready for it.
TEST_F(WindowTest, ChildRectsSkipInactiveFirstLevelChildren) {
    RecordingWindow& window = create("Plain");
    EXPECT_NE(window.GetChildRect("OK"), platform::Rect{});
    EXPECT_EQ(window.GetChildRect("Hidden"), platform::Rect{});
}

TEST_F(WindowTest, HideAllHidesEveryShownWindow) {
    RecordingWindow& plain = create("Plain");
    RecordingWindow& popup = create("Popup");
    plain.ShowWindow();
    popup.ShowWindow();
    windows->HideAllWindow();
    EXPECT_EQ(plain.state(), UIWindowStateEnum::Hide);
    // Without effects "Plain" is hidden within the call, while "Popup" has only started its hide
    // effect and needs further frames to reach Hide.
    EXPECT_EQ(popup.state(), UIWindowStateEnum::PlayingHideEffect);
}

TEST_F(WindowTest, ASecondManagerIsRefusedAndTheFirstStays) {
    ScopedLogCapture log;
    // The fixture already holds a manager, so this create yields no value, and the singleton must
    // still point to the fixture's.
    EXPECT_FALSE(UIWindowManager::create(scene));
    EXPECT_EQ(UIWindowManager::Singleton(), windows.get());
}

// A plain TEST without the fixture, whose own manager would make the create below be refused.
TEST(ShippedScene, GivesTheWindowManagerItsNineAnchorsAndTheUiRoot) {
    // Every kind the launcher registers, with the shipped clips and particle files the board's
    // templates name, so the scene reads as it does in the game.
    const platform::JsonAssetStore shipped{{{TOVOS_DEFAULT_ASSET_DIR}}};
    platform::ComponentRegistry registry;
    // The clock argument is left empty, where the fixture passes the host's time; this scene is
    // never stepped. Registration comes before the load, which is handed the registry.
    registerGameComponents(registry, shipped, {});
    auto file = platform::SceneFile::load(std::string(TOVOS_DEFAULT_ASSET_DIR) + "/scene/Main.json",
                                          registry);
    ASSERT_TRUE(file) << file.error().message;
    platform::Scene scene;
    file.value().instantiate(scene);
    // Capturing starts just before the manager is created, so the empty log covers its creation
    // and not the loading of the scene.
    ScopedLogCapture log;
    auto windows = UIWindowManager::create(scene).value();
    EXPECT_TRUE(log.lines().empty());
    for (int i = 0; i < kAnchorCount; ++i) {
        EXPECT_TRUE(scene.isAlive(windows->anchorObject(static_cast<Anchor>(i)))) << i;
    }
    EXPECT_NE(windows->uiRoot(), nullptr);
}

}  // namespace
}  // namespace tovos::test
