/*
 * Looks up packaged assets by name through a single live instance. create records the instance it
 * returns, and the destructor clears that record, so another can be created afterwards. Text can
 * be loaded at once, while UI assets and icons answer null until their sources are set.
 */
#include "runtime/ResourceManager.h"

#include "platform/core/Log.h"

namespace tovos {

Result<std::unique_ptr<ResourceManager>> ResourceManager::create(
    const platform::TextAssetSource& assets) {
    if (s_singleton) {
        std::string message = "ResourceManager: an instance already exists";
        logError(message);
        return Error{std::move(message)};
    }
    // std::make_unique cannot reach the private constructor, hence the plain new.
    std::unique_ptr<ResourceManager> manager(new ResourceManager(assets));
    s_singleton = manager.get();
    return manager;
}

ResourceManager::~ResourceManager() {
    if (s_singleton == this) {
        s_singleton = nullptr;
    }
}

void ResourceManager::setUiAssets(const platform::JsonAssetSource& json,
                                  const platform::ComponentRegistry& registry) {
    m_uiAssets = std::make_unique<platform::UiAssetLibrary>(json, registry);
}

const platform::UiAsset* ResourceManager::GetUIPrefabByName(std::string_view name) {
    if (m_uiAssets == nullptr) {
        return nullptr;
    }
    Result<const platform::UiAsset*> found = m_uiAssets->find(name);
    if (!found) {
        logError(found.error().message);
        return nullptr;
    }
    return found.value();
}

const platform::AtlasSprite* ResourceManager::GetIconByName(std::string_view name) const {
    return m_atlas != nullptr ? m_atlas->find(name) : nullptr;
}

std::string ResourceManager::LoadTextFile(std::string_view name) const {
    // A failed load and an empty file look the same to the caller.
    return m_assets.loadText(name).value_or(std::string());
}

}  // namespace tovos
