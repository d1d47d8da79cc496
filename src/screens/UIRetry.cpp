/*
 * Turns a finished stage into a result, records it and leads the player onward. RefreshData has to
 * run before OnShow: it reads the board and sets m_bWin and m_starCount, which OnShow and OnUpdate
 * merely display. Lasting progress lives in GlobalVars, and recordWin raises it without ever
 * lowering a best value. OnShow pays the coin reward and starts a clock that OnUpdate watches to
 * launch the star effects. The finished board is needed until the player leaves, because score and
 * build count come from it.
 */
#include "screens/UIRetry.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include "app/LoginState.h"
#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "board/GameLogic.h"
#include "config/TovosConfig.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "progress/GlobalVars.h"
#include "runtime/Timer.h"
#include "screens/InGameControls.h"
#include "screens/ScreenContext.h"
#include "screens/UIMap.h"
#include "screens/UINoMoreHearts.h"
#include "services/AnalyticsService.h"
#include "ui/UIDrawer.h"
#include "ui/UIWindowManager.h"

namespace tovos {

using frame::hideWindow;
using frame::showWindow;

namespace {

constexpr float kCountSeconds = 0.1f;
constexpr double kStarEffectDelay = 0.5;  // real seconds after the win is shown
constexpr float kStarSoundInterval = 0.25f;
constexpr int32_t kBestScoreY = 72;  // above the screen centre
constexpr int32_t kBestScoreDepth = 200;

std::string indexed(std::string_view stem, int i) {
    return std::string(stem) + std::to_string(i);
}

// Stages count from 1 and the lists from 0, so stage 5 reads index 4. A stage outside the list
// reads as 0, the same as one with nothing recorded.
int32_t entry(const std::vector<int32_t>& list, int32_t stage) {
    return stage >= 1 && static_cast<size_t>(stage) <= list.size()
               ? list[static_cast<size_t>(stage - 1)]
               : 0;
}

std::string_view lossText(GameTarget target) {
    switch (target) {
        case GameTarget::ClearJelly:
            return "DidNotClearIce";
        case GameTarget::BringFruitDown:
            return "DidNotBringNuts";
        case GameTarget::Collect:
            return "DidNotCollectEnough";
        case GameTarget::GetScore:
            return "NotEnoughScore";
    }
    // Reached only by a target value outside the cases above.
    return "EndGameByHimSelf";
}

// Loads the stage's level file into the loaded record; false (logged) when it does not load.
bool reloadStage(int32_t stage) {
    TovosApplication& app = screen::app();
    // Loaded into a local record and moved over only on success, so a failed load leaves
    // CurStageData as it was.
    StageData record = StageData::CreateStageData();
    const Status loaded = record.LoadStageData(stage, app.platform().textAssets);
    if (!loaded.ok()) {
        logError("Stage " + std::to_string(stage) + " not loaded: " + loaded.error().message);
        return false;
    }
    app.vars().CurStageData = std::move(record);
    return true;
}

void clearBoard() {
    if (GameLogic* board = screen::board()) {
        board->ClearGame();
    }
}

}  // namespace

void UIRetry::onSaveReplayClicked() {
    TovosApplication& app = screen::app();
    const Result<std::filesystem::path> saved = app.recording().save(app.dataFolder());
    if (!saved) {
        // The log gets the reason; the player sees a fixed text.
        logWarning("Replay not saved: " + saved.error().message);
        screen::showMessage(screen::text("Retry_ReplayNotSaved"));
        return;
    }
    // Names just the file, not the folder it went to.
    screen::showMessage(screen::text("Retry_ReplaySaved") + "\n" +
                        saved.value().filename().string());
}

double UIRetry::realNow() const {
    // Real time keeps the star delay independent of the game's own clock.
    return screen::app().platform().host.realTimeSinceStartup();
}

void UIRetry::OnCreate() {
    AddChildComponentMouseClick("CloseBtn", [this] {
        screen::playClick();
        OnCloseClicked();
    });
    AddChildComponentMouseClick("RetryBtn", [this] {
        screen::playClick();
        OnRetryClicked();
    });
    AddChildComponentMouseClick("NextLevelBtn", [this] {
        screen::playClick();
        OnNextLevelClicked();
    });
    AddChildComponentMouseClick("SaveReplayBtn", [this] {
        screen::playClick();
        onSaveReplayClicked();
    });
    setStarEffects(false);
    // Registered by name so that other code can have the result worked out before the window is
    // shown.
    screen::app().screens().Set(kWindowName, "RefreshData", [this] { RefreshData(); });
}

void UIRetry::RefreshData() {
    GameLogic* board = screen::board();
    if (board == nullptr) {
        return;
    }
    // One result per stage played: the board's build count tells a new play from a repeat.
    if (m_recorded && m_recordedBuild == board->State().m_buildCount) {
        return;
    }
    m_recorded = true;
    m_recordedBuild = board->State().m_buildCount;

    GlobalVars& vars = screen::vars();
    const int32_t stage = vars.CurStageNum;
    // Reaching the end of the stage is not enough; the score requirement has to be met too.
    m_bWin = board->IsStageFinish() && board->CheckGetEnoughScore();
    // Practice returns before hearts, stars, scores and failure counts are touched.
    if (vars.Practice) {
        // Shown as any result, recorded nowhere.
        const std::array<int32_t, 3>& stars = vars.CurStageData.StarScore;
        const int32_t score = board->State().m_progress;
        // Highest threshold first. With thresholds 1000, 2000 and 3000, a score of 2000 gives 2
        // stars and 1500 gives 1. The lowest result is 1, since m_starCount is shown only for a
        // win.
        m_starCount = score >= stars[2] ? 3 : score >= stars[1] ? 2 : 1;
        if (!m_bWin) {
            screen::setLabel(*this, "EndInfomation",
                             screen::text(lossText(vars.CurStageData.Target)));
        }
        screen::setNumber(*this, "LevelLabel", stage, 0.0f);
        return;
    }
    if (!m_bWin) {
        screen::setLabel(*this, "EndInfomation", screen::text(lossText(vars.CurStageData.Target)));
        // Guards the index, as stage 0 or one beyond the list has no counter.
        if (stage >= 1 && static_cast<size_t>(stage) <= vars.StageFailedArray.size()) {
            ++vars.StageFailedArray[static_cast<size_t>(stage - 1)];
            vars.storeStageFailed();
        }
        screen::setNumber(*this, "LevelLabel", stage, 0.0f);
        return;
    }
    recordWin(stage, board->State().m_progress);
}

void UIRetry::recordWin(int32_t stage, int32_t score) {
    GlobalVars& vars = screen::vars();
    vars.AddHeart(1);
    // Only a win on the newest open stage opens another. With 10 open, winning stage 3 changes
    // nothing and winning stage 10 makes it 11; the total is the ceiling.
    if (stage == vars.AvailabeStageCount && stage < vars.TotalStageCount) {
        ++vars.AvailabeStageCount;
    }
    const std::array<int32_t, 3>& stars = vars.CurStageData.StarScore;
    m_starCount = score >= stars[2] ? 3 : score >= stars[1] ? 2 : 1;
    // No stored stars means a first win. This has to come before the star list is updated below,
    // and after m_starCount is set, because the events send it.
    if (entry(vars.StageStarArray, stage) == 0) {
        sendFirstSuccessEvents(stage, score);
    }
    vars.setPlayerData("StageAvailableCount", vars.AvailabeStageCount);
    if (stage >= 1 && static_cast<size_t>(stage) <= vars.StageStarArray.size()) {
        int32_t& best = vars.StageStarArray[static_cast<size_t>(stage - 1)];
        // Stored only when it improves, so a weaker replay keeps the old stars; the score below
        // follows the same rule.
        if (m_starCount > best) {
            best = m_starCount;
            vars.storeStageStars();
        }
    }
    if (stage >= 1 && static_cast<size_t>(stage) <= vars.StageScoreArray.size()) {
        int32_t& best = vars.StageScoreArray[static_cast<size_t>(stage - 1)];
        if (score > best) {
            best = score;
            vars.storeStageScores();
        }
    }
    // Refreshes this stage's button and the one after it, which may just have opened. The last
    // stage has no next button, hence the check.
    if (auto map = UIWindowManager::Singleton()->GetUIWindow<UIMap>()) {
        map->RefreshButtonStar(stage);
        map->RefreshButton(stage - 1);
        if (stage < vars.TotalStageCount) {
            map->RefreshButton(stage);
        }
    }
    screen::setNumber(*this, "LevelLabel", stage, 0.0f);
}

void UIRetry::sendFirstSuccessEvents(int32_t stage, int32_t score) {
    TovosApplication& app = screen::app();
    const GameLogic* board = screen::board();
    AnalyticsService* analytics = app.services().analytics.get();
    // Returns before anything is sent when analytics is off or has no service, or when the board
    // to read from is gone.
    if (!app.config().EnableAnalytics || analytics == nullptr || board == nullptr) {
        return;
    }
    const std::string prefix = "Stage" + std::to_string(stage) + ":FirstSucceed:";
    const auto threshold = static_cast<float>(screen::vars().CurStageData.StarScore[0]);
    analytics->DesignEvent(prefix + "StepLeft",
                           static_cast<float>(board->State().m_stepCountWhenReachTarget));
    // A ratio to the one-star score, not a percentage: 1500 against 1000 sends 1.5. A threshold of
    // 0 sends 0 instead of dividing by it.
    analytics->DesignEvent(prefix + "Score_Percent",
                           threshold > 0.0f ? static_cast<float>(score) / threshold : 0.0f);
    analytics->DesignEvent(prefix + "StarCount", static_cast<float>(m_starCount));
    analytics->DesignEvent(prefix + "FailedTimes",
                           static_cast<float>(entry(screen::vars().StageFailedArray, stage)));
    analytics->DesignEvent(prefix + "PlayTime", board->GetStagePlayTime());
}

void UIRetry::OnShow() {
    GlobalVars& vars = screen::vars();
    const int32_t stage = vars.CurStageNum;
    // Only ever raised: showing stage 3 after stage 8 leaves 8 stored. A loss counts as well as a
    // win.
    if (!vars.Practice && vars.getPlayerData("StageFTUEFinished") < stage) {
        vars.setPlayerData("StageFTUEFinished", stage);
    }
    screen::setActive(*this, "NextLevelBtn", m_bWin);
    screen::setActive(*this, "WinBoard", m_bWin);
    screen::setActive(*this, "FailedBoard", !m_bWin);
    if (m_bWin) {
        screen::setLabel(*this, "LevelCompleteLabel", screen::text("LevelComplete"));
        screen::setLabel(*this, "ContinueLabel", screen::text("Continue"));
        const GameLogic* board = screen::board();
        screen::setNumber(*this, "StageScore", board != nullptr ? board->State().m_progress : 0,
                          kCountSeconds);
        // Starts the wait for the star effects; OnUpdate sets it back to 0 when they begin.
        m_showTime = realNow();
        for (int i = 0; i < 3; ++i) {
            // Star1 to Star3 light up from the first: with 2 stars, i = 0 and 1 pass and Star3
            // stays grey.
            screen::setSprite(*this, indexed("Star", i + 1),
                              i < m_starCount ? "Star_Large" : "Grey_Star_Large");
        }
        // Moves aside for NextLevelBtn, which is active only after a win; after a loss the button
        // returns to x = 0.
        screen::setLocalX(*this, "RetryBtn", -105.0f);
        // With kCoinRewardFromStage at 20, winning stage 19 pays nothing and stage 20 pays 4
        // coins.
        const bool reward = stage >= kCoinRewardFromStage && !vars.Practice;
        screen::setActive(*this, "CoinSprite", reward);
        screen::setActive(*this, "AddCoing", reward);
        if (reward) {
            screen::addCoins(kCoinReward);
        }
    } else {
        // Zero keeps OnUpdate from starting star effects for a lost stage.
        m_showTime = 0.0;
        screen::setLocalX(*this, "RetryBtn", 0.0f);
        screen::setLabel(*this, "RetryLabel", screen::text("Retry"));
        screen::setLabel(*this, "LevelFailed", screen::text("LevelFailed"));
    }
    screen::app().screens().run("UIFTUE", "EndFTUE");
}

void UIRetry::OnUpdate() {
    ScreenWindow::OnUpdate();
    if (state() != UIWindowStateEnum::Show) {
        return;
    }
    if (UIDrawer* drawer = UIDrawer::Singleton()) {
        TovosApplication& app = screen::app();
        // recordWin has already stored a new record by now, so a score that beats the old best
        // shows up here at once.
        const int32_t best = entry(app.vars().StageScoreArray, app.vars().CurStageNum);
        // Drawn above the result panel, whose depth the drawer's own would be under.
        const int32_t depth = drawer->CurDepth;
        drawer->CurDepth = kBestScoreDepth;
        // At a height of 800 the number is drawn at y = 400 - 72 = 328.
        drawer->DrawNumber("ScoreTarget", app.Width() / 2, app.Height() / 2 - kBestScoreY,
                           static_cast<float>(best), "NumBrown", 22.0f, 7, 0);
        // The depth is shared by everything drawn through the drawer, so the old value is put
        // back.
        drawer->CurDepth = depth;
    }
    // The star effects start once, half a second after the win was shown.
    if (m_showTime > 0.0 && realNow() - m_showTime >= kStarEffectDelay) {
        // Cleared before anything starts, so the next frame cannot start the effects again.
        m_showTime = 0.0;
        const std::string clip = screen::app().config().CurAudioList.GetBigStarClip;
        for (int i = 0; i < m_starCount; ++i) {
            if (auto* effect =
                    GetChildComponent<platform::ParticleSystem>(indexed("StarEffect", i + 1))) {
                effect->play();
            }
            // All effects start together, but their sounds are spaced: three stars play at 0, 0.25
            // and 0.5 seconds. The callback holds a copy of the clip name and not the window, as
            // it may run after the window is hidden.
            Timer::AddDelayFunc(static_cast<float>(i) * kStarSoundInterval, [clip] {
                TovosApplication* app = TovosApplication::Singleton();
                // Looked up when the sound is due, so switching effects off in between silences
                // the remaining ones.
                if (app != nullptr && app->vars().UseSFX && !clip.empty()) {
                    app->platform().host.audio().playOneShot(clip);
                }
            });
        }
    }
}

void UIRetry::OnHide() {
    setStarEffects(false);
}

void UIRetry::setStarEffects(bool playing) {
    for (int i = 1; i <= 3; ++i) {
        if (auto* effect = GetChildComponent<platform::ParticleSystem>(indexed("StarEffect", i))) {
            if (playing) {
                effect->play();
            } else {
                effect->stop();
            }
        }
    }
}

void UIRetry::OnRetryClicked() {
    GlobalVars& vars = screen::vars();
    // Brings the heart count up to date before it is tested below.
    vars.RefreshHeart();
    // The level is read again, so boosters bought in the last try are not kept for free.
    reloadStage(vars.CurStageNum);
    if (vars.HeartCount >= 1) {
        // Clearing the board is left to the callback of showWindow here, while the path without
        // hearts clears it directly.
        showWindow("UIStageInfo", [] { clearBoard(); });
        HideWindow();
        return;
    }
    HideWindow();
    clearBoard();
    if (auto prompt = UIWindowManager::Singleton()->GetUIWindow<UINoMoreHearts>()) {
        // Set before the prompt is shown, so that buying hearts there can lead on to this stage's
        // info.
        prompt->NeedOpenStageInfoAfterClose = true;
        prompt->ShowWindow();
    }
}

void UIRetry::OnNextLevelClicked() {
    GlobalVars& vars = screen::vars();
    // After the last stage there is nowhere to go, so the window stays open behind the message.
    if (vars.CurStageNum >= vars.TotalStageCount) {
        screen::showMessage(screen::text("FinishAllStages"));
        return;
    }
    // Capped at the total: 12 of 40 becomes 13, and 40 stays 40.
    vars.LastStage = std::min(vars.LastStage + 1, vars.TotalStageCount);
    clearBoard();
    HideWindow();
    // While HeadStagePos is behind the newest open stage, the player goes by way of the map and
    // not straight to the next stage's info.
    if (vars.HeadStagePos < vars.AvailabeStageCount) {
        showWindow("UIMap", [] {
            if (TovosApplication* app = TovosApplication::Singleton()) {
                // The state changes first and the flow is set after it, as in OnCloseClicked, so
                // the map flow is the last thing written.
                app->ChangeState(Login);
                LoginState::setFlow(LoginFlow_Map);
            }
        });
        return;
    }
    // reloadStage gets this number, and the stage info opens only when its level has loaded.
    vars.CurStageNum = vars.LastStage;
    if (reloadStage(vars.CurStageNum)) {
        showWindow("UIStageInfo");
    }
}

void UIRetry::OnCloseClicked() {
    TovosApplication& app = screen::app();
    app.ChangeState(Login);
    clearBoard();
    HideWindow();
    showWindow("UIMap");
    LoginState::setFlow(LoginFlow_Map);
}

}  // namespace tovos
