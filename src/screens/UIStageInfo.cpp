/*
 * Presents a stage before play, takes the choice of boosters and starts the stage, either paid or
 * as practice. OnShow fills the window from the current stage and drops earlier choices, OnToggle
 * adds up the chosen boosters, and the coins are spent only in OnPlayClicked. Play and practice
 * both leave the boosters and the Practice flag in GlobalVars and meet in enterStage, which loads
 * the game or, when one is running, builds its board again. m_moneyCost has to match the toggles,
 * so they are reset together.
 */
#include "screens/UIStageInfo.h"

#include <optional>
#include <string>

#include "app/LoginState.h"
#include "app/StageBoardOptions.h"
#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "board/GameLogic.h"
#include "config/TovosConfig.h"
#include "platform/core/Log.h"
#include "platform/widgets/Toggle.h"
#include "progress/GlobalVars.h"
#include "screens/ScreenContext.h"

namespace tovos {

using frame::hideWindow;
using frame::showWindow;

namespace {

// Passed to TriggerDialog with the stage number before a replay starts.
constexpr int kDialogStageStart = 0;
constexpr float kTotalCountSeconds = 0.1f;

// Slots count from 0 in the code and from 1 in the layout: "Item" with slot 0 gives "Item1", to
// which callers add "Btn" or "Cost".
std::string slotName(std::string_view stem, int slot) {
    return std::string(stem) + std::to_string(slot + 1);
}

}  // namespace

void UIStageInfo::OnCreate() {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (auto* toggle = GetChildComponent<platform::Toggle>(slotName("Item", slot) + "Btn")) {
            toggle->setValueWithoutNotice(false);
            toggle->setOnChange([this](bool) { OnToggle(); });
        }
    }
    AddChildComponentMouseClick("CloseBtn", [this] {
        screen::playClick();
        OnCloseClicked();
    });
    // Both play buttons share one handler; RefreshTotalMoney decides which of them is shown.
    AddChildComponentMouseClick("PlayBtn", [this] { OnPlayClicked(); });
    AddChildComponentMouseClick("PlayPlayCoinBtn", [this] { OnPlayClicked(); });
    AddChildComponentMouseClick("PracticeBtn", [this] { onPracticeClicked(); });
    screen::setLabel(*this, "PlayBtnText", screen::text("Play"));
    screen::setLabel(*this, "PlayPlayCoinBtnText", screen::text("Play"));
    screen::app().screens().Set(kWindowName, "OnCloseClicked", [this] { OnCloseClicked(); });
}

void UIStageInfo::OnShow() {
    GlobalVars& vars = screen::vars();
    const StageData& stage = vars.CurStageData;
    const int32_t number = vars.CurStageNum;
    screen::setNumber(*this, "LevelNumber", number, 0.0f);

    // Stage numbers start at 1 and the array at 0, so stage 5 reads entry 4. A number outside the
    // array counts as having no stars.
    const bool known = number >= 1 && static_cast<size_t>(number) <= vars.StageStarArray.size();
    const int32_t stars = known ? vars.StageStarArray[static_cast<size_t>(number - 1)] : 0;
    // With two stars, Star1 and Star2 are lit and Star3 is dark.
    for (int k = 1; k <= 3; ++k) {
        screen::setSprite(*this, "Star" + std::to_string(k),
                          k <= stars ? "Star_Large" : "Star_Dark");
    }
    // Practice is offered only for a stage that has already earned a star.
    screen::setActive(*this, "PracticeBtn", stars > 0);

    // A stage with neither limit keeps the first slot's earlier kind.
    if (stage.StepLimit > 0) {
        // The step limit is tested first, so a stage with both limits offers extra steps.
        m_items[0] = PurchasedItem::ItemPreGame_PlusStep;
    } else if (stage.TimeLimit > 0) {
        m_items[0] = PurchasedItem::ItemPreGame_PlusTime;
    }
    m_items[1] = PurchasedItem::ItemPreGame_AddEatColor;
    m_items[2] = PurchasedItem::ItemPreGame_ExtraScore;
    screen::setSprite(*this, "Item1Icon", std::string(PurchasedItemName(m_items[0])));

    // OnToggle returns at once while this is set, so resetting the toggles is not taken for a
    // choice by the player.
    m_settingToggles = true;
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string cost = slotName("Item", slot) + "Cost";
        screen::setLabel(*this, cost, std::to_string(screen::price(m_items[slot])));
        if (auto* toggle = GetChildComponent<platform::Toggle>(slotName("Item", slot) + "Btn")) {
            toggle->setValueWithoutNotice(false);
            toggle->setEnabled(true);
        }
        // Boosters are open on every stage: the lock marks stay hidden.
        screen::setActive(*this, slotName("LockItem", slot), false);
        screen::setActive(*this, cost, true);
        screen::setSprite(*this, slotName("Background", slot), "Item_Large");
    }
    m_settingToggles = false;
    // Matches the toggles just switched off and must be set before RefreshTotalMoney reads it.
    m_moneyCost = 0;

    // The target shown is the last of the three star scores.
    screen::setNumber(*this, "StageTarget", stage.StarScore[2], 0.0f);
    hideWindow("UIMainMenu");
    RefreshTotalMoney();

    // The pointing hand of stage 2 borrows the tutorial window's pointer; it comes with the
    // tutorial window.
    screen::app().screens().run("UIFTUE", "PointAtStageInfoPlay");

    const std::vector<int32_t>& types = screen::app().config().StageTypeArray;
    // The list of types is checked apart from the list of stars, since the two may differ in
    // length. Anything outside it falls back to type 0, and the type then names both the icon and
    // the help text.
    const int32_t type = known && static_cast<size_t>(number) <= types.size()
                             ? types[static_cast<size_t>(number - 1)]
                             : 0;
    screen::setSprite(*this, "StageIcon", "MapPoint_Type" + std::to_string(type));
    screen::setLabel(*this, "StageInfoLabel",
                     screen::text("StageInfoHelpType" + std::to_string(type)));
    const std::optional<StageDifficulty> difficulty =
        screen::app().config().GetStageDifficulty(number);
    // Without a difficulty the label gets empty text, or it would keep the one of the stage shown
    // before.
    screen::setLabel(*this, "DifficultyLabel",
                     difficulty ? screen::text("StageInfo_Difficulty" +
                                               std::to_string(static_cast<int32_t>(*difficulty)))
                                : std::string());
}

// Swaps the free and the priced set of controls. With a cost of 0 the total is not written at all.
void UIStageInfo::RefreshTotalMoney() {
    const bool paying = m_moneyCost != 0;
    screen::setActive(*this, "Board", !paying);
    screen::setActive(*this, "PlayBtn", !paying);
    screen::setActive(*this, "BoardWithArrow", paying);
    screen::setActive(*this, "PlayPlayCoinBtn", paying);
    if (paying) {
        screen::setNumber(*this, "ItemTotalCost", m_moneyCost, kTotalCountSeconds);
    }
}

// Leaves StartStageItem alone, because OnPlayClicked fills it before this call and the stage still
// needs it. The play buttons are not redrawn either; that takes RefreshTotalMoney.
void UIStageInfo::ClearToggles() {
    m_settingToggles = true;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (auto* toggle = GetChildComponent<platform::Toggle>(slotName("Item", slot) + "Btn")) {
            if (toggle->value()) {
                toggle->setValueWithoutNotice(false);
            }
        }
    }
    m_settingToggles = false;
    m_moneyCost = 0;
}

// Adds the sum up anew from the slots instead of adjusting it: with prices 10 and 20 chosen it is
// 30, and switching the first off gives 20.
void UIStageInfo::OnToggle() {
    if (m_settingToggles) {
        return;
    }
    GlobalVars& vars = screen::vars();
    m_moneyCost = 0;
    // The toggle whose notice is being handled; its slot tells which booster the player was
    // reaching for.
    platform::Toggle* fired = platform::Toggle::current();
    int firedSlot = -1;
    for (int slot = 0; slot < kSlots; ++slot) {
        auto* toggle = GetChildComponent<platform::Toggle>(slotName("Item", slot) + "Btn");
        if (toggle != nullptr && toggle == fired) {
            firedSlot = slot;
        }
        if (toggle != nullptr && toggle->value()) {
            vars.StartStageItem[slot] = m_items[slot];
            m_moneyCost += screen::price(m_items[slot]);
        } else {
            vars.StartStageItem[slot] = PurchasedItem::None;
        }
    }
    // Coins equal to the cost are enough. With 25 coins and a cost of 30, the selection is dropped
    // and the booster just tapped is handed on.
    if (screen::coins() < m_moneyCost) {
        ClearToggles();
        PurchasedItem wanted = PurchasedItem::None;
        if (firedSlot >= 0) {
            vars.StartStageItem[firedSlot] = PurchasedItem::None;
            wanted = m_items[firedSlot];
        }
        // The next window opens from the callback of the hide. wanted is copied because this call
        // may have returned by then.
        HideWindow([this, wanted] { handOverToNotEnoughCoins(wanted); });
        return;
    }
    // The sound is for switching a booster on; no coins have been taken yet.
    if (fired != nullptr && fired->value()) {
        screen::playPurchase();
    }
    RefreshTotalMoney();
}

// The cancel function is in place before the window that may use it is shown. It clears UsingItem
// and reopens this window, where OnShow starts with no booster chosen.
void UIStageInfo::handOverToNotEnoughCoins(PurchasedItem wanted) {
    GlobalVars& vars = screen::vars();
    vars.OnCancelFunc = [] {
        screen::vars().UsingItem = PurchasedItem::None;
        showWindow(kWindowName);
    };
    vars.UsingItem = wanted;
    showWindow("UIPurchaseNotEnoughMoney");
}

void UIStageInfo::OnPlayClicked() {
    screen::playClick();
    // The balance may have changed since the last toggle, so it is checked again before anything
    // is recorded or spent.
    if (screen::coins() < m_moneyCost) {
        return;
    }
    TovosApplication& app = screen::app();
    GlobalVars& vars = app.vars();
    for (int slot = 0; slot < kSlots; ++slot) {
        auto* toggle = GetChildComponent<platform::Toggle>(slotName("Item", slot) + "Btn");
        if (toggle != nullptr && toggle->value()) {
            vars.StartStageItem[slot] = m_items[slot];
            app.SubmitUseItemData(PurchasedItemName(m_items[slot]));
        } else {
            vars.StartStageItem[slot] = PurchasedItem::None;
        }
    }
    // Must come before ClearToggles, which sets m_moneyCost to 0.
    screen::spendCoins(m_moneyCost);
    ClearToggles();
    vars.UseHeart();
    // Both ways in write this flag, as an earlier practice run may have left it set.
    vars.Practice = false;
    enterStage();
}

void UIStageInfo::onPracticeClicked() {
    screen::playClick();
    GlobalVars& vars = screen::vars();
    // Practice is the stage as it stands: no heart, no boosters, nothing paid.
    vars.StartStageItem.fill(PurchasedItem::None);
    ClearToggles();
    vars.Practice = true;
    enterStage();
}

void UIStageInfo::enterStage() {
    // A running game needs no loading screen: its board is rebuilt once this window is hidden.
    if (screen::inGame()) {
        HideWindow([] { startReplay(); });
        return;
    }
    hideWindow("UIMap");
    HideWindow();
    // The state changes only in the loading window's callback. The application is looked up again
    // there, since it may have gone in the meantime.
    showWindow("UILoading", [] {
        if (TovosApplication* application = TovosApplication::Singleton()) {
            application->ChangeState(Game);
        }
    });
    hideWindow("UIMainMenu");
}

void UIStageInfo::startReplay() {
    TovosApplication& app = screen::app();
    // Captures nothing, because a dialog may run it later. It therefore checks again that the
    // application, the game and the board are still there.
    auto restart = [] {
        TovosApplication* application = TovosApplication::Singleton();
        if (application == nullptr || !screen::inGame() || application->board() == nullptr) {
            return;
        }
        GameLogic& board = *application->board();
        const Status built = board.Init(stageBoardOptions(application->vars()), -1);
        if (!built.ok()) {
            logError("Stage " + std::to_string(application->vars().CurStageNum) +
                     " cannot be replayed: " + built.error().message);
            return;
        }
        board.PlayStartEffect();
        showWindow("UIMainMenu");
        showWindow("UIGameHead1");
        showWindow("UIGameBottom1");
    };
    const ScreenOperations::DialogTrigger& trigger = app.screens().TriggerDialog;
    // A trigger that is set receives restart and decides when to run it; without one the replay
    // starts at once.
    if (trigger) {
        trigger(app.vars().CurStageNum, kDialogStageStart, restart);
    } else {
        restart();
    }
}

void UIStageInfo::OnCloseClicked() {
    HideWindow();
    // Closing over a running stage leaves that stage for the map; otherwise only the main menu,
    // hidden by OnShow, has to come back.
    if (screen::inGame()) {
        TovosApplication& app = screen::app();
        app.ChangeState(Login);
        showWindow("UIMainMenu");
        showWindow("UIMap");
        LoginState::setFlow(LoginFlow_Map);
    } else {
        showWindow("UIMainMenu");
    }
    ClearToggles();
    screen::app().screens().run("UIFTUE", "HideStageInfoPointer");
}

}  // namespace tovos
