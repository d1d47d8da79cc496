/*
 * Lets the player confirm the hammer on one marked cell. OnShow picks a default cell and hooks the
 * board, so that a tapped cell comes back through SetTarget, which stores it in the shared
 * UsingItemTarget and moves the marker. Confirming hides the window first and buys in the hide
 * callback, using whatever item and target are stored at that moment. The marker is a scene object
 * found or created on demand, since it can vanish with its scene.
 */
#include "screens/UIPurchaseTarget.h"

#include <string>

#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "board/GameLogic.h"
#include "platform/widgets/Sprite.h"
#include "progress/GlobalVars.h"
#include "screens/BoosterPurchase.h"
#include "screens/ScreenContext.h"

namespace tovos {

namespace {

constexpr std::string_view kMarkerName = "TargetBlock";
constexpr int kMarkerDepth = 40;  // above the tovos
constexpr float kMarkerSize = 96.0f;

// A cell the hammer may hit: an idle tovo of a plain colour; on a jelly stage, on jelly.
bool qualifies(const GameLogic& board, int32_t x, int32_t y) {
    const TovoBlock* block = board.GetBlock(x, y);
    // The colour test is a range check, so it depends on the plain colours lying together in the
    // enum, from Purple to Cyan.
    if (block == nullptr || block->color < EColor_Purple || block->color > EColor_Cyan ||
        block->CurState != BlockState::Normal) {
        return false;
    }
    const StageData& stage = board.State().PlayingStageData;
    // On any other stage the jelly test is skipped; on a jelly stage either single or double jelly
    // is enough.
    return stage.Target != GameTarget::ClearJelly ||
           stage.CheckFlag(x, y, GridFlag::Jelly | GridFlag::JellyDouble);
}

}  // namespace

void UIPurchaseTarget::OnCreate() {
    AddChildComponentMouseClick("ConfirmBtn", [this] { onConfirmClicked(); });
    AddChildComponentMouseClick("CancelBtn", [this] { OnCancelClicked(); });
    screen::app().screens().Set(kWindowName, "OnCancelClicked", [this] { OnCancelClicked(); });
    setMarkerActive(false);
}

platform::ObjectHandle UIPurchaseTarget::targetMarker() {
    platform::Scene& scene = screen::app().platform().scene;
    // The cached handle is good only while its object lives; after that the marker is looked up by
    // name again, or rebuilt.
    if (scene.isAlive(m_target)) {
        return m_target;
    }
    m_target = platform::findObject(scene, kMarkerName);
    if (!scene.isAlive(m_target)) {
        // The board's scene has no marker of its own: make one over the board's cells.
        const platform::ObjectHandle area = platform::findObject(scene, "GameArea");
        if (!scene.isAlive(area)) {
            return {};
        }
        m_target = scene.create(std::string(kMarkerName), area);
        auto& mark = scene.get(m_target)->addComponent<platform::Sprite>();
        mark.setSpriteName("HammerTarget");
        mark.setSize({kMarkerSize, kMarkerSize});
        mark.setDepth(kMarkerDepth);
        // A new marker stays hidden until SetTarget has a cell to put it on.
        scene.get(m_target)->setActive(false);
    }
    return m_target;
}

void UIPurchaseTarget::setMarkerActive(bool active) {
    const platform::ObjectHandle marker = targetMarker();
    // With neither a marker nor a GameArea the handle is empty, and the call then does nothing.
    if (platform::SceneObject* object = screen::app().platform().scene.get(marker)) {
        object->setActive(active);
    }
}

Position UIPurchaseTarget::defaultTarget(const GameLogic& board) {
    const int32_t columns = GameLogic::BlockCountX;
    const int32_t rows = GameLogic::BlockCountY;
    // Centre of the range in use, rounded down by integer division: columns 1 to 8 give (1 + 8) /
    // 2 = 4.
    const int32_t cx = (board.State().BlockXStart + board.State().BlockXEnd) / 2;
    const int32_t cy = (board.State().BlockYStart + board.State().BlockYEnd) / 2;
    Position found = Position::UnAvailablePos;
    // Column by column from the centre, wrapping round; a later column's find replaces an
    // earlier one, so the pass that ends back at the centre column decides.
    for (int32_t i = 0; i <= columns; ++i) {
        const int32_t x = (cx + i) % columns;
        for (int32_t j = 0; j < rows; ++j) {
            const int32_t y = (cy + j) % rows;
            if (qualifies(board, x, y)) {
                found = Position(x, y);
                // Leaves only the row loop, so each column offers its first match counted from cy.
                break;
            }
        }
    }
    return found;
}

void UIPurchaseTarget::SetTarget(Position position) {
    GlobalVars& vars = screen::vars();
    // Stored before the marker is looked up, so the target counts even when no marker can be
    // shown.
    vars.UsingItemTarget = position;
    const platform::ObjectHandle marker = targetMarker();
    platform::SceneObject* object = screen::app().platform().scene.get(marker);
    if (object == nullptr) {
        return;
    }
    const GameLogic* board = screen::app().board();
    if (!position.IsAvailable() || board == nullptr) {
        object->setActive(false);
        return;
    }
    object->setActive(true);
    // The board's y is negated for the scene, and the marker keeps its own z.
    object->setLocalPosition({board->GetXPosF(position.x), -board->GetYPosF(position.x, position.y),
                              object->localPosition().z});
}

void UIPurchaseTarget::OnShow() {
    screen::app().screens().run("UIGameHead1", "ShowCoin");
    const PurchasedItem item = screen::vars().UsingItem;
    const std::string name(PurchasedItemName(item));
    const int32_t cost = screen::price(item);
    screen::setLabel(*this, "IntroduceLabel", screen::text("Use_" + name));
    screen::setLabel(*this, "CostLabel", std::to_string(cost));
    screen::setNumber(*this, "CoinNumber", cost, 0.0f);
    screen::setLabel(*this, "CostIntLabel", screen::text("UIPurchaseTarget_cost"));
    screen::setLabel(*this, "ConfirmLabel", screen::text("UIPurchaseTarget_confirm"));
    screen::setLabel(*this, "CancelLabel", screen::text("UIPurchaseTarget_cancel"));
    // A target left from an earlier showing must not be hit.
    SetTarget(Position::UnAvailablePos);
    if (GameLogic* board = screen::app().board()) {
        // The first hook reads UsingItem at each call, so the board sees a cancelled or changed
        // item at once.
        board->SetBoosterHooks(
            {[] { return screen::vars().UsingItem; }, [this](Position cell) { SetTarget(cell); }});
        SetTarget(defaultTarget(*board));
    }
}

void UIPurchaseTarget::OnHide() {
    // Hides only the marker. UsingItemTarget must outlast the hiding, because the confirm callback
    // still reads it.
    setMarkerActive(false);
}

void UIPurchaseTarget::OnHideEffectPlayOver() {
    ScreenWindow::OnHideEffectPlayOver();
    screen::app().screens().run("UIGameHead1", "HideCoin");
}

void UIPurchaseTarget::onConfirmClicked() {
    screen::playClick();
    const PurchasedItem item = screen::vars().UsingItem;
    HideWindow([this, item] {
        GlobalVars& vars = screen::vars();
        // Without a valid target (or with another item pending) this is a cancel.
        if (item == PurchasedItem::ItemInGame_Hammer && vars.UsingItem == item &&
            vars.UsingItemTarget.IsAvailable()) {
            if (buyAndUseBooster(item, vars.UsingItemTarget)) {
                vars.UsingItem = PurchasedItem::None;
            }
        }
        // Drops the item after a refused purchase or a missing target as well, but leaves alone an
        // item that was set while the prompt was hiding.
        if (vars.UsingItem == item) {
            vars.UsingItem = PurchasedItem::None;
        }
        vars.UsingItemTarget = Position::UnAvailablePos;
        setMarkerActive(false);
    });
}

void UIPurchaseTarget::OnCancelClicked() {
    screen::playClick();
    // Cleared before hiding, so taps during the hide effect no longer find a pending item.
    screen::vars().UsingItem = PurchasedItem::None;
    HideWindow();
    // If the game had already ended, the player returns to the end prompt.
    if (GameLogic* board = screen::app().board();
        board != nullptr && board->GetGameFlow() == EGameState_End) {
        frame::showWindow("UIGameEnd");
    }
}

}  // namespace tovos
