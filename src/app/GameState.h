#pragma once
// A stage being played. It builds the board from the loaded stage, waits half a second of real
// time, hides "UILoading", runs the stage-start dialogue, shows the in-game windows and starts
// the board's opening effect; from then on it steps the board every frame and fixed step.

#include <memory>

#include "app/State.h"

namespace tovos {

class TovosApplication;

class GameState final : public State {
  public:
    // Real seconds the loading window stays up at least.
    static constexpr double kLoadingSeconds = 0.5;

    explicit GameState(TovosApplication& app) : m_app(app) {}

    void DoInitState() override;
    void DoDeInitState() override;
    void OnFrame() override;
    bool watchesClock() const override { return m_bGameLogicStarted || m_waitingLoading; }
    void OnFixedStep() override;
    void OnBackKey() override;

    bool gameLogicStarted() const { return m_bGameLogicStarted; }

  private:
    // The start chain after "UILoading" has gone: dialogue, windows, opening effect. Each step
    // checks that this state is still the current one.
    void startAfterLoading();
    bool isCurrent() const;
    // Leaves the stage for the map (the board cleared first when clearBoard).
    void returnToMap();

    TovosApplication& m_app;
    bool m_bGameLogicStarted = false;
    bool m_waitingLoading = false;
    double m_waitLoadingStart = 0.0;  // real seconds since start-up
    // Expires with the state, so a notice that outlives it does nothing.
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
};

}  // namespace tovos
