/*
 * Runs the stage map: it finds the scene objects once, then keeps the stage buttons, marker, heart
 * panel, clouds, help effect and blur in step with GlobalVars. When the show effect ends and
 * AvailabeStageCount is ahead of HeadStagePos, a marker slide begins; the per-frame step advances
 * it, and its end stores the new HeadStagePos, redraws the buttons and later opens the stage by
 * itself. A map tutorial suspends that step through InMapFTUE. A stage click loads the stage
 * record into the shared variables and shows the stage info, or the hearts prompt when no heart is
 * left.
 */
#include "screens/UIMap.h"

#include <algorithm>

// Sections: creation · buttons and marker · show and hide · per-frame step · effects · clicks

#include <cmath>
#include <string>

#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "config/TovosConfig.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Search.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/SpringMover.h"
#include "platform/widgets/Sprite.h"
#include "progress/GlobalVars.h"
#include "runtime/Timer.h"
#include "screens/ScreenContext.h"
#include "screens/UINoMoreHearts.h"
#include "ui/StageNumber.h"
#include "ui/UIWindowManager.h"

namespace tovos {

using frame::hideWindow;
using frame::isOpen;
using frame::showWindow;

namespace {

constexpr float kMapSpring = 1000.0f;
// Vertical distance between the two cloud pictures, and the length after which their scrolling
// repeats.
constexpr float kCloudPeriod = 1135.0f;
constexpr float kDelayedClickSeconds = 1.0f;

// Picks the background sprite by the width of the stage number: 7 gives 1, 42 gives 2, 100 and
// above give 3.
int32_t digitCount(int32_t stage) {
    return stage >= 100 ? 3 : stage >= 10 ? 2 : 1;
}

UIWindow* heartPanel() {
    return UIWindowManager::Singleton()->GetUIWindow(UIMap::kHeartPanelName).get();
}

}  // namespace

// ---------------------------------------------------------------- creation

void UIMap::OnCreate() {
    m_newStageNumber = -1;
    UIWindowManager& windows = *UIWindowManager::Singleton();
    windows.CreateWindow(kHeartPanelName, Anchor::TopLeft);

    GlobalVars& vars = screen::vars();
    vars.loadStageProgress();
    // The first showing scrolls to the newest unlocked stage; a click later replaces this with the
    // stage clicked.
    vars.LastStage = vars.AvailabeStageCount;

    platform::Scene& scene = *this->scene();
    m_mapObj = platform::findChild(scene, uiObject(), "MapObj");
    if (platform::SceneObject* map = object(m_mapObj)) {
        // A mover added here starts disabled, so the map stays where it is until MoveTo gives it a
        // target.
        auto* mover = map->getComponent<platform::SpringMover>();
        if (mover == nullptr) {
            mover = &map->addComponent<platform::SpringMover>();
            mover->setEnabled(false);
        }
        mover->setStrength(kMapSpring);
    }
    if (UIWindow* panel = heartPanel()) {
        panel->AddChildComponentMouseClick("HeartBtn", [this] { onHeartButton(); });
        panel->AddChildComponentMouseClick("StoreBtn", [this] { onStoreButton(); });
    }
    m_head = platform::findChild(scene, uiObject(), "Head");
    // The clouds are searched for in the whole scene, not under this window, so OnShow and OnHide
    // switch them on and off themselves.
    m_clouds = {platform::findObject(scene, "Cloud"), platform::findObject(scene, "Cloud2")};
    for (platform::ObjectHandle cloud : m_clouds) {
        setActive(cloud, false);
    }
    m_blocker = platform::findChild(scene, uiObject(), "Blocker");
    for (int i = 0; i < 3; ++i) {
        m_blurSprites[static_cast<std::size_t>(i)] =
            platform::findChild(scene, uiObject(), "MapPicBlur" + std::to_string(i));
        setActive(m_blurSprites[static_cast<std::size_t>(i)], false);
    }

    // One slot per stage even when its button is missing, so that entry n - 1 always belongs to
    // stage n. A missing button leaves empty handles in its slot, and the refresh methods skip it.
    m_stages.assign(static_cast<std::size_t>(std::max(vars.TotalStageCount, 0)), StageSlot{});
    for (int32_t n = 1; n <= vars.TotalStageCount; ++n) {
        const platform::ObjectHandle button =
            platform::findChild(scene, uiObject(), "Stage" + std::to_string(n));
        if (!scene.isAlive(button)) {
            logError("There's no Stage" + std::to_string(n) + " Button");
            continue;
        }
        StageSlot& slot = m_stages[static_cast<std::size_t>(n - 1)];
        slot.button = button;
        for (platform::ObjectHandle child : object(button)->children()) {
            if (object(child)->name() == "StageNumber") {
                slot.number = child;
            }
        }
    }

    ScreenOperations& operations = screen::app().screens();
    operations.Set(kWindowName, "RefreshButtons", [this] { RefreshButtons(); });
}

// Turns a stored handle into a pointer at the moment of use; null means there is no scene or no
// such object, and callers must expect it.
platform::SceneObject* UIMap::object(platform::ObjectHandle handle) const {
    return scene() != nullptr ? scene()->get(handle) : nullptr;
}

void UIMap::setActive(platform::ObjectHandle handle, bool active) const {
    if (platform::SceneObject* found = object(handle)) {
        found->setActive(active);
    }
}

// Takes stage numbers from 1. Anything outside the list, such as stage 0 or one past the last,
// gives an empty handle instead of reading out of bounds.
platform::ObjectHandle UIMap::stageButton(int32_t stage) const {
    if (stage < 1 || static_cast<std::size_t>(stage) > m_stages.size()) {
        return {};
    }
    return m_stages[static_cast<std::size_t>(stage - 1)].button;
}

// ---------------------------------------------------------------- buttons and marker

void UIMap::RefreshButtonStar(int32_t stage) {
    platform::SceneObject* button = object(stageButton(stage));
    if (button == nullptr) {
        return;
    }
    const std::vector<int32_t>& stars = screen::vars().StageStarArray;
    const std::size_t index = static_cast<std::size_t>(stage - 1);
    // A stage with no entry in the star list counts as 0 stars. With 2 earned, Star1 and Star2 are
    // shown and Star3 is hidden.
    const int32_t earned = index < stars.size() ? stars[index] : 0;
    for (int32_t j = 1; j <= 3; ++j) {
        setActive(platform::findChild(*scene(), button->handle(), "Star" + std::to_string(j)),
                  earned >= j);
    }
}

void UIMap::RefreshButton(int32_t index) {
    const int32_t stage = index + 1;
    platform::SceneObject* button = object(stageButton(stage));
    if (button == nullptr) {
        return;
    }
    const GlobalVars& vars = screen::vars();
    // Opens by HeadStagePos, not by AvailabeStageCount: with HeadStagePos 4, indexes 0 to 3 are
    // open, so stages 1 to 4. A stage just unlocked therefore stays hidden until the marker slide
    // has finished and stored its position.
    const bool open = vars.DeveloperMode || index < vars.HeadStagePos;
    RefreshButtonStar(stage);
    if (open) {
        const bool marker = stage == vars.HeadStagePos;
        const std::vector<int32_t>& types = screen::app().config().StageTypeArray;
        const int32_t type = static_cast<std::size_t>(index) < types.size()
                                 ? types[static_cast<std::size_t>(index)]
                                 : 0;
        for (platform::ObjectHandle child : button->children()) {
            platform::SceneObject* background = object(child);
            if (background->name() != "BtnBackground") {
                continue;
            }
            if (auto* sprite = background->getComponent<platform::Sprite>()) {
                // The sprite name is put together from state, stage type and digit count: stage 12
                // of type 1 gives "CurMapPoint_Type1Num2" under the marker and
                // "MapPoint_Type1Num2" otherwise.
                sprite->setSpriteName(std::string(marker ? "CurMapPoint_Type" : "MapPoint_Type") +
                                      std::to_string(type) + "Num" +
                                      std::to_string(digitCount(stage)));
                sprite->setSize(marker ? platform::Vec2{122, 112} : platform::Vec2{74, 74});
            }
            // The two sprites differ in size, so each has its own offset; z is kept so that the
            // drawing depth does not change.
            const platform::Vec3 at = background->localPosition();
            background->setLocalPosition(marker ? platform::Vec3{2, 25, at.z}
                                                : platform::Vec3{4, 18, at.z});
        }
        const StageSlot& slot = m_stages[static_cast<std::size_t>(index)];
        setActive(slot.number, true);
        if (platform::SceneObject* number = object(slot.number)) {
            if (auto* digits = number->getComponent<StageNumber>()) {
                digits->draw();
            }
        }
        if (auto* click = button->getComponent<platform::Button>()) {
            click->setEnabled(true);
        }
    }
    button->setActive(open);
    if (auto* click = button->getComponent<platform::Button>()) {
        // Set again at each refresh; the handler captures the stage number by value, so it does
        // not depend on this call's locals.
        click->setOnClick([this, stage] { OnStageClicked(stage); });
    }
}

void UIMap::RefreshButtons() {
    for (int32_t i = 0; i < static_cast<int32_t>(m_stages.size()); ++i) {
        RefreshButton(i);
    }
    if (platform::SceneObject* head = object(m_head)) {
        // Every button is done first, then the marker is put over the newest unlocked stage. An
        // OnShowEffectPlayOver slide moves it back to the stage before as it starts.
        head->setLocalPosition(headPositionOver(screen::vars().AvailabeStageCount));
    }
}

// Uses the button's x and y, raised by HeadYOffset, but the marker's own z. Without a button the
// result is the origin plus that offset.
platform::Vec3 UIMap::headPositionOver(int32_t stage) const {
    platform::Vec3 at{};
    if (platform::SceneObject* button = object(stageButton(stage))) {
        at = button->localPosition();
    }
    if (platform::SceneObject* head = object(m_head)) {
        at.z = head->localPosition().z;
    }
    at.y += HeadYOffset;
    return at;
}

void UIMap::MoveTo(platform::Vec3 position) {
    platform::SceneObject* map = object(m_mapObj);
    if (map == nullptr) {
        return;
    }
    // The picture's bottom edge stays at the screen's bottom for the first stages, and its top
    // edge at the screen's top for the last ones: nothing beyond the picture scrolls into view.
    const int32_t height = screen::app().Height();
    // Half of what the picture has beyond the screen: at height 1136 it is (2046 - 1136) / 2 =
    // 455. A screen taller than the picture gives 0, which keeps the map centred.
    const float limit = static_cast<float>(std::max(kMapHeight - height, 0) / 2);
    if (auto* mover = map->getComponent<platform::SpringMover>()) {
        // The map moves opposite to the place it should show: a button at y 900 asks for -900,
        // which the limit of 455 cuts to -455.
        mover->setTarget({0.0f, std::clamp(-position.y, -limit, limit), 0.0f});
        mover->setEnabled(true);
    }
}

// Only arms the slide; updateMarker moves it. For stage 2 the first tutorial part runs beforehand,
// and while InMapFTUE is set the countdown stands still, so the slide begins at full length
// afterwards.
void UIMap::OpenNewButton(int32_t stage) {
    m_newStageNumber = stage;
    m_newStageMoveTime = HeadMoveTime;
    if (stage == 2) {
        startMapTutorial(1);
    }
}

void UIMap::startMapTutorial(int part) {
    GlobalVars& vars = screen::vars();
    // Set before the call, so that a tutorial which clears the flag during it is not overruled
    // afterwards.
    vars.InMapFTUE = true;
    // The tutorial window registers these and clears InMapFTUE when its steps end; without it
    // there is no tutorial and the map carries on.
    const bool started = screen::app().screens().run(
        "UIFTUE", part == 1 ? "StartMapTutorial1" : "StartMapTutorial2");
    if (started) {
        hideWindow(kHeartPanelName);
    } else {
        vars.InMapFTUE = false;
    }
}

// ---------------------------------------------------------------- show and hide

void UIMap::OnShow() {
    showWindow(kHeartPanelName);
    if (UIWindow* panel = heartPanel()) {
        screen::setNumber(*panel, "MoneyNumber", screen::coins(), 0.1f);
    }
    showWindow("UIMainMenu");
    for (platform::ObjectHandle cloud : m_clouds) {
        setActive(cloud, true);
    }
    setActive(m_blocker, false);
    const GlobalVars& vars = screen::vars();
    // Developer mode opens all stages, which buttons drawn earlier may not show yet.
    if (vars.DeveloperMode) {
        RefreshButtons();
    }
    if (platform::SceneObject* last = object(stageButton(vars.LastStage))) {
        MoveTo(last->localPosition());
    }
}

void UIMap::OnShowEffectPlayOver() {
    ScreenWindow::OnShowEffectPlayOver();
    const GlobalVars& vars = screen::vars();
    // True when a stage was unlocked since the marker last came to rest, for example HeadStagePos
    // 4 with AvailabeStageCount 5. It waits for the show effect to end, so the slide is seen in
    // full.
    if (vars.HeadStagePos < vars.AvailabeStageCount) {
        OpenNewButton(vars.AvailabeStageCount);
    }
}

void UIMap::OnHide() {
    for (platform::ObjectHandle cloud : m_clouds) {
        setActive(cloud, false);
    }
    SetStageHelp(false);
    hideWindow(kHeartPanelName);
    // An unfinished slide starts again at the next show: the marker was not stored yet.
    m_newStageNumber = -1;
    // The slide switches the blocker on each frame, so hiding the map halfway would otherwise
    // leave it on.
    setActive(m_blocker, false);
}

void UIMap::OnHideEffectPlayOver() {
    ScreenWindow::OnHideEffectPlayOver();
    // Hiding the map stops the blur step, so a fade still under way is cut off here.
    for (platform::ObjectHandle blur : m_blurSprites) {
        setActive(blur, false);
    }
}

// ---------------------------------------------------------------- per-frame step

void UIMap::OnUpdate() {
    ScreenWindow::OnUpdate();
    if (state() != UIWindowStateEnum::Show) {
        return;
    }
    GlobalVars& vars = screen::vars();
    // Hearts are refilled before the panel is drawn, so the count and countdown belong to the same
    // moment. Both go on during a tutorial; marker, clouds, help effect and blur wait.
    vars.RefreshHeart();
    updateHeartPanel();
    if (vars.InMapFTUE) {
        return;
    }
    updateMarker(screen::app().platform().host.frameTime());
    updateClouds();
    // Asked for on every frame, which brings the effect back after the stage info closes;
    // SetStageHelp returns early when nothing changes.
    if (!stageInfoVisible()) {
        SetStageHelp(true);
    }
    updateBlur();
}

void UIMap::updateHeartPanel() {
    UIWindow* panel = heartPanel();
    if (panel == nullptr) {
        return;
    }
    const GlobalVars& vars = screen::vars();
    // This also brings the panel back after startMapTutorial hid it, once InMapFTUE is cleared.
    if (!panel->Visible()) {
        if (!vars.InMapFTUE) {
            panel->ShowWindow();
        }
        return;
    }
    screen::setSprite(*panel, "HeartNum", "Large_" + std::to_string(vars.HeartCount));
    screen::setNumber(*panel, "MoneyNumber", screen::coins(), 0.1f);
    const bool counting = vars.HeartCount < GlobalVars::kMaxHearts;
    screen::setActive(*panel, "TimeNumber", counting);
    if (counting) {
        // The interval is in seconds and the elapsed time in milliseconds, so the interval is
        // scaled in 64 bits. The floor of 0 keeps an overdue heart from showing negative time.
        // With 754321 ms left the panel reads 12 minutes and 34 seconds.
        const int64_t remaining = std::max<int64_t>(
            static_cast<int64_t>(vars.heartInterval()) * 1000 - vars.millisecondsSinceHeartTime(),
            0);
        screen::setNumber(*panel, "MinNumber", static_cast<int32_t>(remaining / 60000), 0.0f);
        screen::setNumber(*panel, "SecNumber", static_cast<int32_t>((remaining / 1000) % 60), 0.0f);
    }
}

void UIMap::updateMarker(float frameTime) {
    const int32_t stage = m_newStageNumber;
    if (stage == -1) {
        return;
    }
    m_newStageMoveTime -= frameTime;
    if (m_newStageMoveTime >= 0.0f) {
        setActive(m_blocker, true);
        const platform::Vec3 from = headPositionOver(stage - 1);
        const platform::Vec3 to = headPositionOver(stage);
        // Runs from 0 to 1 as the time runs out: with 0.25 s of the 1 s left, t is 0.75 and the
        // marker is three quarters of the way. The end points are computed anew each frame from
        // the buttons.
        const float t = 1.0f - m_newStageMoveTime / HeadMoveTime;
        if (platform::SceneObject* head = object(m_head)) {
            head->setLocalPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                                    from.z + (to.z - from.z) * t});
        }
        return;
    }
    finishMarker(stage);
}

// Places the marker exactly, since the last slide frame may stop short of t = 1. HeadStagePos has
// to be updated before the buttons are redrawn, because RefreshButton decides from it which are
// open and which has the marker.
void UIMap::finishMarker(int32_t stage) {
    GlobalVars& vars = screen::vars();
    RefreshButtonStar(stage);
    AddStagePartile(stage);
    if (platform::SceneObject* head = object(m_head)) {
        head->setLocalPosition(headPositionOver(stage));
    }
    vars.HeadStagePos = vars.AvailabeStageCount;
    vars.setPlayerData("HeadStagePos", vars.HeadStagePos);
    RefreshButton(stage - 1);
    // The previous stage is redrawn to lose its marker look: for stage 5, index 4 gains it and
    // index 3 gives it up.
    if (stage > 1) {
        RefreshButton(stage - 2);
    }
    m_newStageNumber = -1;
    setActive(m_blocker, false);
    if (stage == 2) {
        startMapTutorial(2);
        return;
    }
    // The new stage opens by itself a moment later, unless the player has moved on.
    Timer::AddDelayFunc(kDelayedClickSeconds, [stage] {
        // Looks the map up again instead of capturing this, because the window may be gone when
        // the timer fires. A hidden map, an open stage info, the hearts prompt or a tutorial each
        // cancel the automatic click.
        UIWindowManager* windows = UIWindowManager::Singleton();
        WindowHandle<UIMap> map =
            windows != nullptr ? windows->GetUIWindow<UIMap>() : WindowHandle<UIMap>();
        if (!map || map->state() != UIWindowStateEnum::Show || map->stageInfoVisible() ||
            isOpen("UINoMoreHearts") || screen::vars().InMapFTUE) {
            return;
        }
        map->OnStageClicked(stage);
    });
}

void UIMap::updateClouds() {
    platform::SceneObject* first = object(m_clouds[0]);
    platform::SceneObject* second = object(m_clouds[1]);
    platform::SceneObject* map = object(m_mapObj);
    if (first == nullptr || second == nullptr || map == nullptr) {
        return;
    }
    platform::Vec3 a = first->localPosition();
    // The clouds move at twice the map's speed, which gives depth. At map y -700 the product -1400
    // wraps to -265, and the second cloud sits one period higher at 870; at map y 300 they stand
    // at 600 and -535.
    a.y = std::fmod(map->localPosition().y * 2.0f, kCloudPeriod);
    first->setLocalPosition(a);
    platform::Vec3 b = second->localPosition();
    b.y = a.y > 0.0f ? a.y - kCloudPeriod : a.y + kCloudPeriod;
    second->setLocalPosition(b);
}

// The first blur picture's active state tells whether the blur is on, so a fade in starts once
// when the stage info appears, and the fade out when it goes.
void UIMap::updateBlur() {
    platform::SceneObject* firstBlur = object(m_blurSprites[0]);
    if (firstBlur == nullptr) {
        return;
    }
    const auto tweenOf = [this](platform::ObjectHandle blur) {
        platform::SceneObject* found = object(blur);
        return found != nullptr ? found->getComponent<platform::TweenAlpha>() : nullptr;
    };
    if (stageInfoVisible() && !firstBlur->activeSelf()) {
        for (platform::ObjectHandle blur : m_blurSprites) {
            setActive(blur, true);
            if (auto* tween = tweenOf(blur)) {
                tween->playForward();
            }
        }
        if (auto* tween = tweenOf(m_blurSprites[0])) {
            // Drops the handler left by an earlier fade out, which would switch the pictures off
            // at the end of this fade in.
            tween->tween().setOnFinished(nullptr);
        }
    } else if (!stageInfoVisible() && firstBlur->activeSelf()) {
        for (platform::ObjectHandle blur : m_blurSprites) {
            if (auto* tween = tweenOf(blur)) {
                tween->playReverse();
            }
        }
        if (auto* tween = tweenOf(m_blurSprites[0])) {
            // The pictures must stay active until the reverse fade ends, or it would not be seen.
            // Without a tween on the first picture there is no end to wait for, and they go off at
            // once.
            tween->tween().setOnFinished([this] {
                for (platform::ObjectHandle blur : m_blurSprites) {
                    setActive(blur, false);
                }
            });
        } else {
            for (platform::ObjectHandle blur : m_blurSprites) {
                setActive(blur, false);
            }
        }
    }
}

bool UIMap::stageInfoVisible() const {
    const UIWindow* info = UIWindowManager::Singleton()->GetUIWindow("UIStageInfo").get();
    return info != nullptr && info->Visible();
}

// ---------------------------------------------------------------- effects

void UIMap::SetStageHelp(bool on) {
    platform::Scene& scene = *this->scene();
    if (!m_helpMade) {
        // Marked before the attempt, so a prefab that gives no object is not tried again on every
        // frame.
        m_helpMade = true;
        m_helpParticle = UIWindowManager::Singleton()->InstancePreb("LevelHelpEffect");
        setActive(m_helpParticle, false);
    }
    platform::SceneObject* effect = object(m_helpParticle);
    // Already in the wanted state: repeated calls must not restart the particles. The target
    // button is therefore chosen at the moment the effect is switched on.
    if (effect == nullptr || effect->activeSelf() == on) {
        return;
    }
    auto* particles = platform::findComponentBelow<platform::ParticleSystem>(scene, m_helpParticle);
    if (!on) {
        if (particles != nullptr) {
            particles->stop();
        }
        effect->setActive(false);
        return;
    }
    const platform::ObjectHandle button = stageButton(screen::vars().AvailabeStageCount);
    if (!scene.isAlive(button)) {
        return;
    }
    effect->setActive(true);
    scene.setParent(m_helpParticle, button);
    effect->setLocalPosition({});
    if (particles != nullptr) {
        particles->play(true);
    }
}

void UIMap::AddStagePartile(int32_t stage) {
    platform::Scene& scene = *this->scene();
    const platform::ObjectHandle button = stageButton(stage);
    if (!scene.isAlive(button)) {
        return;
    }
    const platform::ObjectHandle effect =
        UIWindowManager::Singleton()->InstancePreb("LevelOpenedEffect");
    if (!scene.isAlive(effect)) {
        return;
    }
    scene.setParent(effect, button);
    // Position zero under the new parent puts the effect right on the button.
    scene.get(effect)->setLocalPosition({});
    if (auto* particles = platform::findComponentBelow<platform::ParticleSystem>(scene, effect)) {
        particles->play(true);
    }
}

// ---------------------------------------------------------------- clicks

void UIMap::OnStageClicked(int32_t stage) {
    // The help effect returns by itself on a later frame if no stage info opens.
    SetStageHelp(false);
    screen::playClick();
    TovosApplication& app = screen::app();
    GlobalVars& vars = app.vars();
    // Stored before hearts are checked, because the hearts prompt reads CurStageNum to open this
    // stage after a purchase. LastStage makes the map scroll here at its next showing.
    vars.CurStageNum = stage;
    vars.CurStageData = StageData::CreateStageData();
    vars.LastStage = stage;
    if (vars.HeartCount >= 1) {
        const Status loaded = vars.CurStageData.LoadStageData(stage, app.platform().textAssets);
        if (!loaded.ok()) {
            logError(loaded.error().message);
            return;
        }
        showWindow("UIStageInfo");
        return;
    }
    if (auto prompt = app.windows()->GetUIWindow<UINoMoreHearts>()) {
        // Lets ContinuePlay in the prompt go on to the stage info once hearts are bought.
        prompt->NeedOpenStageInfoAfterClose = true;
        prompt->ShowWindow();
    }
}

void UIMap::onHeartButton() {
    const GlobalVars& vars = screen::vars();
    if (vars.HeartCount >= GlobalVars::kMaxHearts) {
        return;
    }
    screen::playClick();
    if (stageInfoVisible()) {
        hideWindow("UIStageInfo");
    }
    if (auto prompt = screen::app().windows()->GetUIWindow<UINoMoreHearts>()) {
        // Opened for the hearts alone, with no stage chosen, so a purchase must not lead on to a
        // stage info.
        prompt->NeedOpenStageInfoAfterClose = false;
        prompt->ShowWindow();
    }
}

void UIMap::onStoreButton() {
    screen::playClick();
    GlobalVars& vars = screen::vars();
    if (stageInfoVisible()) {
        hideWindow("UIStageInfo");
        // The store takes the place of the stage info, and cancelling brings it back.
        vars.OnCancelFunc = [] { showWindow("UIStageInfo"); };
    } else {
        // Opened from the map alone: closing the store does nothing more.
        vars.OnCancelFunc = nullptr;
    }
    showWindow("UIStore");
}

}  // namespace tovos
