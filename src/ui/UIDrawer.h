#pragma once
// The immediate-mode drawer: code that wants a text, a sprite or a digit number on screen calls a
// draw operation with an identifier every frame. The widget is made from a template on the first
// call, updated on later calls, and removed after the first update in which it was not drawn
// (fading out first when its template carries an effect player). Positions are in UI units from
// the top-left anchor, y growing downward.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/scene/Scene.h"
#include "ui/UIWindow.h"

namespace tovos {

namespace platform {
class Sprite;
class UiAsset;
class Widget;
}  // namespace platform

class ResourceManager;
class UIEffectPlayer;
class UIWindowManager;

// The widget templates, in the order they are registered at start-up.
enum class UIDrawPrefab : int32_t {
    DefaultLabel = 0,           // "BaseTextLabel"
    OutlineTextLabel = 1,       // "OutlineTextLabel", the default for text
    ShadowTextLabel = 2,        // "ShadowTextLabel"
    BaseSpriteCommonAtlas = 3,  // "BaseSpriteCommonAtlas", the default for sprites
    BaseNumber = 4,             // "BaseNumber", the digit row of numbers
};

// One drawn widget.
struct UIDrawerData {
    bool DidDrawLastFrame = false;
    int32_t xPos = 0;
    int32_t yPos = 0;
    platform::Widget* uiWidget = nullptr;
    UIEffectPlayer* effectPlayer = nullptr;
    UIWindowStateEnum playingState = UIWindowStateEnum::Hide;
    std::string numberStartName;
    float curNumber = -100000.0f;
    platform::ObjectHandle transform;
    std::vector<platform::ObjectHandle> m_numSpriteList;
};

class UIDrawer {
  public:
    // Most templates that can be registered, and most widgets removed in one update.
    static constexpr int kMaxPrefabs = 10;
    static constexpr std::size_t kMaxRemovalsPerUpdate = 100;

    // The one drawer, parenting its widgets under the manager's DefaultAnchor (which must
    // outlive it). Fails, leaving the first in place, when a drawer exists.
    static Result<std::unique_ptr<UIDrawer>> create(UIWindowManager& windows);
    static UIDrawer* Singleton() { return s_singleton; }

    ~UIDrawer();
    UIDrawer(const UIDrawer&) = delete;
    UIDrawer& operator=(const UIDrawer&) = delete;

    // Stores the template in the next free slot and returns its id (0, 1, ...); -1 (logged) when
    // the template is missing or every slot is taken.
    int32_t AddPrefab(const platform::UiAsset* prefab);
    // Registers the five templates from the resource manager in their order and makes the
    // outlined label, the sprite and the number the defaults.
    void registerDefaultPrefabs(ResourceManager& resources);

    // A label from the template: made on first use, then its text and position follow.
    void DrawText(std::string_view id, int32_t x, int32_t y, std::string_view text,
                  int32_t prefabId);
    void DrawText(std::string_view id, int32_t x, int32_t y, std::string_view text);
    // The text table's string for the key, under the key as id.
    void DrawText(std::string_view textKey, int32_t x, int32_t y);
    // A sprite: the name applies only when it is made (a new name for the same id keeps the old
    // sprite); depth and position follow every call. Null when nothing could be made.
    platform::Sprite* DrawSprite(std::string_view id, int32_t x, int32_t y,
                                 std::string_view spriteName, int32_t prefabId);
    platform::Sprite* DrawSprite(std::string_view id, int32_t x, int32_t y,
                                 std::string_view spriteName);
    // A row of digit sprites named prefix + digit (prefix + "Point" for the point), redrawn only
    // when the value changes; leading zeros are hidden.
    void DrawNumber(std::string_view id, int32_t x, int32_t y, float value, std::string_view prefix,
                    float interval, int32_t intDigits, int32_t fractionDigits);

    // Once per frame after the window manager's step: widgets not drawn since the last update
    // fade out or go, at most kMaxRemovalsPerUpdate of them.
    void OnFrame();
    // Destroys the widget now; an unknown id logs "Remove an not exist obj id = <id>".
    void DestoryObj(std::string_view id);

    // The widget drawn under the id, or null.
    const UIDrawerData* find(std::string_view id) const;
    std::size_t widgetCount() const { return mDrawDataMap.size(); }

    int32_t fontDefaultPrefabID = 1;
    int32_t spriteDefaultPrefabID = 3;
    int32_t numDefaultPrefabID = 4;
    int32_t CurDepth = 0;
    float CurZ = 0.0f;
    static constexpr Anchor DefaultAnchor = Anchor::TopLeft;

  private:
    explicit UIDrawer(UIWindowManager& windows) : m_windows(windows) {}

    UIDrawerData* findData(std::string_view id);
    UIDrawerData* CreateWidget(std::string_view id, int32_t x, int32_t y, int32_t prefabId);
    void Show(UIDrawerData& data);
    // An existing widget drawn again: follows the position and restarts a fade-out.
    void redraw(UIDrawerData& data, int32_t x, int32_t y);
    void CreateNumber(UIDrawerData& data, float interval, int32_t intDigits,
                      int32_t fractionDigits);
    void drawDigits(UIDrawerData& data, float value, int32_t intDigits, int32_t fractionDigits);
    void setDigit(platform::ObjectHandle digit, const std::string& spriteName);

    static inline UIDrawer* s_singleton = nullptr;

    UIWindowManager& m_windows;
    std::array<const platform::UiAsset*, kMaxPrefabs> mPrefabs{};
    int32_t m_curPrefabCount = 0;
    std::map<std::string, UIDrawerData, std::less<>> mDrawDataMap;
    std::array<std::string, kMaxRemovalsPerUpdate> DataToRemove;
    std::string m_nameBuffer;
};

}  // namespace tovos
