#pragma once
// The scene: an arena of objects forming a tree, referred to by handles that go stale safely.
// Destruction is deferred: Scene::destroy() marks, the host calls flushDestroyed() after the
// frame, so no handler ever runs on a freed object.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/ObjectHandle.h"
#include "platform/scene/SceneObject.h"

namespace tovos::platform {

class AtlasIndex;

class Scene {
  public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new active object, last child of `parent` (a root object when the parent is unset or
    // stale).
    ObjectHandle create(std::string name, ObjectHandle parent = {});

    // The object, or null when the handle is unset or stale. Objects pending destruction are
    // still returned until flushDestroyed().
    SceneObject* get(ObjectHandle handle);
    const SceneObject* get(ObjectHandle handle) const;
    bool isAlive(ObjectHandle handle) const { return get(handle) != nullptr; }

    std::span<const ObjectHandle> roots() const { return m_roots; }
    std::size_t objectCount() const { return m_liveCount; }

    // Moves the object under a new parent (unset: to the roots), last in its children, keeping
    // its local transform. Refused (false) when it would make a cycle or a handle is stale.
    bool setParent(ObjectHandle child, ObjectHandle newParent);
    // Moves the object to `index` among its siblings (clamped).
    void setSiblingIndex(ObjectHandle object, std::size_t index);

    // A deep copy of `source` and its subtree, with every component cloned, as the last child
    // of `parent`. Names, active flags and transforms are kept. Unset when the source is stale.
    ObjectHandle instantiate(ObjectHandle source, ObjectHandle parent = {});

    // Marks the object and its subtree for destruction at the next flushDestroyed(). From now
    // on it takes no touches, gets no frame steps, draws nothing and is skipped by searches.
    void destroy(ObjectHandle handle);
    // Frees every marked object: components get onDisable then onDestroy, handles go stale.
    void flushDestroyed();
    // Marks every root object that does not keep across scene changes for destruction.
    void unloadForSceneChange();

    // Steps every live component once, in pre-order; objects or components added during the
    // step wait for the next frame.
    void step(float dt);
    // Tells the clicked object's live components that a tap landed on it.
    void click(ObjectHandle handle);

    // Frame pacing. Whatever will change the picture on its own by the next frame (a running
    // tween, a playing clip, live particles, a count, a moving board) asks for that frame here,
    // during its step; without a request the host may sleep until input or a due timer.
    // takeFrameRequest() reports and clears the requests of the frame, once per frame.
    void requestFrame() { m_frameRequested = true; }
    bool takeFrameRequest() { return std::exchange(m_frameRequested, false); }

    // World transform (local space of the object to world space).
    Affine2 worldTransform(ObjectHandle handle) const;
    Vec3 worldPosition(ObjectHandle handle) const;
    void setWorldPosition(ObjectHandle handle, Vec3 world);

    // Sprite sizes for pixel-perfect sizing; the scene does not own the index.
    void setAtlasIndex(const AtlasIndex* atlas) { m_atlas = atlas; }
    const AtlasIndex* atlasIndex() const { return m_atlas; }

    // Pre-order walk of the whole scene (roots in order); `visit(SceneObject&)` returns false to
    // skip that object's subtree.
    template <class Visit>
    void walk(Visit&& visit) const {
        for (ObjectHandle root : m_roots) {
            walkFrom(root, visit);
        }
    }
    template <class Visit>
    void walkFrom(ObjectHandle start, Visit&& visit) const {
        const SceneObject* object = get(start);
        if (object == nullptr) {
            return;
        }
        if (!visit(const_cast<SceneObject&>(*object))) {
            return;
        }
        for (std::size_t i = 0; i < object->m_children.size(); ++i) {
            walkFrom(object->m_children[i], visit);
        }
    }

  private:
    friend class SceneObject;
    friend class Component;

    struct Slot {
        std::unique_ptr<SceneObject> object;
        std::uint32_t generation = 1;
    };

    std::vector<ObjectHandle>& siblingsOf(const SceneObject& object);
    void detach(SceneObject& object);
    ObjectHandle copySubtree(const SceneObject& source, ObjectHandle parent);
    // Recomputes active-in-hierarchy below `object` and tells components that changed.
    void refreshActive(SceneObject& object, bool parentActive);
    void refreshLive(Component& component);
    void freeSubtree(ObjectHandle handle);
    void purgeRemovedComponents(SceneObject& object);

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    std::vector<ObjectHandle> m_roots;
    std::vector<ObjectHandle> m_pendingDestroy;
    std::vector<ObjectHandle> m_pendingComponentPurge;
    std::vector<Component*> m_stepBuffer;
    std::size_t m_liveCount = 0;
    const AtlasIndex* m_atlas = nullptr;
    bool m_frameRequested = false;
};

}  // namespace tovos::platform
