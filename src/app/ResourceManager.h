#pragma once
// The one place the game loads packaged assets by name. Text for now; UI assets and icons join
// when the window system does.

#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/TextAssets.h"
#include "platform/core/Result.h"

namespace tovos {

class ResourceManager {
  public:
    // The one resource manager, reading from assets (which must outlive it). Fails without
    // crashing when a resource manager exists.
    static Result<std::unique_ptr<ResourceManager>> Create(const platform::TextAssetSource& assets);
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

  private:
    explicit ResourceManager(const platform::TextAssetSource& assets) : m_assets(assets) {}

    static inline ResourceManager* s_singleton = nullptr;
    const platform::TextAssetSource& m_assets;
};

}  // namespace tovos
