/*
 * Runs the prompt for a player short of hearts, with a live countdown to the next one. Hearts come
 * from coins or a rewarded video; after a coin purchase the prompt may go straight on to the stage
 * info. When coins are short it gives way to the purchase window and leaves a cancel handler in
 * GlobalVars that ends in Close. Close picks the screen to return to from the app state and the
 * open windows.
 */
#include "screens/UINoMoreHearts.h"

#include <algorithm>

#include "app/LoginState.h"
#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "board/GameLogic.h"
#include "platform/core/Log.h"
#include "platform/widgets/Sprite.h"
#include "progress/GlobalVars.h"
#include "screens/ScreenContext.h"

namespace tovos {

namespace {

constexpr int32_t kHeartsBought = 5;

}  // namespace

void UINoMoreHearts::OnCreate() {
    AddChildComponentMouseClick("CloseBtn", [this] {
        screen::playClick();
        Close();
    });
    AddChildComponentMouseClick("Buy5HeartBtn", [this] { buyFiveHearts(); });
    AddChildComponentMouseClick("Buy1HeartBtn", [this] { watchVideo(); });
    screen::app().screens().Set(kWindowName, "Close", [this] { Close(); });
}

void UINoMoreHearts::OnUpdate() {
    ScreenWindow::OnUpdate();
    if (!Visible()) {
        return;
    }
    // Refilled here too, so a prompt left open over a stage counts hearts as the map does.
    screen::vars().RefreshHeart();
    // Comes after the refill, so a heart just gained already counts.
    refreshCountdown();
}

void UINoMoreHearts::refreshCountdown() {
    GlobalVars& vars = screen::vars();
    auto* heart = GetChildComponent<platform::Sprite>("HeartToCull");
    // Nothing to count down at full hearts; the interval test also keeps the division below from
    // dividing by zero.
    if (vars.HeartCount >= GlobalVars::kMaxHearts || vars.heartInterval() <= 0) {
        if (heart != nullptr) {
            heart->setFillAmount(1.0f);
        }
        return;
    }
    const int64_t interval = static_cast<int64_t>(vars.heartInterval()) * 1000;
    // Held between 0 and the full interval, so a clock that disagrees cannot push the fill outside
    // 0 to 1.
    const int64_t remaining =
        std::clamp<int64_t>(interval - vars.millisecondsSinceHeartTime(), 0, interval);
    screen::setNumber(*this, "MinNumber", static_cast<int32_t>(remaining / 60000), 0.0f);
    screen::setNumber(*this, "SecNumber", static_cast<int32_t>((remaining / 1000) % 60), 0.0f);
    if (heart != nullptr) {
        const double seconds = static_cast<double>(remaining / 1000);
        // The heart fills as time passes: with 450 of 1800 seconds left it is 1 - 0.25 = 0.75
        // full.
        heart->setFillAmount(static_cast<float>(1.0 - seconds / vars.heartInterval()));
    }
}

void UINoMoreHearts::Close() {
    HideWindow();
    TovosApplication& app = screen::app();
    if (app.CurStateEnum == Game) {
        // The board is cleared while the app is still in the game state, before the change to
        // Login.
        if (GameLogic* board = app.board()) {
            board->ClearGame();
        }
        app.ChangeState(Login);
        frame::showWindow("UIMainMenu");
        frame::showWindow("UIMap");
        LoginState::setFlow(LoginFlow_Map);
    } else if (!frame::isOpen("UIMap")) {
        // Opened over the title screen (a new player without hearts): back to it.
        frame::showWindow("UILogin");
    }
}

void UINoMoreHearts::ContinuePlay() {
    if (!NeedOpenStageInfoAfterClose) {
        return;
    }
    TovosApplication& app = screen::app();
    GlobalVars& vars = app.vars();
    // Loaded into a local record first, so a failed load leaves the current stage data untouched
    // and the prompt open.
    StageData record = StageData::CreateStageData();
    const Status loaded = record.LoadStageData(vars.CurStageNum, app.platform().textAssets);
    if (!loaded.ok()) {
        logError(loaded.error().message);
        return;
    }
    vars.CurStageData = std::move(record);
    frame::hideWindow("UILogin");
    frame::showWindow("UIStageInfo");
    HideWindow();
}

void UINoMoreHearts::buyFiveHearts() {
    screen::playClick();
    GlobalVars& vars = screen::vars();
    // At full hearts there is nothing to buy.
    if (vars.HeartCount >= GlobalVars::kMaxHearts) {
        return;
    }
    const int32_t cost = screen::price(PurchasedItem::Item_Hearts);
    if (screen::spendCoins(cost)) {
        screen::app().SubmitUseItemData("BuyHearts");
        // The hearts are added in the message's notice, and before ContinuePlay, so the stage info
        // opens with the new count.
        screen::showMessage(screen::text("PurchaseSucceed"), [this] {
            screen::vars().AddHeart(kHeartsBought);
            ContinuePlay();
        });
        return;
    }
    // Hides without Close, which would give up a running stage; that happens only if the purchase
    // is cancelled.
    HideWindow();
    vars.UsingItem = PurchasedItem::Item_Hearts;
    frame::showWindow("UIPurchaseNotEnoughMoney");
    vars.OnCancelFunc = [this] {
        screen::vars().UsingItem = PurchasedItem::None;
        Close();
    };
}

void UINoMoreHearts::watchVideo() {
    screen::playClick();
    AdvertisingService& adverts = *screen::app().services().advertising;
    if (!adverts.IsRewardedVideoReady()) {
        screen::showMessage("Vedio not ready");
        return;
    }
    // The heart is added in the callback, not here, and the prompt stays open.
    screen::app().showRewardedVideo([] { screen::vars().AddHeart(1); });
}

}  // namespace tovos
