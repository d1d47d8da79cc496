/*
 * Runs the show and hide sequence of a window around its effect players. ShowWindow and HideWindow
 * start the effects and enter a playing state; OnUpdate polls them and closes the sequence through
 * OnShowEffectPlayOver or OnHideEffectPlayOver, which deliver the stored notice. With no effect to
 * start, the same closing call is made at once. AfterCreate has to run first, since effects and
 * colliders are reached only through the lists it fills. Notices can show, hide or destroy the
 * window, so state is set before they run and tested again afterwards.
 */
#include "ui/UIWindow.h"

#include "platform/widgets/BoxCollider.h"
#include "ui/UIEffectPlayer.h"
#include "ui/UIToolkits.h"

namespace tovos {

using platform::ObjectHandle;
using platform::SceneObject;

UIWindow::~UIWindow() = default;

bool UIWindow::hasUIObject() const {
    return m_scene != nullptr && m_scene->isAlive(mUIObject);
}

void UIWindow::setVisible(bool visible) {
    if (visible) {
        ShowWindow();
    } else {
        HideWindow();
    }
}

void UIWindow::ShowWindow(WindowEffectFinished finished) {
    // Stored before the state is looked at, so the notice is kept even when the call below returns
    // early. During a running show it fires when that show ends; on a window already shown it
    // waits for the next completed show.
    m_showFinishEffect = std::move(finished);
    ShowWindow();
}

void UIWindow::HideWindow(WindowEffectFinished finished) {
    m_hideFinishEffect = std::move(finished);
    HideWindow();
}

void UIWindow::ShowWindow() {
    // PlayingHideEffect is let through, so a show can interrupt a hide. The hide notice then stays
    // stored until a later hide ends, and DoShowWindow turns the colliders back on.
    if (uiWindowState == UIWindowStateEnum::PlayingShowEffect ||
        uiWindowState == UIWindowStateEnum::Show) {
        return;
    }
    if (uiWindowState == UIWindowStateEnum::Hide) {
        // Delivers a hide notice stored while the window was already hidden.
        OnHideEffectPlayOver();
        if (uiWindowState != UIWindowStateEnum::Hide || m_released) {
            return;  // the notice showed (or destroyed) the window itself
        }
    }
    // The object is activated before the effects start, because anyEffectBusy ignores players on
    // inactive objects.
    DoShowWindow();
    bool started = false;
    for (UIEffectPlayer* effect : mEffectPlayerList) {
        if (effect->PlayWhileShowWindow) {
            effect->ShowEffect();
            started = true;
        }
    }
    uiWindowState = started ? UIWindowStateEnum::PlayingShowEffect : UIWindowStateEnum::Show;
    OnShow();
    UpdateUIData();
    UpdateLanguage();
    // Comes last, so the notice finds the data and texts already refreshed.
    if (!started) {
        OnShowEffectPlayOver();
    }
}

void UIWindow::HideWindow() {
    if (uiWindowState == UIWindowStateEnum::Hide ||
        uiWindowState == UIWindowStateEnum::PlayingHideEffect) {
        return;
    }
    if (uiWindowState == UIWindowStateEnum::PlayingShowEffect) {
        // The show completes, and its notice is delivered, before hiding starts.
        OnShowEffectPlayOver();
        if (uiWindowState != UIWindowStateEnum::Show || m_released) {
            return;  // the show notice hid (or destroyed) the window itself
        }
    }
    setCollidersEnabled(false);
    bool started = false;
    for (UIEffectPlayer* effect : mEffectPlayerList) {
        if (effect->PlayWhileHideWindow) {
            // The players get no notice of their own; the window learns of the end by polling
            // anyEffectBusy.
            effect->HideEffect(nullptr);
            started = true;
        }
    }
    // With effects running, deactivation is left to OnUpdate. Deactivating the object here would
    // make every player count as not busy and end the hide on the next step.
    if (started) {
        uiWindowState = UIWindowStateEnum::PlayingHideEffect;
    } else {
        uiWindowState = UIWindowStateEnum::Hide;
        DoHideWindow();
    }
    OnHide();
    if (!started) {
        OnHideEffectPlayOver();
    }
}

void UIWindow::HideWindowWithoutInvoke() {
    // Since the state is untouched, Visible() still answers true for a window that was shown.
    DoHideWindow();
}

void UIWindow::OnHideEffectPlayOver() {
    // The state changes before the notice runs, so a notice that calls ShowWindow is not turned
    // away as if the hide were still playing.
    uiWindowState = UIWindowStateEnum::Hide;
    setCollidersEnabled(true);
    invokeOnce(m_hideFinishEffect);
}

void UIWindow::OnShowEffectPlayOver() {
    uiWindowState = UIWindowStateEnum::Show;
    invokeOnce(m_showFinishEffect);
}

bool UIWindow::anyEffectBusy() {
    for (UIEffectPlayer* effect : mEffectPlayerList) {
        // A player waiting out a delay has made its own object inactive and does not hold the
        // window back. If the only effect has a Delay of 0.5 seconds, the next OnUpdate already
        // moves the window to Show.
        if (effect->owner().activeInHierarchy() && effect->IsPlaying()) {
            return true;
        }
    }
    return false;
}

void UIWindow::OnUpdate() {
    if (uiWindowState == UIWindowStateEnum::PlayingHideEffect && !anyEffectBusy()) {
        // Deactivation must precede the notice: a notice may show the window again, and the
        // reverse order would switch that new show off.
        DoHideWindow();
        OnHideEffectPlayOver();
    }
    if (uiWindowState == UIWindowStateEnum::PlayingShowEffect && !anyEffectBusy()) {
        OnShowEffectPlayOver();
    }
    // By index: a notice above may have released the window and emptied the list. This step
    // is what reaches effect players waiting out a delay (their object is inactive).
    for (std::size_t i = 0; i < mEffectPlayerList.size(); ++i) {
        mEffectPlayerList[i]->UpdateEffect();
    }
}

void UIWindow::ReleaseWindow() {
    // Both lists hold plain pointers to components of the UI object, so they are emptied before it
    // is destroyed.
    mEffectPlayerList.clear();
    m_colliders.clear();
    if (m_scene != nullptr) {
        m_scene->destroy(mUIObject);
    }
    mUIObject = {};
}

bool UIWindow::AddChildComponentMouseClick(std::string_view name, platform::ClickHandler callback) {
    if (!hasUIObject()) {
        return false;
    }
    return UIToolkits::AddChildComponentMouseClick(*m_scene, mUIObject, name, std::move(callback));
}

ObjectHandle UIWindow::getChild(std::string_view name) const {
    if (!hasUIObject()) {
        return {};
    }
    // Inactive first-level children are skipped here but not by AddChildComponentMouseClick, so a
    // button in a closed panel can be bound although this search does not find it.
    return UIToolkits::FindChildCheckActive(*m_scene, mUIObject, name);
}

platform::Rect UIWindow::GetChildRect(std::string_view name) const {
    const ObjectHandle child = getChild(name);
    if (!m_scene || !m_scene->isAlive(child)) {
        return {};
    }
    return UIToolkits::GetUIObjectScreenRect(*m_scene, child);
}

platform::Rect UIWindow::GetRect() const {
    if (!hasUIObject()) {
        return {};
    }
    return UIToolkits::GetUIObjectScreenRect(*m_scene, mUIObject);
}

void UIWindow::SetAnchor(ObjectHandle anchorObject) {
    SceneObject* object = m_scene != nullptr ? m_scene->get(mUIObject) : nullptr;
    if (object == nullptr) {
        return;
    }
    // Reparenting comes first because the position and scale below are relative to the new parent.
    // A local position of (120, -40, 5) becomes (0, 0, 5).
    m_scene->setParent(mUIObject, anchorObject);
    object->setLocalPosition({0.0f, 0.0f, object->localPosition().z});
    object->setLocalScale({1.0f, 1.0f, 1.0f});
}

void UIWindow::AfterCreate() {
    if (!hasUIObject()) {
        return;
    }
    mEffectPlayerList.clear();
    platform::findComponents<UIEffectPlayer>(*m_scene, mUIObject, mEffectPlayerList);
    for (UIEffectPlayer* effect : mEffectPlayerList) {
        effect->CreateEffect();
    }
    // Gathered after CreateEffect, so colliders added by an effect are included. Ones added later
    // are not switched by the window.
    m_colliders.clear();
    platform::findComponents<platform::BoxCollider>(*m_scene, mUIObject, m_colliders);
}

void UIWindow::DoShowWindow() {
    if (SceneObject* object = m_scene != nullptr ? m_scene->get(mUIObject) : nullptr) {
        object->setActive(true);
    }
    setCollidersEnabled(true);
}

void UIWindow::DoHideWindow() {
    if (SceneObject* object = m_scene != nullptr ? m_scene->get(mUIObject) : nullptr) {
        object->setActive(false);
    }
}

void UIWindow::setCollidersEnabled(bool enabled) {
    // Sets every collected collider alike. One that a screen disabled itself is enabled again by
    // the next show, before OnShow runs.
    for (platform::BoxCollider* collider : m_colliders) {
        collider->setEnabled(enabled);
    }
}

}  // namespace tovos
