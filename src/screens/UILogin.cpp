#include "screens/UILogin.h"

#include <memory>

#include "app/LoginState.h"
#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "platform/core/Log.h"
#include "platform/widgets/Toggle.h"
#include "progress/GlobalVars.h"
#include "screens/ScreenContext.h"
#include "screens/UINoMoreHearts.h"
#include "ui/UIEffectPlayer.h"
#include "ui/UIWindowManager.h"

namespace tovos {

namespace {

// Leaderboard identifiers of the platform's service.
constexpr std::string_view kLevelLeaderBoard = "tovos.stage";
constexpr std::string_view kStarsLeaderBoard = "tovos.stars";

constexpr int32_t kDeveloperCoins = 100;

bool developmentDesktop() {
    return screen::app().platform().host.platformKind() == platform::PlatformKind::DesktopDev;
}

bool desktop() {
    const platform::PlatformKind kind = screen::app().platform().host.platformKind();
    return kind == platform::PlatformKind::Desktop || kind == platform::PlatformKind::DesktopDev;
}

}  // namespace

void UILogin::OnCreate() {
    AddChildComponentMouseClick("PlayBtn", [this] { OnPlayClicked(); });
    AddChildComponentMouseClick("LeaderboardBtn", [this] { onLeaderboardClicked(); });
    AddChildComponentMouseClick("ClearBtn", [this] { clearStore(); });
    AddChildComponentMouseClick("RecoverHeartBtn", [] { screen::vars().AddHeart(5); });
    AddChildComponentMouseClick("AddCoinBtn", [] { screen::addCoins(kDeveloperCoins); });
    AddChildComponentMouseClick("DebugBtn", [this] {
        ++m_clickDebugCount;
        if (m_clickDebugCount >= kDebugClicksToOpen && desktop()) {
            setDebugBoardVisible(true);
        }
    });
    // `tovos --dev` opens every stage; the developer board can still switch it off.
    if (auto* check = GetChildComponent<platform::Toggle>("DeveloperCheck")) {
        check->setValueWithoutNotice(developmentDesktop());
    }
}

void UILogin::OnShow() {
    screen::setLabel(*this, "PlayText", screen::text("Play"));
    setDebugBoardVisible(m_clickDebugCount >= kDebugClicksToOpen && developmentDesktop());
}

void UILogin::OnShowEffectPlayOver() {
    ScreenWindow::OnShowEffectPlayOver();
    if (!m_firstShowDone) {
        m_firstShowDone = true;
        // A store that cannot keep this run's progress is told to the player once, at the title;
        // the reason itself is in the log.
        if (!screen::app().platform().settings.notice().empty()) {
            screen::showMessage(screen::text("ProgressNotKept"));
        }
        // The play button's delayed entrance is for the first showing only.
        if (auto* effect = GetChildComponent<UIEffectPlayer>("PlayBtn")) {
            effect->Delay = 0.0f;
        }
    }
}

void UILogin::setDebugBoardVisible(bool visible) {
    platform::Scene* scene = this->scene();
    if (scene == nullptr) {
        return;
    }
    // Only the direct child counts: the board is part of this window.
    if (platform::SceneObject* root = scene->get(uiObject())) {
        for (platform::ObjectHandle child : root->children()) {
            platform::SceneObject* object = scene->get(child);
            if (object != nullptr && object->name() == "DebugBoard") {
                object->setActive(visible);
            }
        }
    }
}

void UILogin::OnPlayClicked() {
    screen::playClick();
    GlobalVars& vars = screen::vars();
    auto* check = GetChildComponent<platform::Toggle>("DeveloperCheck");
    vars.DeveloperMode = check != nullptr && check->value();
    if (vars.AvailabeStageCount > 1 || vars.DeveloperMode) {
        HideWindow();
        screen::app().screens().run("UIMap", "RefreshButtons");
        frame::showWindow("UIMap");
        LoginState::setFlow(LoginFlow_Map);
        return;
    }
    // A new player goes straight into stage 1, but never on credit.
    vars.RefreshHeart();
    vars.CurStageNum = 1;
    vars.LastStage = 1;
    if (vars.HeartCount <= 0) {
        if (auto prompt = screen::app().windows()->GetUIWindow<UINoMoreHearts>()) {
            prompt->NeedOpenStageInfoAfterClose = true;
            prompt->ShowWindow();
        }
        return;
    }
    vars.StartStageItem.fill(PurchasedItem::None);
    HideWindow();
    if (!screen::app().enterStage(1)) {
        ShowWindow();
    }
}

void UILogin::onLeaderboardClicked() {
    screen::playClick();
    TovosApplication& app = screen::app();
    std::shared_ptr<LeaderboardService> leaderboard = app.services().leaderboard;
    // The stage being played, not the highest one unlocked.
    const int64_t stage = app.vars().CurStageNum;
    const int64_t stars = app.vars().getStars();
    const auto report = [stage, stars](LeaderboardService& board) {
        board.ReportScore(kLevelLeaderBoard, stage);
        board.ReportScore(kStarsLeaderBoard, stars);
    };
    if (leaderboard->IsSignedIn()) {
        report(*leaderboard);
    } else {
        // Scores reported before the sign-in has finished would be lost.
        const std::weak_ptr<LeaderboardService> service = leaderboard;
        leaderboard->SignIn([service, report](bool signedIn) {
            const std::shared_ptr<LeaderboardService> board = service.lock();
            if (!signedIn || board == nullptr) {
                logInfo("Leaderboard sign-in failed");
                return;
            }
            report(*board);
        });
    }
    leaderboard->ShowLeaderboard();
    logInfo("Displaying Leaderboard");
}

void UILogin::clearStore() {
    TovosApplication& app = screen::app();
    const Status cleared = app.platform().settings.deleteAll();
    if (!cleared.ok()) {
        logError("The store could not be cleared: " + cleared.error().message);
        return;
    }
    screen::vars().setPlayerData("coin", 0);
    // The run starts over from the empty store, so nothing old is written back later.
    GlobalVars& vars = app.vars();
    vars.ReadHeart();
    vars.loadStageProgress();
    vars.LastStage = vars.AvailabeStageCount;
    app.screens().run("UIMap", "RefreshButtons");
}

}  // namespace tovos
