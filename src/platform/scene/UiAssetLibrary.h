#pragma once
// UI assets by name: read from the JSON asset source on first use and kept, so a window or a
// drawer template is checked once and instantiated any number of times.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/JsonAssets.h"
#include "platform/scene/UiAsset.h"

namespace tovos::platform {

class UiAssetLibrary {
  public:
    // Both must outlive the library.
    UiAssetLibrary(const JsonAssetSource& source, const ComponentRegistry& registry)
        : m_source(source), m_registry(registry) {}

    // The named asset; null when there is no such asset; an error naming the file and the JSON
    // path when it is malformed (not kept, so a mended file loads on the next call).
    Result<const UiAsset*> find(std::string_view name);

    // Creates the named asset under `parent`; unset when it is missing (logged as
    // "UI asset not found: <name>") or malformed (the error logged).
    ObjectHandle instantiate(Scene& scene, std::string_view name, ObjectHandle parent = {});

  private:
    const JsonAssetSource& m_source;
    const ComponentRegistry& m_registry;
    std::map<std::string, std::unique_ptr<UiAsset>, std::less<>> m_loaded;
};

}  // namespace tovos::platform
