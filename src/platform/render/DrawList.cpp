#include "platform/render/DrawList.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/UICamera.h"

namespace tovos::platform {

void DrawList::build(const Scene& scene, const UICamera& camera) {
    m_items.clear();
    m_hits.clear();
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
    const auto byOrder = [](const auto& a, const auto& b) { return a.drawOrder < b.drawOrder; };
    std::sort(m_items.begin(), m_items.end(), byOrder);
    std::sort(m_hits.begin(), m_hits.end(), byOrder);
}

void DrawList::collect(const Scene& scene, const SceneObject& object, const Affine2& parentToScreen,
                       int panel) {
    if (!object.activeInHierarchy() || object.isPendingDestroy()) {
        return;
    }
    const Affine2 toScreen = parentToScreen * object.localTransform();

    for (const auto& component : object.components()) {
        const auto* p = dynamic_cast<const Panel*>(component.get());
        if (p == nullptr || !p->isLive()) {
            continue;
        }
        const PanelState& outer = m_panels[static_cast<std::size_t>(panel)];
        PanelState inner{p->depth(), static_cast<int>(m_panels.size()), outer.alpha * p->alpha(),
                         outer.clipped, outer.clip};
        if (p->clipping()) {
            const Rect own = toScreen.bounds(p->localClipRect());
            inner.clip = outer.clipped ? outer.clip.intersect(own) : own;
            inner.clipped = true;
        }
        panel = static_cast<int>(m_panels.size());
        m_panels.push_back(inner);
        break;
    }
    const PanelState& state = m_panels[static_cast<std::size_t>(panel)];

    int colliderDepth = 0;
    for (const auto& component : object.components()) {
        const auto* widget = dynamic_cast<const Widget*>(component.get());
        if (widget != nullptr && widget->isLive()) {
            colliderDepth = std::max(colliderDepth, widget->depth());
            addWidget(object, *widget, toScreen, state);
        }
    }
    for (const auto& component : object.components()) {
        const auto* collider = dynamic_cast<const BoxCollider*>(component.get());
        if (collider == nullptr || !collider->isLive()) {
            continue;
        }
        HitTarget hit;
        hit.object = object.handle();
        hit.collider = collider;
        hit.drawOrder = {state.depth, state.order, colliderDepth, m_order++};
        hit.screenToLocal = toScreen.inverse();
        hit.box = collider->localBox();
        hit.clipped = state.clipped;
        hit.clip = state.clip;
        m_hits.push_back(hit);
    }
    for (ObjectHandle child : object.children()) {
        if (const SceneObject* c = scene.get(child)) {
            collect(scene, *c, toScreen, panel);
        }
    }
}

void DrawList::addWidget(const SceneObject& object, const Widget& widget, const Affine2& toScreen,
                         const PanelState& panel) {
    DrawItem item;
    item.color = widget.color();
    item.color.a *= panel.alpha;
    if (item.color.a <= 0.0f) {
        return;
    }
    item.object = object.handle();
    item.drawOrder = {panel.depth, panel.order, widget.depth(), m_order++};
    item.transform = toScreen;
    item.localRect = widget.localRect();
    item.screenRect = toScreen.bounds(item.localRect);
    item.clipped = panel.clipped;
    item.clip = panel.clip;
    if (panel.clipped && item.screenRect.intersect(panel.clip).empty()) {
        return;
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&widget)) {
        item.kind = DrawKind::Sprite;
        item.spriteName = sprite->spriteName();
        item.spriteType = sprite->type();
        item.fillDirection = sprite->fillDirection();
        item.fillAmount = sprite->type() == SpriteType::Filled ? sprite->fillAmount() : 1.0f;
        item.invertFill = sprite->invertFill();
        if (sprite->type() == SpriteType::Filled && item.fillAmount <= 0.0f) {
            return;
        }
    } else if (const auto* label = dynamic_cast<const Label*>(&widget)) {
        item.kind = DrawKind::Label;
        item.label = label;
        item.runs = label->runs();
        if (item.runs.empty()) {
            return;
        }
    } else {
        return;
    }
    m_items.push_back(item);
}

ObjectHandle DrawList::hitTest(const Scene& scene, Vec2 screen) const {
    for (auto it = m_hits.rbegin(); it != m_hits.rend(); ++it) {
        if (it->clipped && !it->clip.contains(screen)) {
            continue;
        }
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
