#pragma once
// The front end: the title screen, the stage map, the stage information, the store and their
// dialogs. Its first entry in a run creates the front-end windows; later entries reuse them.

#include <cstdint>

#include "app/State.h"

namespace tovos {

class TovosApplication;

enum TLoginFlow : int32_t {
    LoginFlow_LoginScreen = 0,
    LoginFlow_Map = 1,
};

class LoginState final : public State {
  public:
    explicit LoginState(TovosApplication& app) : m_app(app) {}
    ~LoginState() override;

    // The front-end state most recently initialised while it lives; none during a stage (the
    // front end is dropped when a stage begins), so writers must check.
    static inline LoginState* Instance = nullptr;
    // Sets the flow of the live front end; does nothing during a stage.
    static void setFlow(TLoginFlow flow);

    TLoginFlow CurFlow = LoginFlow_LoginScreen;

    void DoInitState() override;
    void DoDeInitState() override;
    void OnBackKey() override;

  private:
    TovosApplication& m_app;
};

}  // namespace tovos
