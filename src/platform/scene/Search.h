#pragma once
// Finding objects and components by name and type. Every search here includes inactive objects
// unless its name says otherwise, and skips objects pending destruction.

#include <string_view>
#include <vector>

#include "platform/scene/ObjectHandle.h"
#include "platform/scene/Scene.h"

namespace tovos::platform {

// The first object with the name anywhere in the scene, roots in order, depth-first.
ObjectHandle findObject(const Scene& scene, std::string_view name);

// Depth-first below `parent` in child order: a child with the name is returned at once,
// otherwise its subtree is searched before the next sibling. The parent itself is not tested.
ObjectHandle findChild(const Scene& scene, ObjectHandle parent, std::string_view name);

// As findChild, but direct children that are not active themselves are skipped with their
// subtrees; deeper down nothing is skipped.
ObjectHandle findChildCheckActive(const Scene& scene, ObjectHandle parent, std::string_view name);

// A direct child by name, or a descendant by a slash-separated path of direct children
// ("Panel/Button"). Not a deep search.
ObjectHandle findPath(const Scene& scene, ObjectHandle parent, std::string_view path);

// The first object below `parent` (not the parent) in depth-first order carrying a T.
template <class T>
T* findComponentBelow(const Scene& scene, ObjectHandle parent) {
    T* found = nullptr;
    const SceneObject* root = scene.get(parent);
    if (root == nullptr) {
        return nullptr;
    }
    for (ObjectHandle child : root->children()) {
        scene.walkFrom(child, [&](SceneObject& object) {
            if (found != nullptr || object.isPendingDestroy()) {
                return false;
            }
            found = object.getComponent<T>();
            return found == nullptr;
        });
        if (found != nullptr) {
            break;
        }
    }
    return found;
}

// findChild, then that object's T (null if either is missing).
template <class T>
T* findComponent(const Scene& scene, ObjectHandle parent, std::string_view name) {
    const SceneObject* object = scene.get(findChild(scene, parent, name));
    return object != nullptr ? object->getComponent<T>() : nullptr;
}

// Appends the T of `parent` and of every object below it, in pre-order, one per object.
template <class T>
void findComponents(const Scene& scene, ObjectHandle parent, std::vector<T*>& out) {
    scene.walkFrom(parent, [&](SceneObject& object) {
        if (object.isPendingDestroy()) {
            return false;
        }
        if (T* c = object.getComponent<T>()) {
            out.push_back(c);
        }
        return true;
    });
}

// The T of the object itself or of its nearest ancestor carrying one (null if none).
template <class T>
T* findInParents(const Scene& scene, ObjectHandle object) {
    for (const SceneObject* o = scene.get(object); o != nullptr; o = scene.get(o->parent())) {
        if (T* c = o->getComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace tovos::platform
