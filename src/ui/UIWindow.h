#pragma once
// A window: one screen or dialog, paired with one instance of the UI asset of the same name (its
// UI object). It shows and hides through a four-state machine that waits for the effect players
// of its UI object, and delivers one-shot notices when a show or a hide has finished.
//
// Screens derive from UIWindow and override its hooks, calling the base version first where the
// base does something (OnUpdate, OnHideEffectPlayOver, OnShowEffectPlayOver). A screen that
// overrides ShowWindow() or HideWindow() adds `using UIWindow::ShowWindow;` (or HideWindow) so
// the notice forms stay callable on it.
//
// A window whose UI asset could not be loaded has no UI object; it still runs its state machine
// (its notices fire at once), so a flow waiting on it never hangs. Windows belong to the window
// manager; keep a WindowHandle, not a pointer, across frames.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/widgets/Button.h"
#include "ui/WindowEffectFinished.h"

namespace tovos {

namespace platform {
class BoxCollider;
}

class UIEffectPlayer;

enum class UIWindowStateEnum : int32_t {
    Hide = 0,               // UI object inactive, not stepped
    PlayingShowEffect = 1,  // active, show effects still playing
    Show = 2,               // active and settled
    PlayingHideEffect = 3,  // active, hide effects still playing, colliders disabled
};

// The nine screen anchors, indexing the manager's anchor objects ("<Name>Anchor" in the scene).
enum class Anchor : int32_t {
    Center = 0,
    TopLeft = 1,
    Top = 2,
    TopRight = 3,
    Left = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};
inline constexpr int kAnchorCount = 9;

class UIWindow {
  public:
    UIWindow() = default;
    virtual ~UIWindow();
    UIWindow(const UIWindow&) = delete;
    UIWindow& operator=(const UIWindow&) = delete;

    // --- show and hide ---

    // The show sequence; does nothing while showing or shown.
    virtual void ShowWindow();
    // Stores the notice as the pending show notice (replacing one), then shows. The notice fires
    // when the window next completes a show, within this call when there is no effect to wait on.
    void ShowWindow(WindowEffectFinished finished);
    // The hide sequence; does nothing while hidden or hiding.
    virtual void HideWindow();
    // Stores the notice as the pending hide notice, then hides. On a hidden window the notice
    // waits for the next ShowWindow, which delivers it first.
    void HideWindow(WindowEffectFinished finished);

    // True unless hidden: a window playing its hide effect still counts as visible.
    bool Visible() const { return uiWindowState != UIWindowStateEnum::Hide; }
    void setVisible(bool visible);
    UIWindowStateEnum state() const { return uiWindowState; }
    // Deactivates the UI object, leaving the state and the notices as they are.
    void HideWindowWithoutInvoke();

    // End of a hide: state Hide, colliders enabled, pending hide notice delivered.
    virtual void OnHideEffectPlayOver();
    // End of a show: state Show, pending show notice delivered.
    virtual void OnShowEffectPlayOver();

    // --- hooks ---

    // Called once after the UI object exists; screens look up their controls here.
    virtual void OnCreate() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    // Refresh displayed data; called on every show and by the manager's refresh calls.
    virtual void UpdateUIData() {}
    // Refresh localized texts; called on every show.
    virtual void UpdateLanguage() {}
    virtual void OnRepaint() {}
    // Called just before the window is released on destruction.
    virtual void OnDestory() {}
    // Per-frame step while not hidden: finishes a show or hide once no effect is busy, then
    // steps every effect player.
    virtual void OnUpdate();
    // Empties the effect-player list and destroys the UI object.
    virtual void ReleaseWindow();

    // --- controls of the UI object ---

    // Makes the callback the only click handler of the named object's button; false when the
    // object or its button is missing.
    bool AddChildComponentMouseClick(std::string_view name, platform::ClickHandler callback);
    // The named object's T (null when missing).
    template <class T>
    T* GetChildComponent(std::string_view name) const {
        return m_scene != nullptr ? platform::findComponent<T>(*m_scene, mUIObject, name) : nullptr;
    }
    // The named object found among the active children (inactive first-level children skipped).
    platform::ObjectHandle getChild(std::string_view name) const;
    // Screen rectangle of the named active child; all zeros when missing.
    platform::Rect GetChildRect(std::string_view name) const;
    platform::Rect GetRect() const;

    // --- creation, used by the window manager ---

    // Parents the UI object under the anchor at (0, 0) keeping its z, scale 1.
    void SetAnchor(platform::ObjectHandle anchorObject);
    // Collects the effect players (creating their effects) and the colliders of the UI object.
    void AfterCreate();
    void DoShowWindow();
    void DoHideWindow();

    const std::string& name() const { return prefabName; }
    platform::ObjectHandle uiObject() const { return mUIObject; }
    bool hasUIObject() const;
    platform::Scene* scene() const { return m_scene; }
    // True once the manager has destroyed the window; handles to it read as none from then on.
    bool isReleased() const { return m_released; }
    // Counts up with every window the manager creates: orders windows by creation.
    uint64_t creationSerial() const { return m_creationSerial; }

  protected:
    friend class UIWindowManager;

    // True when some effect player's object is active and it still plays.
    bool anyEffectBusy();
    void setCollidersEnabled(bool enabled);

    std::string prefabName;
    platform::ObjectHandle mUIObject;
    Anchor mAnchor = Anchor::Center;
    std::vector<UIEffectPlayer*> mEffectPlayerList;
    UIWindowStateEnum uiWindowState = UIWindowStateEnum::Hide;
    WindowEffectFinished m_hideFinishEffect;
    WindowEffectFinished m_showFinishEffect;
    std::vector<platform::BoxCollider*> m_colliders;

  private:
    platform::Scene* m_scene = nullptr;
    bool m_released = false;
    uint64_t m_creationSerial = 0;
};

// A reference to a window that goes stale safely: get() answers null once the window has been
// destroyed through the manager. The pointer it gives is valid for the current call chain only.
template <class T = UIWindow>
class WindowHandle {
  public:
    WindowHandle() = default;
    explicit WindowHandle(std::weak_ptr<T> window) : m_window(std::move(window)) {}

    T* get() const {
        const std::shared_ptr<T> window = m_window.lock();
        return window != nullptr && !window->isReleased() ? window.get() : nullptr;
    }
    T* operator->() const { return get(); }
    // Only on a handle known to be live.
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    template <class U>
    WindowHandle<U> as() const {
        return WindowHandle<U>(std::dynamic_pointer_cast<U>(m_window.lock()));
    }

  private:
    std::weak_ptr<T> m_window;
};

}  // namespace tovos
