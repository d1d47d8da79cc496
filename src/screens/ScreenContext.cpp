/*
 * Gives the screens their way to the application singleton, the stored player data and their own
 * named child controls. Coin changes pass through one clamped read and one clamped write of the
 * same player-data key, so callers see a balance from 0 to the int32 maximum. The control setters
 * look the child up by name at each call, so they hold no pointer to a control that may have gone.
 */
#include "screens/ScreenContext.h"

#include <algorithm>
#include <limits>

#include "app/TovosApplication.h"
#include "config/TovosConfig.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "progress/GlobalVars.h"
#include "screens/UIMessageBox.h"
#include "ui/NumberDrawer.h"
#include "ui/UIWindowManager.h"

namespace tovos::screen {

namespace {

constexpr std::string_view kCoinKey = "coin";

void playClip(const std::string& clip) {
    if (!clip.empty()) {
        app().platform().host.audio().playOneShot(clip);
    }
}

}  // namespace

TovosApplication& app() {
    return *TovosApplication::Singleton();
}

GlobalVars& vars() {
    return app().vars();
}

bool inGame() {
    return app().CurStateEnum == Game;
}

std::string text(std::string_view key) {
    return app().texts().text(key);
}

int32_t coins() {
    return std::max(vars().getPlayerData(kCoinKey), 0);
}

void addCoins(int32_t delta) {
    // Summed in 64 bits so that a large reward cannot overflow before the clamp: 2147483000 + 1000
    // is kept as 2147483647, and 50 - 80 is kept as 0.
    const int64_t sum = static_cast<int64_t>(coins()) + delta;
    const int64_t kept = std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max());
    vars().setPlayerData(kCoinKey, static_cast<int32_t>(kept));
}

bool spendCoins(int32_t price) {
    // A negative price is refused because addCoins(-price) would then hand out coins; a price of 0
    // succeeds.
    if (price < 0 || coins() < price) {
        return false;
    }
    addCoins(-price);
    return true;
}

int32_t price(PurchasedItem item) {
    return std::max(TovosConfig::GetItemPrice(item), 0);
}

void playClick() {
    if (vars().UseSFX) {
        playClip(app().config().CurAudioList.ButtonClip);
    }
}

void playPurchase() {
    playClip(app().config().CurAudioList.PurchaseClip);
}

void setLabel(const UIWindow& window, std::string_view name, std::string text) {
    if (auto* label = window.GetChildComponent<platform::Label>(name)) {
        label->setText(std::move(text));
    }
}

void setSprite(const UIWindow& window, std::string_view name, std::string sprite) {
    if (auto* image = window.GetChildComponent<platform::Sprite>(name)) {
        image->setSpriteName(std::move(sprite));
    }
}

void setNumber(const UIWindow& window, std::string_view name, int32_t number, float duration) {
    if (auto* drawer = window.GetChildComponent<NumberDrawer>(name)) {
        drawer->SetNumber(number, duration);
    }
}

void setActive(const UIWindow& window, std::string_view name, bool active) {
    platform::Scene* scene = window.scene();
    if (scene == nullptr) {
        return;
    }
    if (platform::SceneObject* object =
            scene->get(platform::findChild(*scene, window.uiObject(), name))) {
        object->setActive(active);
    }
}

void showMessage(std::string message, WindowEffectFinished onOk) {
    UIWindowManager* windows = UIWindowManager::Singleton();
    WindowHandle<UIMessageBox> box =
        windows != nullptr ? windows->GetUIWindow<UIMessageBox>() : WindowHandle<UIMessageBox>();
    // Without a window manager or a message box the text is dropped and `onOk` never runs.
    if (!box) {
        return;
    }
    box->SetString(std::move(message));
    box->SetFunc(std::move(onOk));
    box->ShowWindow();
}

}  // namespace tovos::screen
