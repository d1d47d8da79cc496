/*
 * Turns a UI asset name into a parsed asset, and a parsed asset into scene objects. Instantiating
 * goes through the lookup, which answers from m_loaded or else loads, parses and stores the asset.
 */
#include "platform/scene/UiAssetLibrary.h"

#include "platform/core/Log.h"

namespace tovos::platform {

Result<const UiAsset*> UiAssetLibrary::find(std::string_view name) {
    if (const auto it = m_loaded.find(name); it != m_loaded.end()) {
        return static_cast<const UiAsset*>(it->second.get());
    }
    auto loaded = m_source.loadJson(JsonAssetKind::UI, name);
    if (!loaded) {
        return loaded.error();
    }
    // Missing is a successful null rather than an error, and it is not remembered, so the next
    // call asks the source again.
    if (!loaded.value().has_value()) {
        return static_cast<const UiAsset*>(nullptr);
    }
    const JsonAsset& json = *loaded.value();
    auto asset = UiAsset::read(json.file, json.json, m_registry);
    if (!asset) {
        return asset.error();
    }
    // The slot is made only after the read succeeded; an empty one would be taken for a missing
    // asset.
    auto& slot = m_loaded[std::string(name)];
    slot = std::make_unique<UiAsset>(std::move(asset).value());
    return static_cast<const UiAsset*>(slot.get());
}

ObjectHandle UiAssetLibrary::instantiate(Scene& scene, std::string_view name, ObjectHandle parent) {
    auto asset = find(name);
    if (!asset) {
        logError(asset.error().message);
        return {};
    }
    if (asset.value() == nullptr) {
        logError("UI asset not found: " + std::string(name));
        return {};
    }
    return asset.value()->instantiate(scene, parent);
}

}  // namespace tovos::platform
