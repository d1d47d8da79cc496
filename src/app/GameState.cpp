#include "app/GameState.h"

#include <memory>

#include "app/LoginState.h"
#include "app/StageBoardOptions.h"
#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "board/GameLogic.h"
#include "platform/core/Log.h"
#include "progress/GlobalVars.h"
#include "runtime/Timer.h"
#include "ui/UIWindowManager.h"

namespace tovos {

using frame::hideWindow;
using frame::isOpen;
using frame::showWindow;

namespace {

// The trigger position of the dialogue that opens a stage.
constexpr int kDialogStageStart = 0;

// Tovos fall, clear or swap, an effect or the end sequence runs: the board changes by itself.
// A board waiting for the player, or finished, does not.
bool boardMovesOn(const GameLogic& board) {
    const TGameFlow flow = board.GetGameFlow();
    return flow != EGameState_End && flow != EGameState_UnStart && !board.IsMoveAble();
}

}  // namespace

void GameState::DoInitState() {
    if (m_app.board() == nullptr) {
        UIWindowManager& windows = *m_app.windows();
        windows.CreateWindow("UIGameHead1", Anchor::Top);
        windows.CreateWindow("UIGameBottom1", Anchor::Bottom);
        windows.CreateWindow("UIGameBackground", Anchor::Center);
        for (const char* name : {"UIGameEnd", "UIRetry", "UIPurchaseNoTarget"}) {
            windows.CreateWindow(name);
        }
        windows.CreateWindow("UIPurchaseTarget", Anchor::Bottom);
        windows.CreateWindow("UIBloomingTime", Anchor::Center);
        windows.CreateWindow("UIStageTarget", Anchor::Center);
        if (!m_app.ensureBoard()) {
            returnToMap();
            return;
        }
    }
    GlobalVars& vars = m_app.vars();
    // The comfort choices made since the last stage apply from this one on.
    m_app.board()->SetTuning(stageBoardTuning(m_app.boardTuningOfConfig(), vars.Comfort));
    const Status built = m_app.board()->Init(stageBoardOptions(vars), -1);
    m_app.showBoardEvents();
    if (!built.ok()) {
        logError("Stage " + std::to_string(vars.CurStageNum) +
                 " cannot be played: " + built.error().message);
        returnToMap();
        return;
    }
    // The board took the pre-game boosters with it.
    vars.StartStageItem.fill(PurchasedItem::None);
    m_app.recording().reset();
    // (The board's build asks for the banner from stage 5 on.)
    m_bGameLogicStarted = false;
    showWindow("UIGameBackground");
    m_waitLoadingStart = m_app.platform().host.realTimeSinceStartup();
    m_waitingLoading = true;
}

void GameState::DoDeInitState() {
    hideWindow("UIGameHead1");
    hideWindow("UIGameBottom1");
    hideWindow("UIGameBackground");
}

bool GameState::isCurrent() const {
    return m_app.currentState() == this;
}

void GameState::OnFrame() {
    if (!m_bGameLogicStarted && m_waitingLoading) {
        const double now = m_app.platform().host.realTimeSinceStartup();
        if (now - m_waitLoadingStart > kLoadingSeconds) {
            m_waitingLoading = false;
            const std::weak_ptr<char> alive = m_alive;
            hideWindow("UILoading", [this, alive] {
                if (!alive.expired() && isCurrent()) {
                    startAfterLoading();
                }
            });
        }
    }
    if (m_bGameLogicStarted) {
        GameLogic& board = *m_app.board();
        m_app.showBoardEvents();  // what touches and buttons did since the last frame
        board.OnFrame();
        m_app.showBoardEvents();
        m_app.recording().observe(board, Timer::millisecondNow());
        if (boardMovesOn(board)) {
            m_app.platform().scene.requestFrame();
        }
    }
}

void GameState::startAfterLoading() {
    const std::weak_ptr<char> alive = m_alive;
    auto start = [this, alive] {
        if (alive.expired() || !isCurrent() || m_bGameLogicStarted) {
            return;
        }
        showWindow("UIGameHead1");
        showWindow("UIGameBottom1");
        showWindow("UIMainMenu");
        m_app.board()->PlayStartEffect();
        m_app.showBoardEvents();
        m_bGameLogicStarted = true;
    };
    const ScreenOperations::DialogTrigger& trigger = m_app.screens().TriggerDialog;
    if (trigger) {
        trigger(m_app.vars().CurStageNum, kDialogStageStart, start);
    } else {
        start();
    }
}

void GameState::OnFixedStep() {
    if (m_bGameLogicStarted) {
        m_app.board()->OnFixedStep();
        m_app.showBoardEvents();
    }
}

void GameState::returnToMap() {
    hideWindow("UILoading");
    m_app.ChangeState(Login);
    showWindow("UIMap");
    LoginState::setFlow(LoginFlow_Map);
}

void GameState::OnBackKey() {
    ScreenOperations& screens = m_app.screens();
    const auto close = [&screens](std::string_view window, std::string_view operation) {
        if (!screens.run(window, operation)) {
            hideWindow(window);
        }
    };
    // A message or a dialogue can always be dismissed.
    if (isOpen("UIMessageBox")) {
        close("UIMessageBox", "OnOKBtn");
        return;
    }
    if (isOpen("UIDialog")) {
        close("UIDialog", "EndDialog");
        return;
    }
    // The rest waits for the board: before it has started, the stage is still on its way in.
    if (!m_bGameLogicStarted) {
        return;
    }
    GameLogic& board = *m_app.board();
    if (isOpen("UIHowToPlay")) {
        close("UIHowToPlay", "OnClose");
    } else if (isOpen("UINoMoreHearts")) {
        close("UINoMoreHearts", "Close");
    } else if (isOpen("UIPurchaseNoTarget")) {
        close("UIPurchaseNoTarget", "OnCancelClicked");
    } else if (isOpen("UIPurchaseTarget")) {
        close("UIPurchaseTarget", "OnCancelClicked");
    } else if (isOpen("UIPurchaseNotEnoughMoney")) {
        close("UIPurchaseNotEnoughMoney", "OnCloseBtn");
    } else if (isOpen("UIStore")) {
        close("UIStore", "OnCloseBtn");
    } else if (isOpen("UIStageInfo")) {
        close("UIStageInfo", "OnCloseClicked");
    } else if (isOpen("UIFTUE")) {
        // The tutorial holds the board.
    } else if (isOpen("UISettings")) {
        close("UISettings", "OnClose");
    } else if (isOpen("UIMainMenuExtend")) {
        if (!screens.run("UIMainMenu", "HideExtendMainMenu")) {
            hideWindow("UIMainMenuExtend");
        }
    } else if (isOpen("UIGameEnd") && board.GetGameFlow() != EGameState_End) {
        hideWindow("UIGameEnd");
        showWindow("UIMainMenu");
        board.ResumeGame();
    } else if (isOpen("UIRetry")) {
        board.ClearGame();
        const std::weak_ptr<char> alive = m_alive;
        hideWindow("UIRetry", [this, alive] {
            if (!alive.expired() && isCurrent()) {
                m_app.ChangeState(Login);
            }
        });
        showWindow("UIMap");
        LoginState::setFlow(LoginFlow_Map);
    } else if (isOpen("UIMainMenu") || board.GetGameFlow() == EGameState_Playing) {
        // With nothing open over a stage in play the key still reaches the pause.
        screens.run("UIMainMenu", "OnQuitClicked");
    }
}

}  // namespace tovos
