/*
 * Runs the in-stage item bar, where three booster buttons and a free hint turn clicks into
 * purchase prompts or a hint on the board. Showing the bar picks the third button's stopper from
 * the stage data, then sets the greying and the left- or right-handed layout. After that the
 * per-frame update compares the live stopper and handedness with the values last drawn and redraws
 * only on a difference. Buying goes through the shared UsingItem variable, which is written before
 * a purchase window is opened.
 */
#include "screens/UIGameBottom1.h"

#include <string>

#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "board/GameLogic.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/widgets/Button.h"
#include "progress/GlobalVars.h"
#include "screens/InGameControls.h"
#include "screens/ScreenContext.h"

namespace tovos {

namespace {

// Indexes count from 0 but the scene names from 1, so index 0 gives "UseItem1Btn" and index 2
// gives "UseItem3Btn".
std::string buttonName(int index) {
    return "UseItem" + std::to_string(index + 1) + "Btn";
}

std::string coolDownName(int index) {
    return "CoolDown" + std::to_string(index + 1);
}

}  // namespace

void UIGameBottom1::OnCreate() {
    // The cool-down overlays start hidden, and UpdateItemButtons shows one again only while its
    // button is greyed.
    for (int i = 0; i < 3; ++i) {
        screen::setActive(*this, coolDownName(i), false);
    }
    AddChildComponentMouseClick(buttonName(0),
                                [this] { UserOrBuyItem(PurchasedItem::ItemInGame_Resort); });
    AddChildComponentMouseClick(buttonName(1),
                                [this] { UserOrBuyItem(PurchasedItem::ItemInGame_Hammer); });
    // The third button's item changes with the stage, so its click is resolved at click time
    // instead of binding a fixed item here.
    AddChildComponentMouseClick(buttonName(2), [this] { onThirdButton(); });
    AddChildComponentMouseClick("HintBtn", [] { showFreeHint(); });
    // The positions are recorded once, before applyHandedness has moved anything; recording them
    // later could store a mirrored x as the authored one.
    if (platform::Scene* objects = scene()) {
        for (int i = 0; i < 3; ++i) {
            rememberAuthoredX(*objects, buttonName(i));
        }
        rememberAuthoredX(*objects, "HintBtn");
    }
}

// Keeps the handle together with its x, so later layout passes need no name search. A name that is
// not found adds no entry, and applyHandedness then never touches that button.
void UIGameBottom1::rememberAuthoredX(const platform::Scene& objects, const std::string& name) {
    const platform::ObjectHandle handle = platform::findChild(objects, uiObject(), name);
    if (const platform::SceneObject* object = objects.get(handle)) {
        m_authoredX.push_back({handle, object->localPosition().x});
    }
}

// Each position is computed from the authored x and not from the current one, so repeated calls do
// not flip the bar back and forth: an authored x of 120 gives -120 for a left-handed player and
// 120 again after switching back.
void UIGameBottom1::applyHandedness() {
    // Stored before the scene check, so OnUpdate does not call this again every frame when there
    // is no scene.
    m_shownLeftHanded = screen::vars().Comfort.leftHanded;
    platform::Scene* objects = scene();
    if (objects == nullptr) {
        return;
    }
    // The bar is symmetric about its centre, so mirroring the buttons' x mirrors the bar.
    for (const AuthoredX& authored : m_authoredX) {
        if (platform::SceneObject* object = objects->get(authored.handle)) {
            platform::Vec3 position = object->localPosition();
            position.x = m_shownLeftHanded ? -authored.x : authored.x;
            object->setLocalPosition(position);
        }
    }
}

bool UIGameBottom1::showFreeHint() {
    GameLogic* board = screen::board();
    if (board == nullptr || board->GetGameFlow() != EGameState_Playing || !board->IsMoveAble()) {
        return false;
    }
    screen::playClick();
    // The board's own search: the first move in scan order, shown as the idle hint shows it.
    // It costs nothing and is no booster, so nothing is bought, counted or reported.
    if (!board->Help()) {
        return false;  // no move: the board finds that out by itself and reshuffles
    }
    board->ShowHelpAnim();
    return true;
}

void UIGameBottom1::OnShow() {
    const GameLogic* board = screen::board();
    if (board == nullptr) {
        return;
    }
    // The time limit is tested first, so a stage with both a time limit and chocolate offers the
    // time stopper.
    const StageData& played = board->State().PlayingStageData;
    if (played.TimeLimit > 0) {
        m_items[2] = PurchasedItem::ItemInGame_TimeStoper;
        screen::setSprite(*this, "Item3Icon", "item_timeStop");
    } else if (screen::vars().CurStageData.ChocolateCount > 0) {
        m_items[2] = PurchasedItem::ItemInGame_ChocoStoper;
        screen::setSprite(*this, "Item3Icon", "item_notAdd");
    } else {
        m_items[2] = PurchasedItem::None;
    }
    // A stage with neither a time limit nor chocolate hides the third button altogether.
    screen::setActive(*this, buttonName(2), m_items[2] != PurchasedItem::None);
    UpdateItemButtons();
    applyHandedness();
}

// Either stopper counts, whichever one the third button sells; without a board none is active.
bool UIGameBottom1::stopperActive() const {
    const GameLogic* board = screen::board();
    return board != nullptr && (board->State().IsStoppingTime || board->State().IsStopingChocoGrow);
}

void UIGameBottom1::UpdateItemButtons() {
    // Remembers the state being drawn; OnUpdate compares against it to know when the buttons are
    // out of date.
    m_shownStopper = stopperActive();
    for (int i = 0; i < 3; ++i) {
        if (i == 2 && m_items[2] == PurchasedItem::None) {
            continue;
        }
        // Only index 2 can be greyed, so this pass always enables the first two buttons and hides
        // their overlays.
        const bool greyed = i == 2 && m_shownStopper;
        if (auto* button = GetChildComponent<platform::Button>(buttonName(i))) {
            button->setEnabled(!greyed);
        }
        screen::setActive(*this, coolDownName(i), greyed);
    }
}

void UIGameBottom1::OnUpdate() {
    ScreenWindow::OnUpdate();
    // A stopper starts with its purchase and ends some moves later: follow it.
    if (Visible() && screen::vars().Comfort.leftHanded != m_shownLeftHanded) {
        applyHandedness();  // changed in the settings over a running stage
    }
    if (Visible() && stopperActive() != m_shownStopper) {
        UpdateItemButtons();
    }
}

void UIGameBottom1::onThirdButton() {
    const GameLogic* board = screen::board();
    if (board == nullptr) {
        return;
    }
    // Only the button's own stopper, and only while it is not running.
    if (m_items[2] == PurchasedItem::ItemInGame_TimeStoper && !board->State().IsStoppingTime) {
        UserOrBuyItem(PurchasedItem::ItemInGame_TimeStoper);
    } else if (m_items[2] == PurchasedItem::ItemInGame_ChocoStoper &&
               !board->State().IsStopingChocoGrow) {
        UserOrBuyItem(PurchasedItem::ItemInGame_ChocoStoper);
    }
}

// The balance only decides which window opens; no coins are taken here. Having exactly the price
// is enough: 10 coins for a price of 10 opens the purchase prompt.
void UIGameBottom1::UserOrBuyItem(PurchasedItem item) {
    const GameLogic* board = screen::board();
    if (board == nullptr || board->GetGameFlow() != EGameState_Playing || !board->IsMoveAble()) {
        return;
    }
    screen::playClick();
    GlobalVars& vars = screen::vars();
    vars.UsingItem = item;
    if (screen::coins() >= screen::price(item)) {
        // The hammer has its own window, while the reshuffle and both stoppers share
        // UIPurchaseNoTarget.
        frame::showWindow(item == PurchasedItem::ItemInGame_Hammer ? "UIPurchaseTarget"
                                                                   : "UIPurchaseNoTarget");
        return;
    }
    // Cancelling must clear the pending item, or UsingItem would go on naming a booster that was
    // not bought.
    vars.OnCancelFunc = [] { screen::vars().UsingItem = PurchasedItem::None; };
    frame::showWindow("UIPurchaseNotEnoughMoney");
}

}  // namespace tovos
