#pragma once
// The game-independent frame base: screen metrics of the UI, the current application state and
// its switch, the per-frame drive in its fixed order, the game clock's advance and the back key.
//
// The per-frame drive (OnFrame), in this order:
//   1. the state replaced in the previous frame is torn down;
//   2. the first frame only: InitWhenFirstFrame;
//   3. the current state's OnFrame;
//   4. DoUpdate: a requested state switch, the game clock, at most one due delayed action;
//   5. the window manager's step, then the drawer's;
//   6. a back key released this frame reaches the current state's OnBackKey, once per press.
// Before all of it, a screen that changed size (a resized window, full screen) gets its screen
// metrics anew: the UI scales to the new height and its anchors spread to the new aspect.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/AppPlatform.h"
#include "app/State.h"

namespace tovos {

class TextTable;
class UIDrawer;
class UIWindowManager;

// A routine that waits and resumes: called once per frame until it answers true (finished).
using Routine = std::function<bool()>;

// Runs routines on the application's behalf (the launcher).
class RoutineHost {
  public:
    virtual ~RoutineHost() = default;
    virtual void StartRoutine(Routine routine) = 0;
};

class BrellApplication {
  public:
    // The UI's logical size: 960 high on screens wider than 2:3, 640 wide on narrower ones.
    struct ScreenMetrics {
        int32_t width = 640;
        int32_t height = 960;
        float factor3D = 1.0f;
    };
    static ScreenMetrics computeScreenMetrics(platform::ScreenSize screen);

    // Computes the screen metrics, sets the scene's "UI Root" to them and keeps the screen awake.
    explicit BrellApplication(AppPlatform& platform);
    virtual ~BrellApplication();
    BrellApplication(const BrellApplication&) = delete;
    BrellApplication& operator=(const BrellApplication&) = delete;

    // Creates the window manager, the text table and the drawer, in this order, then DoInit.
    // False (logged) when one of them cannot be made; the application then stays idle.
    bool Init();

    void OnFrame();
    void OnFixedStep();
    void OnRepaint();

    // Records a state request; the switch happens in the next DoUpdate, and only the last
    // request of a frame is carried out.
    void ChangeState(int32_t state);
    void StartRoutine(Routine routine);
    // The game never changes scenes: the "load" finishes at the next frame, then "Loading
    // complete" is logged and the current state hears OnLoadLevel.
    void LoadLevel(std::string_view sceneName);

    int32_t Width() const { return m_metrics.width; }
    int32_t Height() const { return m_metrics.height; }
    float Factor3D() const { return m_metrics.factor3D; }

    // Real seconds until the application needs a frame when nothing on screen moves and no
    // input comes: 0 while a state switch is under way, the next delayed action's time, or a
    // short tick while the state watches the clock; negative when nothing is due.
    double secondsToNextFrame() const;

    State* currentState() const { return mCurGameState.get(); }
    // The state requested for the next DoUpdate, or -1.
    int32_t requestedState() const { return m_changeStateNextFrame; }

    // Logs "[Application Update] " with the error's message and its stack trace.
    virtual void ExceptionProcessor(std::string_view message, std::string_view stackTrace);

    RoutineHost* mRoutineHost = nullptr;

    AppPlatform& platform() const { return m_platform; }
    UIWindowManager* windows() const { return m_windows.get(); }

  protected:
    virtual std::unique_ptr<State> CreateState(int32_t state);
    virtual void DoUpdate();
    virtual void DoInit() {}
    virtual void InitWhenFirstFrame() {}
    virtual void DoOnRepaint() {}
    // The screen metrics were computed anew for a screen of another size.
    virtual void onScreenChanged() {}

  public:
    virtual void OnChangeLevelFinish(int32_t level) { (void)level; }
    virtual void OnQuit() {}
    virtual void OnPause(bool paused) { (void)paused; }

  protected:
    AppPlatform& m_platform;

  private:
    void applyScreenMetrics();
    void followScreenSize();

    int32_t m_changeStateNextFrame = -1;
    bool mHasFirstUpdate = false;
    std::unique_ptr<State> mCurGameState;
    std::unique_ptr<State> mOldGameState;
    ScreenMetrics m_metrics;
    platform::ScreenSize m_metricsScreen;  // the screen the metrics were computed for
    bool backKeyPress = false;
    bool m_initialised = false;
    // Declared in teardown order: the drawer goes before the windows it draws under.
    std::unique_ptr<UIWindowManager> m_windows;
    std::unique_ptr<TextTable> m_textTable;
    std::unique_ptr<UIDrawer> m_drawer;
};

}  // namespace tovos
