/*
 * Collects the labels whose authored text is a marked key once, then rewrites them from the
 * language texts at each update. The key is kept apart because setText replaces the authored text
 * that held it.
 */
#include "screens/ScreenWindow.h"

#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"
#include "screens/ScreenContext.h"

namespace tovos {

void ScreenWindow::findKeyedLabels() {
    m_labelsFound = true;
    platform::Scene* scene = this->scene();
    if (scene == nullptr || !hasUIObject()) {
        return;
    }
    std::vector<platform::Label*> labels;
    platform::findComponents<platform::Label>(*scene, uiObject(), labels);
    for (platform::Label* label : labels) {
        const std::string& authored = label->text();
        // "@Play" is kept as the key "Play"; a lone "@" stays plain text.
        if (authored.size() > 1 && authored.front() == kKeyMark) {
            m_keyedLabels.emplace_back(label->object(), authored.substr(1));
        }
    }
}

void ScreenWindow::UpdateLanguage() {
    if (!m_labelsFound) {
        findKeyedLabels();
    }
    platform::Scene* scene = this->scene();
    if (scene == nullptr) {
        return;
    }
    for (const auto& [handle, key] : m_keyedLabels) {
        // Resolved anew each time, so a label destroyed since the search is passed over.
        if (platform::SceneObject* object = scene->get(handle)) {
            if (auto* label = object->getComponent<platform::Label>()) {
                label->setText(screen::text(key));
            }
        }
    }
}

}  // namespace tovos
