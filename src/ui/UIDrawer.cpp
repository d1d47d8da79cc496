/*
 * Keeps one record per identifier in mDrawDataMap and matches the widgets in the scene to the draw
 * calls of each frame. A draw call finds its record or has CreateWidget make one, updates the
 * content and sets DidDrawLastFrame. OnFrame reads and clears that flag, advances playingState,
 * starts fade-outs and destroys what is finished, so it has to run after the frame's draw calls.
 * Templates must be registered before the first draw, because widgets are instantiated from their
 * slots.
 */
#include "ui/UIDrawer.h"

#include <cmath>

#include "config/TextTable.h"
#include "platform/core/Log.h"
#include "platform/scene/Search.h"
#include "platform/scene/UiAsset.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "runtime/ResourceManager.h"
#include "ui/UIEffectPlayer.h"
#include "ui/UIWindowManager.h"

namespace tovos {

using platform::ObjectHandle;
using platform::SceneObject;

Result<std::unique_ptr<UIDrawer>> UIDrawer::create(UIWindowManager& windows) {
    if (s_singleton != nullptr) {
        std::string message = "UIDrawer: an instance already exists";
        logError(message);
        return Error{std::move(message)};
    }
    // The constructor is private, so std::make_unique cannot be used. The caller owns the drawer;
    // s_singleton only points at it.
    std::unique_ptr<UIDrawer> drawer(new UIDrawer(windows));
    s_singleton = drawer.get();
    return drawer;
}

// Clearing the pointer lets create succeed again once this drawer is gone.
UIDrawer::~UIDrawer() {
    if (s_singleton == this) {
        s_singleton = nullptr;
    }
}

// Only the pointer is stored, so the template must stay alive while widgets may still be made from
// it. A failed call uses up no slot.
int32_t UIDrawer::AddPrefab(const platform::UiAsset* prefab) {
    if (prefab == nullptr) {
        logError("UIDrawer: a widget template is missing");
        return -1;
    }
    if (m_curPrefabCount >= kMaxPrefabs) {
        logError("UIDrawer: no free template slot for " + prefab->rootName());
        return -1;
    }
    mPrefabs[m_curPrefabCount] = prefab;
    return m_curPrefabCount++;
}

// On an empty drawer the ids come out as 0 to 4, matching UIDrawPrefab. The defaults take the
// returned ids, so they still point at their own templates if an earlier one was missing and the
// rest moved down a slot. A default of -1 is rejected later by CreateWidget.
void UIDrawer::registerDefaultPrefabs(ResourceManager& resources) {
    AddPrefab(resources.GetUIPrefabByName("BaseTextLabel"));
    fontDefaultPrefabID = AddPrefab(resources.GetUIPrefabByName("OutlineTextLabel"));
    AddPrefab(resources.GetUIPrefabByName("ShadowTextLabel"));
    spriteDefaultPrefabID = AddPrefab(resources.GetUIPrefabByName("BaseSpriteCommonAtlas"));
    numDefaultPrefabID = AddPrefab(resources.GetUIPrefabByName("BaseNumber"));
}

// The map's transparent comparison looks up a string_view without building a string. The returned
// pointer stays valid while other ids come and go, until this entry is erased.
UIDrawerData* UIDrawer::findData(std::string_view id) {
    const auto it = mDrawDataMap.find(id);
    return it != mDrawDataMap.end() ? &it->second : nullptr;
}

const UIDrawerData* UIDrawer::find(std::string_view id) const {
    const auto it = mDrawDataMap.find(id);
    return it != mDrawDataMap.end() ? &it->second : nullptr;
}

UIDrawerData* UIDrawer::CreateWidget(std::string_view id, int32_t x, int32_t y, int32_t prefabId) {
    if (prefabId < 0 || prefabId >= kMaxPrefabs || mPrefabs[prefabId] == nullptr) {
        logError("Use Undefine PrefabID : " + std::to_string(prefabId) + " " + std::string(id));
        return nullptr;
    }
    platform::Scene& scene = m_windows.scene();
    // The old object must go first: its handle is lost when the record is reset below.
    if (UIDrawerData* old = findData(id)) {
        scene.destroy(old->transform);
    }
    const ObjectHandle instance =
        mPrefabs[prefabId]->instantiate(scene, m_windows.anchorObject(DefaultAnchor));
    SceneObject* object = scene.get(instance);
    // Drawing y grows downward, so y = 30 becomes local y -30.
    object->setLocalPosition({static_cast<float>(x), -static_cast<float>(y), CurZ});
    object->setLocalScale({1.0f, 1.0f, 1.0f});

    UIDrawerData& data = mDrawDataMap[std::string(id)];
    // A reused entry starts over, dropping old digit handles and the old number prefix.
    data = UIDrawerData{};
    data.xPos = x;
    data.yPos = y;
    data.transform = instance;
    data.uiWidget = object->getComponent<platform::Widget>();
    // The root's own widget is preferred, then one below it. If neither exists, uiWidget stays
    // null and the draw methods skip the content.
    if (data.uiWidget == nullptr) {
        data.uiWidget = platform::findComponentBelow<platform::Widget>(scene, instance);
    }
    // ShowSimpleUIEffect builds its tweens from the resting position and scale, so CreateEffect
    // has to follow the placement above. Every player found is prepared, but only the first is
    // kept in the record and driven by Show and OnFrame.
    std::vector<UIEffectPlayer*> effects;
    platform::findComponents<UIEffectPlayer>(scene, instance, effects);
    for (UIEffectPlayer* effect : effects) {
        effect->CreateEffect();
    }
    data.effectPlayer = effects.empty() ? nullptr : effects.front();
    return &data;
}

// With an effect, the state stays PlayingShowEffect until OnFrame finds that the player has
// stopped.
void UIDrawer::Show(UIDrawerData& data) {
    if (data.effectPlayer != nullptr) {
        data.effectPlayer->ShowEffect();
        data.playingState = UIWindowStateEnum::PlayingShowEffect;
    } else {
        data.playingState = UIWindowStateEnum::Show;
    }
}

void UIDrawer::redraw(UIDrawerData& data, int32_t x, int32_t y) {
    // The object is moved only when the requested position changes, so repeated calls do not
    // overwrite a slide in progress. Its z is kept.
    if (data.xPos != x || data.yPos != y) {
        data.xPos = x;
        data.yPos = y;
        if (SceneObject* object = m_windows.scene().get(data.transform)) {
            object->setLocalPosition(
                {static_cast<float>(x), -static_cast<float>(y), object->localPosition().z});
        }
    }
    // Drawn again while fading out, or after it faded: it shows again rather than staying
    // invisible until it is removed.
    if (data.effectPlayer != nullptr &&
        (data.playingState == UIWindowStateEnum::PlayingHideEffect ||
         data.playingState == UIWindowStateEnum::Hide)) {
        Show(data);
    }
}

void UIDrawer::DrawText(std::string_view id, int32_t x, int32_t y, std::string_view text,
                        int32_t prefabId) {
    UIDrawerData* data = findData(id);
    if (data == nullptr) {
        data = CreateWidget(id, x, y, prefabId);
        if (data == nullptr) {
            return;
        }
        // The text is set before Show, so the widget never starts its effect with the template's
        // text.
        if (auto* label = dynamic_cast<platform::Label*>(data->uiWidget)) {
            label->setText(std::string(text));
        }
        Show(*data);
    } else {
        auto* label = dynamic_cast<platform::Label*>(data->uiWidget);
        // Drawing the same text every frame leaves the label untouched.
        if (label != nullptr && label->text() != text) {
            label->setText(std::string(text));
        }
        redraw(*data, x, y);
    }
    data->DidDrawLastFrame = true;
}

void UIDrawer::DrawText(std::string_view id, int32_t x, int32_t y, std::string_view text) {
    DrawText(id, x, y, text, fontDefaultPrefabID);
}

void UIDrawer::DrawText(std::string_view textKey, int32_t x, int32_t y) {
    const TextTable* table = TextTable::Singleton();
    // Without a text table the label is still made, with an empty text.
    const std::string text = table != nullptr ? table->GetString(textKey) : std::string();
    DrawText(textKey, x, y, text, fontDefaultPrefabID);
}

platform::Sprite* UIDrawer::DrawSprite(std::string_view id, int32_t x, int32_t y,
                                       std::string_view spriteName, int32_t prefabId) {
    UIDrawerData* data = findData(id);
    // This is null when the template's widget is not a sprite; the widget is still tracked and
    // moved, but the caller gets null.
    auto* sprite = data != nullptr ? dynamic_cast<platform::Sprite*>(data->uiWidget) : nullptr;
    if (data == nullptr) {
        data = CreateWidget(id, x, y, prefabId);
        if (data == nullptr) {
            return nullptr;
        }
        sprite = dynamic_cast<platform::Sprite*>(data->uiWidget);
        if (sprite != nullptr) {
            sprite->setSpriteName(std::string(spriteName));
            sprite->setDepth(CurDepth);
            sprite->makePixelPerfect();
        }
        if (SceneObject* object = m_windows.scene().get(data->transform)) {
            // This replaces the CurZ applied by CreateWidget, so the sprite is placed at z 0.
            object->setLocalPosition({static_cast<float>(x), -static_cast<float>(y), 0.0f});
        }
        Show(*data);
    } else {
        if (sprite != nullptr) {
            sprite->setDepth(CurDepth);
        }
        redraw(*data, x, y);
    }
    data->DidDrawLastFrame = true;
    return sprite;
}

platform::Sprite* UIDrawer::DrawSprite(std::string_view id, int32_t x, int32_t y,
                                       std::string_view spriteName) {
    return DrawSprite(id, x, y, spriteName, spriteDefaultPrefabID);
}

// Lays out the digit row once, when the number is made; later calls do not change its spacing or
// length. The template's first child serves as the leftmost digit and is copied for the others.
// All start inactive until drawDigits shows the ones it needs.
void UIDrawer::CreateNumber(UIDrawerData& data, float interval, int32_t intDigits,
                            int32_t fractionDigits) {
    platform::Scene& scene = m_windows.scene();
    const SceneObject* number = scene.get(data.transform);
    if (number == nullptr || number->children().empty()) {
        logError("UIDrawer: the number template has no digit sprite");
        return;
    }
    const ObjectHandle digitTemplate = number->children()[0];
    SceneObject* templateObject = scene.get(digitTemplate);
    templateObject->setActive(false);
    templateObject->setLocalPosition({0.0f, 0.0f, templateObject->localPosition().z});
    data.m_numSpriteList.push_back(digitTemplate);

    // The extra one is the decimal point: 3 integer and 2 fraction digits need 3 + 2 + 1 = 6
    // sprites. With an interval of 20 they sit at x = 0, 20, 40, 60, 80 and 100.
    const int count = std::max(0, intDigits) + (fractionDigits > 0 ? fractionDigits + 1 : 0);
    const int step = static_cast<int>(interval);
    for (int k = 1; k < count; ++k) {
        const ObjectHandle copy = scene.instantiate(digitTemplate, data.transform);
        SceneObject* digit = scene.get(copy);
        digit->setLocalScale(templateObject->localScale());
        digit->setLocalPosition({static_cast<float>(k * step), 0.0f, 0.0f});
        digit->setActive(false);
        data.m_numSpriteList.push_back(copy);
    }
}

void UIDrawer::setDigit(ObjectHandle digit, const std::string& spriteName) {
    if (SceneObject* object = m_windows.scene().get(digit)) {
        if (auto* sprite = object->getComponent<platform::Sprite>()) {
            sprite->setSpriteName(spriteName);
            sprite->setDepth(CurDepth);
        }
    }
}

// Fills the integer part from the ones place leftward, then the point and the fraction rightward.
// For 42.5 with 3 integer digits and 1 fraction digit, the sprites get 0, 4, 2, Point and 5; first
// ends at 1, so the leading 0 is hidden.
void UIDrawer::drawDigits(UIDrawerData& data, float value, int32_t intDigits,
                          int32_t fractionDigits) {
    data.curNumber = value;
    const std::vector<ObjectHandle>& digits = data.m_numSpriteList;
    const int n = std::min<int>(std::max(0, intDigits), static_cast<int>(digits.size()));
    // A number is drawn from its size, not its sign; truncated like the game counts.
    const int64_t v = static_cast<int64_t>(std::fabs(value));
    // Starting at the ones place keeps a single 0 visible when the value is 0. With no integer
    // digits this is -1, which the last loop raises to 0.
    int first = n - 1;
    int64_t weight = 1;
    for (int i = 0; i < n; ++i, weight *= 10) {
        const int digit = static_cast<int>((v / weight) % 10);
        const int index = n - 1 - i;
        m_nameBuffer = data.numberStartName;
        m_nameBuffer += static_cast<char>('0' + digit);
        setDigit(digits[index], m_nameBuffer);
        if (digit != 0) {
            first = index;
        }
    }
    // The row was sized when the number was made, so the checks against its size keep a later call
    // with larger digit counts inside the list.
    if (fractionDigits > 0 && n < static_cast<int>(digits.size())) {
        setDigit(digits[n], data.numberStartName + "Point");
        float scale = 1.0f;
        for (int k = 1; k <= fractionDigits && n + k < static_cast<int>(digits.size()); ++k) {
            scale *= 10.0f;
            // Each step moves one more decimal into the ones place: 3.25 gives 32 and then 325, so
            // the digits are 2 and 5.
            const int digit = static_cast<int>(static_cast<int64_t>(scale * std::fabs(value)) % 10);
            m_nameBuffer = data.numberStartName;
            m_nameBuffer += static_cast<char>('0' + digit);
            setDigit(digits[n + k], m_nameBuffer);
        }
    }
    // Sprites left of the first digit drawn hide, so a number that shrinks leaves no old digits.
    platform::Scene& scene = m_windows.scene();
    for (int i = 0; i < static_cast<int>(digits.size()); ++i) {
        if (SceneObject* object = scene.get(digits[i])) {
            object->setActive(i >= std::max(first, 0));
        }
    }
}

void UIDrawer::DrawNumber(std::string_view id, int32_t x, int32_t y, float value,
                          std::string_view prefix, float interval, int32_t intDigits,
                          int32_t fractionDigits) {
    UIDrawerData* data = findData(id);
    if (data == nullptr) {
        data = CreateWidget(id, x, y, numDefaultPrefabID);
        if (data == nullptr) {
            return;
        }
        // The digit sprites must exist before drawDigits runs below; interval is used only here.
        CreateNumber(*data, interval, intDigits, fractionDigits);
        Show(*data);
    } else {
        redraw(*data, x, y);
    }
    // The prefix has to be stored before drawDigits, which builds the sprite names from it.
    if (data->numberStartName != prefix) {
        data->numberStartName = std::string(prefix);
        data->curNumber = -100000.0f;  // new digit art: redraw every digit
    }
    if (value != data->curNumber) {
        drawDigits(*data, value, intDigits, fractionDigits);
    }
    data->DidDrawLastFrame = true;
}

// States are settled before undrawn widgets are handled, so a widget whose fade-out has just ended
// can be removed in the same pass. Until then PlayingHideEffect matches neither branch and the
// widget simply waits.
void UIDrawer::OnFrame() {
    std::size_t scheduled = 0;
    for (auto& [id, data] : mDrawDataMap) {
        if (data.effectPlayer != nullptr) {
            if (data.playingState == UIWindowStateEnum::PlayingShowEffect &&
                !data.effectPlayer->IsPlaying()) {
                data.playingState = UIWindowStateEnum::Show;
            } else if (data.playingState == UIWindowStateEnum::PlayingHideEffect &&
                       !data.effectPlayer->IsPlaying()) {
                data.playingState = UIWindowStateEnum::Hide;
            }
        }
        if (!data.DidDrawLastFrame) {
            bool remove = data.effectPlayer == nullptr;
            if (!remove) {
                if (data.playingState == UIWindowStateEnum::Show ||
                    data.playingState == UIWindowStateEnum::PlayingShowEffect) {
                    // No callback is passed, because the drawer polls IsPlaying on each update
                    // instead.
                    data.effectPlayer->HideEffect(nullptr);
                    data.playingState = UIWindowStateEnum::PlayingHideEffect;
                } else if (data.playingState == UIWindowStateEnum::Hide) {
                    remove = true;
                }
            }
            // Widgets over the limit stay in the map and are picked up by a later update: of 130
            // due at once, 100 go now and 30 next time, unless drawn again.
            if (remove && scheduled < kMaxRemovalsPerUpdate) {
                // Erasing here would invalidate the loop's iterator, so the id is copied and the
                // entry removed after the loop. The copy also outlives the map key that DestoryObj
                // erases.
                DataToRemove[scheduled++] = id;
            }
        }
        // A draw call must set this again before the next update for the widget to stay.
        data.DidDrawLastFrame = false;
    }
    for (std::size_t i = 0; i < scheduled; ++i) {
        DestoryObj(DataToRemove[i]);
    }
}

void UIDrawer::DestoryObj(std::string_view id) {
    const auto it = mDrawDataMap.find(id);
    if (it == mDrawDataMap.end()) {
        logWarning("Remove an not exist obj id = " + std::string(id));
        return;
    }
    // The handle lives in the entry, so the object is destroyed before the entry is erased.
    // Pointers obtained from find for this id are invalid afterwards.
    m_windows.scene().destroy(it->second.transform);
    mDrawDataMap.erase(it);
}

}  // namespace tovos
