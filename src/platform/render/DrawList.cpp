/*
 * Walks the scene from its roots, passing down the accumulated transform and the index of the
 * enclosing panel, and gathers visible widgets and live colliders into two unsorted buffers. Every
 * entry gets a key from its panel, its depth and one running counter shared by both kinds, and
 * build() copies each buffer out in key order. hitTest() then reads the sorted colliders
 * backwards, taking geometry from the last build but checking against the scene that the target
 * still exists.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/UICamera.h"

namespace tovos::platform {

namespace {

// Copies `from` into `to` in rising draw order, using `keys` as scratch space.
template <class Item, class Key>
void sortInto(const std::vector<Item>& from, std::vector<Key>& keys, std::vector<Item>& to) {
    keys.clear();
    for (std::size_t i = 0; i < from.size(); ++i) {
        keys.push_back({from[i].drawOrder, static_cast<std::uint32_t>(i)});
    }
    // The sort need not be stable: the running counter makes every key unique, so no two entries
    // tie. Sorting small keys also moves each full item only once, in the copy below.
    std::sort(keys.begin(), keys.end(),
              [](const Key& a, const Key& b) { return a.order < b.order; });
    to.clear();
    for (const Key& key : keys) {
        to.push_back(from[key.index]);
    }
}

}  // namespace

void DrawList::build(const Scene& scene, const UICamera& camera) {
    m_unsortedItems.clear();
    m_unsortedHits.clear();
    m_panels.clear();
    m_order = 0;
    // Widgets outside every panel belong to this implicit one.
    m_panels.push_back(PanelState{});
    const Affine2 worldToScreen = camera.worldToScreenTransform();
    for (ObjectHandle root : scene.roots()) {
        if (const SceneObject* object = scene.get(root)) {
            collect(scene, *object, worldToScreen, 0);
        }
    }
    sortInto(m_unsortedItems, m_keys, m_items);
    sortInto(m_unsortedHits, m_keys, m_hits);
}

void DrawList::collect(const Scene& scene, const SceneObject& object, const Affine2& parentToScreen,
                       int panel) {
    if (!object.activeInHierarchy() || object.isPendingDestroy()) {
        return;
    }
    const Affine2 toScreen = parentToScreen * object.localTransform();

    for (const auto& component : object.components()) {
        if (component->role() != ComponentRole::Panel || !component->isLive()) {
            continue;
        }
        const auto& p = static_cast<const Panel&>(*component);
        const PanelState& outer = m_panels[static_cast<std::size_t>(panel)];
        // A nested panel ranks by its own depth, not its parent's, while alpha and clip
        // accumulate: alpha 0.5 inside alpha 0.5 gives 0.25. Its order is its index in the list,
        // which rises in the order panels are met.
        PanelState inner{p.depth(), static_cast<int>(m_panels.size()), outer.alpha * p.alpha(),
                         outer.clipped, outer.clip};
        if (p.clipping()) {
            const Rect own = toScreen.bounds(p.localClipRect());
            // Intersecting with the outer clip means a nested panel can narrow the visible area
            // but never widen it.
            inner.clip = outer.clipped ? outer.clip.intersect(own) : own;
            inner.clipped = true;
        }
        panel = static_cast<int>(m_panels.size());
        m_panels.push_back(inner);
        // Only the first live panel on an object counts.
        break;
    }
    // Taken by value because the recursion below appends to m_panels, which may reallocate and
    // leave a reference dangling.
    const PanelState state = m_panels[static_cast<std::size_t>(panel)];

    // A collider ranks with the highest widget on its object.
    int colliderDepth = 0;
    bool hasCollider = false;
    for (const auto& component : object.components()) {
        if (!component->isLive()) {
            continue;
        }
        if (component->role() == ComponentRole::Widget) {
            const auto& widget = static_cast<const Widget&>(*component);
            // Counted before addWidget() can drop the widget, so a fully transparent sprite still
            // lifts its object's collider.
            colliderDepth = std::max(colliderDepth, widget.depth());
            addWidget(object, widget, toScreen, state);
        } else if (component->role() == ComponentRole::Collider) {
            hasCollider = true;
        }
    }
    if (hasCollider) {
        const Affine2 screenToLocal = toScreen.inverse();
        for (const auto& component : object.components()) {
            if (component->role() != ComponentRole::Collider || !component->isLive()) {
                continue;
            }
            const auto& collider = static_cast<const BoxCollider&>(*component);
            HitTarget& hit = m_unsortedHits.emplace_back();
            hit.object = object.handle();
            hit.collider = &collider;
            // The counter is taken after the object's own widgets, so at equal depth the collider
            // ranks above them and below those of its children.
            hit.drawOrder = {state.depth, state.order, colliderDepth, m_order++};
            hit.screenToLocal = screenToLocal;
            hit.box = collider.localBox();
            hit.clipped = state.clipped;
            hit.clip = state.clip;
        }
    }
    for (ObjectHandle child : object.children()) {
        if (const SceneObject* c = scene.get(child)) {
            collect(scene, *c, toScreen, panel);
        }
    }
}

void DrawList::addWidget(const SceneObject& object, const Widget& widget, const Affine2& toScreen,
                         const PanelState& panel) {
    Color color = widget.color();
    color.a *= panel.alpha;
    // Invisible widgets are left out here, so they cost neither sorting nor drawing and their
    // changes cause no redraw.
    if (color.a <= 0.0f) {
        return;
    }
    const Rect localRect = widget.localRect();
    const Rect screenRect = toScreen.bounds(localRect);
    if (panel.clipped && screenRect.intersect(panel.clip).empty()) {
        return;
    }
    const Sprite* sprite = nullptr;
    const Label* label = nullptr;
    if (widget.widgetKind() == WidgetKind::Sprite) {
        sprite = static_cast<const Sprite*>(&widget);
        if (sprite->type() == SpriteType::Filled && sprite->fillAmount() <= 0.0f) {
            return;
        }
    } else {
        label = static_cast<const Label*>(&widget);
        if (label->runs().empty()) {
            return;
        }
    }

    DrawItem& item = m_unsortedItems.emplace_back();
    item.object = object.handle();
    // Panel depth outranks widget depth: a widget of depth 99 in a panel of depth 0 draws beneath
    // one of depth 0 in a panel of depth 1.
    item.drawOrder = {panel.depth, panel.order, widget.depth(), m_order++};
    item.transform = toScreen;
    item.localRect = localRect;
    item.screenRect = screenRect;
    item.color = color;
    item.clipped = panel.clipped;
    item.clip = panel.clip;
    if (sprite != nullptr) {
        item.kind = DrawKind::Sprite;
        item.spriteName = sprite->spriteName();
        item.spriteType = sprite->type();
        item.fillDirection = sprite->fillDirection();
        // The fill amount is pinned to 1 for other sprite types, so altering it on them does not
        // change the item's fingerprint.
        item.fillAmount = sprite->type() == SpriteType::Filled ? sprite->fillAmount() : 1.0f;
        item.invertFill = sprite->invertFill();
    } else {
        item.kind = DrawKind::Label;
        item.label = label;
        item.runs = label->runs();
        item.textScale = m_textScale;
    }
}

ObjectHandle DrawList::hitTest(const Scene& scene, Vec2 screen) const {
    // The list rises in draw order, so walking it backwards meets the top-most collider first; a
    // target that fails a test lets the touch fall through to the next one below.
    for (auto it = m_hits.rbegin(); it != m_hits.rend(); ++it) {
        if (it->clipped && !it->clip.contains(screen)) {
            continue;
        }
        // The point is taken into the object's local space, where the box is axis-aligned, so
        // rotated and scaled colliders need no special case.
        if (!it->box.contains(it->screenToLocal.apply(screen))) {
            continue;
        }
        const SceneObject* object = scene.get(it->object);
        if (object == nullptr || object->isPendingDestroy() || !object->activeInHierarchy()) {
            continue;
        }
        // The collider may have been removed since the build: only trust it if still there.
        for (const auto& component : object->components()) {
            if (component.get() == it->collider && component->isLive()) {
                return it->object;
            }
        }
    }
    return {};
}

}  // namespace tovos::platform
