#pragma once
// The one place the game loads packaged assets by name: text files, the UI assets windows and
// drawer templates are made from, and icons (sprites of the atlas).

#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/JsonAssets.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Result.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/UiAsset.h"
#include "platform/scene/UiAssetLibrary.h"
#include "platform/widgets/AtlasIndex.h"

namespace tovos {

class ResourceManager {
  public:
    // The one resource manager, reading from assets (which must outlive it). Fails without
    // crashing when a resource manager exists.
    static Result<std::unique_ptr<ResourceManager>> create(const platform::TextAssetSource& assets);
    // The one resource manager, or nullptr when there is none.
    static ResourceManager* Singleton() { return s_singleton; }

    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // The text of the packaged text asset of that name; the empty text when there is none. A
    // name that could leave the asset folder (empty, absolute, with a separator or "..") is
    // refused with a logged error and opens nothing.
    std::string LoadTextFile(std::string_view name) const;

    const platform::TextAssetSource& textAssets() const { return m_assets; }

    // Where UI assets come from and how their components are read; both must outlive the
    // manager. Until this is called every UI asset lookup answers none. Called once at start-up:
    // calling it again forgets the assets read so far, and the pointers handed out with them.
    void setUiAssets(const platform::JsonAssetSource& json,
                     const platform::ComponentRegistry& registry);
    // The atlas icons are looked up in (none: every icon lookup answers none).
    void setIconAtlas(const platform::AtlasIndex* atlas) { m_atlas = atlas; }

    // The UI asset of that name, read on first use and kept; null when there is none, or when it
    // is malformed (the error, naming the file and the JSON path, is logged and the asset is
    // tried again on the next call). The asset stays valid while the manager lives (and until
    // setUiAssets is called again).
    const platform::UiAsset* GetUIPrefabByName(std::string_view name);
    // The atlas sprite of that name, or null when there is none.
    const platform::AtlasSprite* GetIconByName(std::string_view name) const;

  private:
    explicit ResourceManager(const platform::TextAssetSource& assets) : m_assets(assets) {}

    static inline ResourceManager* s_singleton = nullptr;
    const platform::TextAssetSource& m_assets;
    std::unique_ptr<platform::UiAssetLibrary> m_uiAssets;
    const platform::AtlasIndex* m_atlas = nullptr;
};

}  // namespace tovos
