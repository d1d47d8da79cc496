/*
 * Keeps scene objects in slots reached through handles, links them into a tree under m_roots and
 * drives their components' hooks. Changes of activity, parent, enabling, removal and destruction
 * all come down to refreshLive(), which calls onEnable or onDisable when a component's state
 * flips. What is removed or destroyed goes quiet at once but is freed in flushDestroyed(), which
 * must not run inside step() or click(), as both hold raw component pointers.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

namespace tovos::platform {

// ---- SceneObject and Component members that need the scene ---------------------------------

Affine2 SceneObject::localTransform() const {
    return Affine2::fromTrs(m_position.xy(), m_rotation, m_scale.xy());
}

void SceneObject::setActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    // A root's unset parent handle resolves to null, which counts as an active parent.
    const SceneObject* parent = m_scene->get(m_parent);
    m_scene->refreshActive(*this, parent == nullptr || parent->m_activeInHierarchy);
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.m_scene = m_scene;
    added.m_object = m_handle;
    added.m_removed = false;
    added.m_live = false;
    // Stored before refreshLive(), so an onEnable hook already finds the component on its object.
    // On an inactive object the hook waits until refreshActive() turns the object on.
    m_components.push_back(std::move(component));
    m_scene->refreshLive(added);
    return added;
}

bool SceneObject::removeComponent(Component& component) {
    const auto it = std::find_if(m_components.begin(), m_components.end(),
                                 [&](const auto& c) { return c.get() == &component; });
    if (it == m_components.end() || component.m_removed) {
        return false;
    }
    // A live component gets onDisable now, through refreshLive(), and onDestroy later in the
    // flush. The flag on the object keeps it from being queued once per removed component.
    component.m_removed = true;
    m_scene->refreshLive(component);
    if (!m_hasRemovedComponents) {
        m_hasRemovedComponents = true;
        m_scene->m_pendingComponentPurge.push_back(m_handle);
    }
    return true;
}

SceneObject& Component::owner() const {
    return *m_scene->get(m_object);
}

void Component::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (m_scene != nullptr) {
        m_scene->refreshLive(*this);
    }
}

bool Component::isLive() const {
    return m_live;
}

// ---- Scene ------------------------------------------------------------------------------------

// No hooks run while the scene itself goes: components are simply freed with their objects.
Scene::~Scene() = default;

ObjectHandle Scene::create(std::string name, ObjectHandle parent) {
    std::uint32_t index;
    if (!m_freeSlots.empty()) {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    // A reused slot had its generation raised in freeSubtree(), so handles to the previous object
    // no longer match.
    const ObjectHandle handle{index, m_slots[index].generation};
    m_slots[index].object.reset(new SceneObject(*this, handle, std::move(name)));
    SceneObject& object = *m_slots[index].object;
    ++m_liveCount;

    if (SceneObject* p = get(parent)) {
        object.m_parent = parent;
        object.m_activeInHierarchy = p->m_activeInHierarchy;
        p->m_children.push_back(handle);
    } else {
        m_roots.push_back(handle);
    }
    return handle;
}

SceneObject* Scene::get(ObjectHandle handle) {
    return const_cast<SceneObject*>(static_cast<const Scene&>(*this).get(handle));
}

const SceneObject* Scene::get(ObjectHandle handle) const {
    // Also turns away the unset handle, whose index is 0xffffffff. An object waiting for
    // destruction is still returned until it is freed.
    if (handle.index >= m_slots.size()) {
        return nullptr;
    }
    const Slot& slot = m_slots[handle.index];
    if (slot.generation != handle.generation) {
        return nullptr;
    }
    return slot.object.get();
}

std::vector<ObjectHandle>& Scene::siblingsOf(const SceneObject& object) {
    if (SceneObject* parent = get(object.m_parent)) {
        return parent->m_children;
    }
    return m_roots;
}

void Scene::detach(SceneObject& object) {
    // The list must be found before m_parent is cleared, since siblingsOf() goes by it. Afterwards
    // the caller has to link or free the object.
    auto& siblings = siblingsOf(object);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object.m_handle), siblings.end());
    object.m_parent = {};
}

bool Scene::setParent(ObjectHandle child, ObjectHandle newParent) {
    SceneObject* object = get(child);
    if (object == nullptr) {
        return false;
    }
    SceneObject* parent = get(newParent);
    if (newParent.isSet() && parent == nullptr) {
        return false;
    }
    // Walks up from the new parent to refuse loops: with A over B over C, moving A under C visits
    // C, B, then A and returns false.
    for (ObjectHandle up = newParent; up.isSet(); up = get(up)->m_parent) {
        if (up == child) {
            return false;
        }
    }
    detach(*object);
    if (parent != nullptr) {
        object->m_parent = newParent;
        parent->m_children.push_back(child);
    } else {
        m_roots.push_back(child);
    }
    refreshActive(*object, parent == nullptr || parent->m_activeInHierarchy);
    return true;
}

void Scene::setSiblingIndex(ObjectHandle handle, std::size_t index) {
    SceneObject* object = get(handle);
    if (object == nullptr) {
        return;
    }
    auto& siblings = siblingsOf(*object);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
    // The index counts the list without the object: moving A to 2 in [A, B, C] inserts into [B, C]
    // and gives [B, C, A]. Larger values mean the end.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), handle);
}

ObjectHandle Scene::instantiate(ObjectHandle source, ObjectHandle parent) {
    const SceneObject* original = get(source);
    if (original == nullptr) {
        return {};
    }
    return copySubtree(*original, parent);
}

ObjectHandle Scene::copySubtree(const SceneObject& source, ObjectHandle parent) {
    // Taken before the copy exists, so copying an object into its own subtree terminates.
    const std::vector<ObjectHandle> sourceChildren = source.m_children;
    const ObjectHandle handle = create(source.m_name, parent);
    SceneObject& copy = *get(handle);
    copy.m_position = source.m_position;
    copy.m_rotation = source.m_rotation;
    copy.m_scale = source.m_scale;
    copy.m_keep = source.m_keep;
    // Set before the components are added, so those of an inactive copy do not get an onEnable
    // followed at once by onDisable. Children created below take over the state.
    copy.setActive(source.m_activeSelf);
    for (const auto& component : source.m_components) {
        if (!component->m_removed) {
            copy.addComponent(component->clone());
        }
    }
    for (ObjectHandle child : sourceChildren) {
        if (const SceneObject* c = get(child); c != nullptr && !c->m_pendingDestroy) {
            copySubtree(*c, handle);
        }
    }
    return handle;
}

void Scene::destroy(ObjectHandle handle) {
    SceneObject* object = get(handle);
    if (object == nullptr || object->m_pendingDestroy) {
        return;
    }
    m_pendingDestroy.push_back(handle);
    walkFrom(handle, [this](SceneObject& o) {
        // Marked before refreshLive(), which tests this flag to make the components not live. It
        // also turns a later destroy() of a marked descendant into a no-op.
        o.m_pendingDestroy = true;
        for (const auto& c : o.m_components) {
            refreshLive(*c);
        }
        return true;
    });
}

void Scene::flushDestroyed() {
    // onDestroy hooks may destroy or remove more; keep going until nothing is pending.
    while (!m_pendingDestroy.empty() || !m_pendingComponentPurge.empty()) {
        std::vector<ObjectHandle> purge;
        // Swapping leaves the member list free for entries that hooks add during the loop; the
        // next round handles them.
        purge.swap(m_pendingComponentPurge);
        for (ObjectHandle h : purge) {
            if (SceneObject* object = get(h)) {
                purgeRemovedComponents(*object);
            }
        }
        std::vector<ObjectHandle> doomed;
        doomed.swap(m_pendingDestroy);
        for (ObjectHandle h : doomed) {
            if (SceneObject* object = get(h)) {
                detach(*object);
                freeSubtree(h);
            }
        }
    }
}

void Scene::purgeRemovedComponents(SceneObject& object) {
    object.m_hasRemovedComponents = false;
    auto& components = object.m_components;
    for (auto& c : components) {
        if (c->m_removed) {
            c->onDestroy();
        }
    }
    components.erase(std::remove_if(components.begin(), components.end(),
                                    [](const auto& c) { return c->m_removed; }),
                     components.end());
}

void Scene::freeSubtree(ObjectHandle handle) {
    SceneObject* object = get(handle);
    if (object == nullptr) {
        return;
    }
    // Children go first, so their onDestroy hooks can still reach the parent. The list is copied
    // because a hook may change it.
    const std::vector<ObjectHandle> children = object->m_children;
    for (ObjectHandle child : children) {
        freeSubtree(child);
    }
    for (const auto& c : object->m_components) {
        c->onDestroy();
    }
    // Looked up after the hooks, since they may create objects and grow m_slots. Raising the
    // generation makes old handles stale before the slot is offered for reuse.
    Slot& slot = m_slots[handle.index];
    slot.object.reset();
    ++slot.generation;
    m_freeSlots.push_back(handle.index);
    --m_liveCount;
}

void Scene::unloadForSceneChange() {
    // A copy, because onDisable hooks run by destroy() may add or move roots. Only a root's own
    // m_keep counts: a kept child under another root goes with it.
    const std::vector<ObjectHandle> roots = m_roots;
    for (ObjectHandle root : roots) {
        if (const SceneObject* object = get(root); object != nullptr && !object->m_keep) {
            destroy(root);
        }
    }
}

void Scene::refreshActive(SceneObject& object, bool parentActive) {
    const bool active = parentActive && object.m_activeSelf;
    // Below this object, activity depends on this value and the children's own switches, so when
    // it stays the same the subtree needs no visit.
    if (active == object.m_activeInHierarchy) {
        return;
    }
    object.m_activeInHierarchy = active;
    // Indexed, with the size read each time, as a hook may add components or children and move the
    // list's storage.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        refreshLive(*object.m_components[i]);
    }
    for (std::size_t i = 0; i < object.m_children.size(); ++i) {
        if (SceneObject* child = get(object.m_children[i])) {
            refreshActive(*child, active);
        }
    }
}

void Scene::refreshLive(Component& component) {
    const SceneObject* object = get(component.m_object);
    const bool live = object != nullptr && component.m_enabled && !component.m_removed &&
                      object->m_activeInHierarchy && !object->m_pendingDestroy;
    if (live == component.m_live) {
        return;
    }
    // Stored before the hook: if onEnable calls setEnabled(false), the nested call compares
    // against true, sees a change and runs onDisable.
    component.m_live = live;
    if (live) {
        component.onEnable();
    } else {
        component.onDisable();
    }
}

void Scene::step(float dt) {
    // Collects first and calls afterwards, so a component added by a hook waits for the next step.
    // A hook must not call step() itself, which would clear the buffer in use.
    m_stepBuffer.clear();
    walk([this](SceneObject& object) {
        if (!object.m_activeInHierarchy || object.m_pendingDestroy) {
            return false;
        }
        for (const auto& c : object.m_components) {
            if (c->m_live) {
                m_stepBuffer.push_back(c.get());
            }
        }
        return true;
    });
    // Removed or destroyed components stay allocated until flushDestroyed(), so the pointers
    // hold; one made not live by an earlier step is skipped.
    for (Component* c : m_stepBuffer) {
        if (c->m_live) {
            c->onFrame(dt);
        }
    }
}

void Scene::click(ObjectHandle handle) {
    const SceneObject* object = get(handle);
    if (object == nullptr) {
        return;
    }
    // A list of its own, as onClick may add components, and m_stepBuffer is in use when onFrame
    // leads here.
    std::vector<Component*> targets;
    for (const auto& c : object->m_components) {
        if (c->m_live) {
            targets.push_back(c.get());
        }
    }
    for (Component* c : targets) {
        if (c->m_live) {
            c->onClick();
        }
    }
}

Affine2 Scene::worldTransform(ObjectHandle handle) const {
    Affine2 result;
    for (const SceneObject* o = get(handle); o != nullptr; o = get(o->m_parent)) {
        // Each ancestor goes on the left, so it applies after those below it. A child at (10, 0)
        // under a parent at (100, 50) with scale 2 lands at (120, 50). A handle that does not
        // resolve gives the identity.
        result = o->localTransform() * result;
    }
    return result;
}

Vec3 Scene::worldPosition(ObjectHandle handle) const {
    const SceneObject* object = get(handle);
    if (object == nullptr) {
        return {};
    }
    // The parent's transform is enough, as an object's own rotation and scale do not move its
    // origin. z is a plain sum: 1 under a parent at 2 gives 3.
    const Affine2 parentWorld = worldTransform(object->m_parent);
    const Vec2 xy = parentWorld.apply(object->m_position.xy());
    float z = 0.0f;
    for (const SceneObject* o = object; o != nullptr; o = get(o->m_parent)) {
        z += o->m_position.z;
    }
    return {xy.x, xy.y, z};
}

void Scene::setWorldPosition(ObjectHandle handle, Vec3 world) {
    SceneObject* object = get(handle);
    if (object == nullptr) {
        return;
    }
    // Reverses worldPosition(): under an unrotated root at (100, 50, 2) with scale 2, world (120,
    // 50, 5) becomes local (10, 0, 3).
    const Vec2 local = worldTransform(object->m_parent).inverse().apply(world.xy());
    const float parentZ = object->m_parent.isSet() ? worldPosition(object->m_parent).z : 0.0f;
    object->m_position = {local.x, local.y, world.z - parentZ};
}

}  // namespace tovos::platform
