/*
 * Looks up objects in the scene tree by name or by slash path. The deep searches share one
 * recursive helper that returns the first match in pre-order, while a path goes down one level per
 * part. Nothing is cached, and an unset handle means no match.
 */
#include "platform/scene/Search.h"

namespace tovos::platform {
namespace {

// Scene::get() still returns objects marked for destruction until the flush, so a null test alone
// would let searches hand them out.
bool isFindable(const SceneObject* object) {
    return object != nullptr && !object->isPendingDestroy();
}

ObjectHandle searchChildren(const Scene& scene, const SceneObject& parent, std::string_view name,
                            bool skipInactive) {
    for (ObjectHandle child : parent.children()) {
        const SceneObject* object = scene.get(child);
        if (!isFindable(object) || (skipInactive && !object->activeSelf())) {
            continue;
        }
        if (object->name() == name) {
            return child;
        }
        // Passing false limits the inactive filter to the starting object's direct children; an
        // inactive grandchild is still found.
        if (ObjectHandle found = searchChildren(scene, *object, name, false)) {
            return found;
        }
    }
    return {};
}

}  // namespace

ObjectHandle findObject(const Scene& scene, std::string_view name) {
    for (ObjectHandle root : scene.roots()) {
        const SceneObject* object = scene.get(root);
        if (!isFindable(object)) {
            continue;
        }
        if (object->name() == name) {
            return root;
        }
        if (ObjectHandle found = searchChildren(scene, *object, name, false)) {
            return found;
        }
    }
    return {};
}

ObjectHandle findChild(const Scene& scene, ObjectHandle parent, std::string_view name) {
    const SceneObject* object = scene.get(parent);
    return isFindable(object) ? searchChildren(scene, *object, name, false) : ObjectHandle{};
}

ObjectHandle findChildCheckActive(const Scene& scene, ObjectHandle parent, std::string_view name) {
    const SceneObject* object = scene.get(parent);
    return isFindable(object) ? searchChildren(scene, *object, name, true) : ObjectHandle{};
}

ObjectHandle findPath(const Scene& scene, ObjectHandle parent, std::string_view path) {
    ObjectHandle current = parent;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        // Without a slash, npos takes the whole rest. "Panel/" also finds Panel, as its empty rest
        // ends the loop.
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* object = scene.get(current);
        if (!isFindable(object)) {
            return {};
        }
        ObjectHandle next;
        for (ObjectHandle child : object->children()) {
            const SceneObject* c = scene.get(child);
            if (isFindable(c) && c->name() == part) {
                next = child;
                // There is no backtracking: if only the second of two children named Panel holds
                // Button, "Panel/Button" finds nothing.
                break;
            }
        }
        if (!next) {
            return {};
        }
        current = next;
    }
    // Only an empty path leaves current at the parent.
    return current == parent ? ObjectHandle{} : current;
}

}  // namespace tovos::platform
