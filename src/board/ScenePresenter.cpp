/*
 * Keeps one scene object per created tovo and copies a record's view onto it. createTovoObject
 * returns an index into m_tovoObjects, and ApplyTovo turns the index in the record's view back
 * into a handle through TovoObject. The list is append-only here, so an index keeps its meaning.
 */
#include "board/ScenePresenter.h"

#include "board/TovoBlock.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/widgets/Sprite.h"

namespace tovos {

ScenePresenter::ScenePresenter(platform::Scene& scene)
    : m_scene(scene), m_template(platform::findObject(scene, "TovoInstance")) {}

int ScenePresenter::createTovoObject(int /*poolIndex*/) {
    const platform::SceneObject* source = m_scene.get(m_template);
    if (source == nullptr) {
        return -1;
    }
    const platform::ObjectHandle copy = m_scene.instantiate(m_template, source->parent());
    if (platform::SceneObject* object = m_scene.get(copy)) {
        object->setActive(false);
        object->setLocalScale({1.0f, 1.0f, 1.0f});
    }
    m_tovoObjects.push_back(copy);
    return static_cast<int>(m_tovoObjects.size()) - 1;
}

// An index out of range, such as the -1 of a failed creation, gives an empty handle.
platform::ObjectHandle ScenePresenter::TovoObject(int object) const {
    if (object < 0 || object >= static_cast<int>(m_tovoObjects.size())) {
        return {};
    }
    return m_tovoObjects[static_cast<size_t>(object)];
}

void ScenePresenter::ApplyTovo(const TovoBlock& block) {
    platform::SceneObject* object = m_scene.get(TovoObject(block.view.object));
    if (object == nullptr) {
        return;
    }
    object->setActive(block.view.visible);
    object->setLocalPosition({block.view.posX, block.view.posY, 0.0f});
    object->setLocalScale({block.view.scale, block.view.scale, 1.0f});
    if (auto* sprite = object->getComponent<platform::Sprite>()) {
        // The sprite name is set just when it differs, while alpha and depth are written on each
        // call.
        if (sprite->spriteName() != block.view.sprite) {
            sprite->setSpriteName(block.view.sprite);
        }
        sprite->setAlpha(block.view.spriteAlpha);
        sprite->setDepth(block.view.spriteDepth);
    }
}

}  // namespace tovos
