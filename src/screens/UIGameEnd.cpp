/*
 * Drives the panel that serves both as the pause screen and as the play-on offer once a stage has
 * run out of moves or time or can no longer be reshuffled. Showing it asks isOffer which of the
 * two to lay out, then fills in the target summary common to both. The quit button ends the stage
 * and brings up the retry window after a delay. The continue buttons share one handler, which
 * looks at the board again and either resumes play or hands the chosen item to the purchase
 * windows through the shared variables.
 */
#include "screens/UIGameEnd.h"

#include <string>

#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "board/GameLogic.h"
#include "config/TovosConfig.h"
#include "platform/widgets/Toggle.h"
#include "progress/GlobalVars.h"
#include "runtime/Timer.h"
#include "screens/InGameControls.h"
#include "screens/ScreenContext.h"
#include "screens/UIStageTarget.h"
#include "ui/UIWindowManager.h"

namespace tovos {

namespace {

// Passed to setNumber as the counting time; the pause layout passes 0 for its scores instead.
constexpr float kCountSeconds = 0.1f;
constexpr float kResultDelay = 1.3f;
constexpr float kFailedNoticeHold = 0.3f;

// Shows or hides a check box through its parent object, as the layout groups them.
void showCheck(const UIWindow& window, std::string_view name, bool shown) {
    platform::Scene* scene = window.scene();
    if (scene == nullptr) {
        return;
    }
    const platform::ObjectHandle box = platform::findChild(*scene, window.uiObject(), name);
    if (platform::SceneObject* object = scene->get(box)) {
        if (platform::SceneObject* parent = scene->get(object->parent())) {
            parent->setActive(shown);
        }
    }
}

// Sets the mark without raising the toggle's change notice, since this is display and not player
// input. A missing toggle is skipped.
void tick(const UIWindow& window, std::string_view name, bool ticked) {
    if (auto* toggle = window.GetChildComponent<platform::Toggle>(name)) {
        toggle->setValueWithoutNotice(ticked);
    }
}

std::string indexed(std::string_view stem, int i) {
    return std::string(stem) + std::to_string(i);
}

}  // namespace

// Chooses extra moves or extra time. With a StepLimit of 30 and 0 moves left it is PlusStep, even
// if the stage is timed too; with 5 moves left and a TimeLimit of 60 it is PlusTime. A stage
// without a time limit always gets PlusStep, and a missing board counts as having run out of moves
// if the stage limits them.
PurchasedItem UIGameEnd::playOnItem() {
    const GameLogic* board = screen::board();
    const StageData& stage = screen::vars().CurStageData;
    const bool movesRanOut =
        stage.StepLimit > 0 && (board == nullptr || board->State().PlayingStageData.StepLimit <= 0);
    if (movesRanOut || stage.TimeLimit <= 0) {
        return PurchasedItem::ItemAfterGame_PlusStep;
    }
    return PurchasedItem::ItemAfterGame_PlusTime;
}

// A failed reshuffle counts as an offer here although nothing is sold for it: showOffer hides the
// purchase parts and OnPlayOnClicked refuses the sale. Without a board the answer is false, which
// leads to the pause layout.
bool UIGameEnd::isOffer() {
    const GameLogic* board = screen::board();
    return board != nullptr && board->GetGameFlow() == EGameState_End &&
           (board->CheckLimit() || board->State().ResortFailed);
}

void UIGameEnd::OnCreate() {
    AddChildComponentMouseClick("EndGameBtn", [this] {
        screen::playClick();
        OnEndGameClicked();
    });
    AddChildComponentMouseClick("PlayOnBtn", [this] {
        screen::playClick();
        OnPlayOnClicked();
    });
    // Both continue buttons call the same handler, because the board's state and not the button
    // decides between resuming and buying.
    AddChildComponentMouseClick("PlayOnWithPayBtn", [this] {
        screen::playClick();
        OnPlayOnClicked();
    });
    // Lets other code trigger the two actions by window and operation name; unlike the buttons,
    // this route plays no click sound.
    screen::app().screens().Set(kWindowName, "OnPlayOnClicked", [this] { OnPlayOnClicked(); });
    screen::app().screens().Set(kWindowName, "OnEndGameClicked", [this] { OnEndGameClicked(); });
}

void UIGameEnd::OnShow() {
    screen::setLabel(*this, "EndGameLabel", screen::text("Quit"));
    screen::setLabel(*this, "ContinueLabel", screen::text("Continue"));
    screen::setLabel(*this, "PlayOnWithPayLabel", screen::text("Continue"));
    // showOffer dereferences the board without a check and relies on isOffer having found one.
    if (isOffer()) {
        showOffer();
    } else {
        showPause();
    }
    showTargetSummary();
    screen::setNumber(*this, "LevelNumber", screen::vars().CurStageNum, 0.0f);
}

// The window is shown again for different outcomes, so each path sets the visibility and positions
// it depends on instead of counting on what the last show left behind.
void UIGameEnd::showOffer() {
    const GameLogic& board = *screen::board();
    const StageData& stage = screen::vars().CurStageData;
    const PurchasedItem item = playOnItem();
    const std::string name(PurchasedItemName(item));
    screen::setLabel(*this, "ItemCostLabel", screen::text("UIPurchaseTarget_cost"));
    screen::setLabel(
        *this, "FailedReasonLabel",
        screen::text(item == PurchasedItem::ItemAfterGame_PlusStep ? "OutOfMove" : "OutOfTime"));
    screen::setLabel(*this, "CoinLabel", std::to_string(screen::price(item)));
    screen::setActive(*this, "ContinueTipBoard", true);
    screen::setActive(*this, "PauseTipBoard", false);
    // A fresh counter ignores a count to 0, which would leave "/ 58000" with no score before it.
    const int32_t score = board.State().m_progress;
    screen::setNumber(*this, "CurScore", score, score > 0 ? kCountSeconds : 0.0f);
    screen::setNumber(*this, "TargetScore", stage.StarScore[0], kCountSeconds);
    // After a failed reshuffle there is nothing to buy, so both continue buttons, the item icon
    // and the tip go, and the quit button moves to x 0 as the only choice left.
    if (board.State().ResortFailed) {
        screen::setActive(*this, "PlayOnBtn", false);
        screen::setActive(*this, "PlayOnWithPayBtn", false);
        screen::setActive(*this, "ContinueTipBoard", false);
        screen::setActive(*this, "ItemIcon", false);
        screen::setLocalX(*this, "EndGameBtn", 0.0f);
        return;
    }
    screen::setSprite(*this, "ItemIcon", name);
    screen::setLabel(*this, "ItemIntro", screen::text("Intro_" + name));
    // Moves the quit button off centre to leave room for the continue button, which also undoes
    // the x of 0 that a failed reshuffle may have left.
    screen::setLocalX(*this, "EndGameBtn", -108.0f);
    screen::setActive(*this, "ContinueTipBoard", true);
    screen::setActive(*this, "ItemIcon", true);
    screen::setActive(*this, "PlayOnBtn", false);
    screen::setActive(*this, "PlayOnWithPayBtn", true);
}

// Unlike showOffer, this copes with a missing board and then shows a score of 0.
void UIGameEnd::showPause() {
    const GameLogic* board = screen::board();
    screen::setActive(*this, "ItemIcon", false);
    screen::setActive(*this, "ContinueTipBoard", false);
    screen::setActive(*this, "PauseTipBoard", true);
    screen::setLabel(*this, "FailedReasonLabel", screen::text("GamePaused"));
    screen::setActive(*this, "PlayOnBtn", true);
    screen::setActive(*this, "PlayOnWithPayBtn", false);
    screen::setLocalX(*this, "EndGameBtn", -108.0f);
    screen::setNumber(*this, "CurScore", board != nullptr ? board->State().m_progress : 0, 0.0f);
    screen::setNumber(*this, "TargetScore", screen::vars().CurStageData.StarScore[0], 0.0f);
}

// Compares the stage's goals in CurStageData with the running state in PlayingStageData. The two
// must not be swapped: for jelly the running data holds what is left, while for nuts and collected
// pieces it holds what has been gathered.
void UIGameEnd::showTargetSummary() {
    const GameLogic* board = screen::board();
    if (board == nullptr) {
        return;
    }
    const StageData& stage = screen::vars().CurStageData;
    const StageData& played = board->State().PlayingStageData;
    // The score mark is set for each kind of target, as the first star's score is compared
    // whatever else the stage asks for.
    tick(*this, "CheckBoxScore", board->State().m_progress >= stage.StarScore[0]);
    // At most one of these three boxes is visible; a pure score stage shows none of them.
    showCheck(*this, "CheckBoxJelly", stage.Target == GameTarget::ClearJelly);
    showCheck(*this, "CheckBoxNuts", stage.Target == GameTarget::BringFruitDown);
    showCheck(*this, "CheckCollect", stage.Target == GameTarget::Collect);
    switch (stage.Target) {
        case GameTarget::ClearJelly: {
            const int32_t total = screen::jellyLayers(stage);
            const int32_t left = screen::jellyLayers(played);
            // Cleared layers are the total minus what remains: 20 layers with 5 left shows 15 of
            // 20, and the box is ticked only at 0 left.
            screen::setNumber(*this, "CurJelly", total - left, kCountSeconds);
            screen::setNumber(*this, "TargetJelly", total, kCountSeconds);
            tick(*this, "CheckBoxJelly", left == 0);
            break;
        }
        case GameTarget::BringFruitDown:
            screen::setNumber(*this, "CurNut1", played.Nut1Count, kCountSeconds);
            screen::setNumber(*this, "TargetNut1", stage.Nut1Count, kCountSeconds);
            screen::setNumber(*this, "CurNut2", played.Nut2Count, kCountSeconds);
            screen::setNumber(*this, "TargetNut2", stage.Nut2Count, kCountSeconds);
            // Both kinds must reach their goal; a kind with a goal of 0 is met from the start.
            tick(*this, "CheckBoxNuts",
                 played.Nut1Count >= stage.Nut1Count && played.Nut2Count >= stage.Nut2Count);
            break;
        case GameTarget::Collect:
            for (int i = 0; i < 3; ++i) {
                const auto slot = static_cast<size_t>(i);
                // A stage may use fewer than three slots; one with a goal below 1 has its icon and
                // label hidden and is skipped.
                const bool has = stage.CollectCount[slot] >= 1;
                screen::setActive(*this, indexed("Collect", i), has);
                screen::setActive(*this, indexed("CollectLabel", i), has);
                if (!has) {
                    continue;
                }
                screen::setSprite(
                    *this, indexed("Collect", i),
                    screen::collectIconName(stage.CollectColors[slot], stage.CollectSpecial[slot]));
                const std::string label = indexed("CollectLabel", i);
                screen::setLabel(*this, label,
                                 std::to_string(played.CollectCount[slot]) + "/" +
                                     std::to_string(stage.CollectCount[slot]));
                // The text turns green once the goal is reached: "7/10" is black, while "10/10"
                // and "12/10" are green.
                screen::setLabelColor(*this, label,
                                      played.CollectCount[slot] >= stage.CollectCount[slot]
                                          ? screen::kTextGreen
                                          : screen::kTextBlack);
            }
            break;
        case GameTarget::GetScore:
            break;
    }
}

// Ends the stage from either layout with the same sequence: the panel goes first, the board is
// resumed and given up, and then its end animation plays. The retry window comes later from a
// timer.
void UIGameEnd::OnEndGameClicked() {
    GameLogic* board = screen::board();
    if (board == nullptr) {
        return;
    }
    HideWindow();
    board->ResumeGame();
    board->GiveUp();  // from the pause panel
    board->PlayEndGameAnim();
    board->HideUI();
    if (auto notice = UIWindowManager::Singleton()->GetUIWindow<UIStageTarget>()) {
        notice->showNotice(UIStageTarget::TargetMode::GameFailed, kFailedNoticeHold);
    }
    TovosApplication& app = screen::app();
    // The sound needs both the player's effects setting and a configured clip; with either missing
    // the stage ends silently.
    if (app.vars().UseSFX && !app.config().CurAudioList.GameFailedClip.empty()) {
        app.platform().host.audio().playOneShot(app.config().CurAudioList.GameFailedClip);
    }
    // The callback captures nothing and looks everything up again, because the application or the
    // stage may be gone 1.3 seconds later. If the player is no longer in the game by then, no
    // retry window appears.
    Timer::AddDelayFunc(kResultDelay, [] {
        TovosApplication* application = TovosApplication::Singleton();
        if (application == nullptr || !screen::inGame()) {
            return;
        }
        // The retry window's data is refreshed before it is shown, so it does not open on an
        // earlier result.
        application->screens().run("UIRetry", "RefreshData");
        frame::showWindow("UIRetry");
    });
}

// A board that has not ended means the panel was a pause, so play resumes; an ended one leads to
// the purchase, or to nothing when no offer applies.
void UIGameEnd::OnPlayOnClicked() {
    GameLogic* board = screen::board();
    if (board == nullptr) {
        return;
    }
    if (board->GetGameFlow() != EGameState_End) {
        // The board resumes from the hide callback, which fetches it afresh instead of keeping the
        // pointer from the click.
        HideWindow([] {
            if (GameLogic* live = screen::board()) {
                live->ResumeGame();
            }
        });
        frame::showWindow("UIMainMenu");
        return;
    }
    // A stage that was won, or that gave up reshuffling, sells no play-on.
    if (!isOffer() || board->State().ResortFailed ||
        (board->IsStageFinish() && board->CheckGetEnoughScore())) {
        return;
    }
    // The item is settled before the window hides and is copied into the callback, so a later
    // change on the board cannot alter what is being bought.
    const PurchasedItem item = playOnItem();
    HideWindow([item] {
        GlobalVars& vars = screen::vars();
        vars.UsingItem = item;
        if (screen::coins() >= screen::price(item)) {
            frame::showWindow("UIPurchaseNoTarget");
            return;
        }
        // Cancelling for lack of coins clears the pending item and reopens this window, whose
        // OnShow works out the layout again, so the player can still quit or retry the purchase.
        vars.OnCancelFunc = [] {
            screen::vars().UsingItem = PurchasedItem::None;
            frame::showWindow(kWindowName);
        };
        frame::showWindow("UIPurchaseNotEnoughMoney");
    });
}

}  // namespace tovos
