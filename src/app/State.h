#pragma once
// An application state: the front end (LoginState) or a stage being played (GameState). The
// application owns the current state; a state is made anew at every switch and dropped after
// its teardown, which runs at the start of the frame after the switch.

#include <cstdint>

namespace tovos {

enum StateEnum : int32_t {
    Login = 0,
    Game = 1,
};

class State {
  public:
    virtual ~State() = default;

    virtual void OnFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnRepaint() {}
    virtual void DoInitState() {}
    virtual void DoDeInitState() {}
    virtual void OnLoadLevel() {}
    virtual void OnPauseGame() {}
    virtual void OnQuitGame() {}
    virtual void OnResume() {}
    // A released back key, once per press.
    virtual void OnBackKey() {}
    // True while the state compares the clock with a time of its own in its steps (the board's
    // hint and stage clock): frames must then keep coming, if slowly, when nothing moves.
    virtual bool watchesClock() const { return false; }

    void InitState() { DoInitState(); }
    void DeInitState() { DoDeInitState(); }
};

}  // namespace tovos
