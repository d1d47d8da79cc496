#pragma once
// What a frame draws, built from the active scene through the UI camera: every live sprite and
// label in drawing order (panel depth, then widget depth, then scene order), with its final
// transform, colour (alpha times its panels' alphas) and clip rectangle in screen pixels.
// The same pass records the colliders, so touches hit in exactly the order things are drawn.
// Buffers are reused from frame to frame; an idle frame allocates nothing.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/ObjectHandle.h"
#include "platform/widgets/ColorTags.h"
#include "platform/widgets/Sprite.h"

namespace tovos::platform {

class BoxCollider;
class Label;
class Scene;
class SceneObject;
class UICamera;

enum class DrawKind { Sprite, Label };

// Keys of the drawing order; larger draws later (on top).
struct DrawOrder {
    int panelDepth = 0;
    int panelOrder = 0;  // panels of equal depth keep scene order
    int depth = 0;       // widget depth within the panel
    int order = 0;       // scene pre-order
    friend auto operator<=>(const DrawOrder&, const DrawOrder&) = default;
};

// Texts and runs point into the scene's components: valid until the scene next changes.
struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    ObjectHandle object;
    DrawOrder drawOrder;
    Affine2 transform;  // the widget's local space to screen pixels
    Rect localRect;     // the widget's rectangle in its local space
    Rect screenRect;    // bounds of localRect on screen
    Color color;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped

    // Sprites.
    std::string_view spriteName;
    SpriteType spriteType = SpriteType::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    float fillAmount = 1.0f;
    bool invertFill = false;

    // Labels: runs, plus the label for font, size, effect, alignment and wrapping.
    std::span<const TextRun> runs;
    const Label* label = nullptr;
    // The player's text size: the font grows by it as far as the label's rectangle has room.
    float textScale = 1.0f;
};

struct HitTarget {
    ObjectHandle object;
    const BoxCollider* collider = nullptr;  // compared, never read, once the scene changed
    DrawOrder drawOrder;
    Affine2 screenToLocal;
    Rect box;  // collider box in the object's local space
    bool clipped = false;
    Rect clip;
};

class DrawList {
  public:
    // Rebuilds the list from the scene as seen by the camera.
    void build(const Scene& scene, const UICamera& camera);

    std::span<const DrawItem> items() const { return m_items; }
    std::span<const HitTarget> hitTargets() const { return m_hits; }

    // The object of the top-most collider under the screen point that is still live (enabled,
    // active, not being destroyed) and inside its panel's clip; unset when none. Uses the
    // geometry of the last build.
    ObjectHandle hitTest(const Scene& scene, Vec2 screen) const;

    // The text size every label of the next builds asks for (1 draws labels as authored).
    void setTextScale(float scale) { m_textScale = scale; }
    float textScale() const { return m_textScale; }

  private:
    struct PanelState {
        int depth = 0;
        int order = 0;
        float alpha = 1.0f;
        bool clipped = false;
        Rect clip;
    };
    void collect(const Scene& scene, const SceneObject& object, const Affine2& parentToScreen,
                 int panel);
    void addWidget(const SceneObject& object, const class Widget& widget, const Affine2& toScreen,
                   const PanelState& panel);

    struct SortKey {
        DrawOrder order;
        std::uint32_t index;
    };
    // Items are gathered unsorted, then copied out in the order of their (small) sort keys.
    std::vector<DrawItem> m_unsortedItems;
    std::vector<HitTarget> m_unsortedHits;
    std::vector<SortKey> m_keys;
    std::vector<DrawItem> m_items;
    std::vector<HitTarget> m_hits;
    std::vector<PanelState> m_panels;
    int m_order = 0;
    float m_textScale = 1.0f;
};

}  // namespace tovos::platform
