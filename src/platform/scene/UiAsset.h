#pragma once
// A UI asset (one window or drawer template) or a scene file, read from JSON into a checked
// tree of object descriptions; instantiating it creates the objects and cannot fail.
//
// Object: {"name": "Panel", "active": true, "position": [x, y, z], "rotation": deg,
//          "scale": [x, y, z], "keep": false, "components": [{"type": "Sprite", ...}],
//          "children": [ ...objects ]}        (only "name" is required)
// UI asset file: one object (the root). Scene file: {"objects": [ ...root objects ]}.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace tovos::platform {

struct ObjectDescription;

class UiAsset {
  public:
    // Parses the text; any fault (bad JSON, missing field, wrong type, unknown component) fails
    // with a message naming `fileName` and the JSON path.
    static Result<UiAsset> parse(std::string_view fileName, std::string_view text,
                                 const ComponentRegistry& registry);
    // The same from an already parsed document.
    static Result<UiAsset> read(std::string_view fileName, const nlohmann::json& document,
                                const ComponentRegistry& registry);
    // Reads a file from disk; a missing file is an error naming it.
    static Result<UiAsset> load(const std::string& path, const ComponentRegistry& registry);

    const std::string& rootName() const;
    // Creates the objects as the last child of `parent` and returns the root.
    ObjectHandle instantiate(Scene& scene, ObjectHandle parent = {}) const;

  private:
    explicit UiAsset(std::shared_ptr<const ObjectDescription> root) : m_root(std::move(root)) {}
    std::shared_ptr<const ObjectDescription> m_root;
};

class SceneFile {
  public:
    static Result<SceneFile> parse(std::string_view fileName, std::string_view text,
                                   const ComponentRegistry& registry);
    static Result<SceneFile> read(std::string_view fileName, const nlohmann::json& document,
                                  const ComponentRegistry& registry);
    static Result<SceneFile> load(const std::string& path, const ComponentRegistry& registry);

    // Creates every root object of the file, in order.
    std::vector<ObjectHandle> instantiate(Scene& scene) const;

  private:
    explicit SceneFile(std::shared_ptr<const std::vector<ObjectDescription>> roots)
        : m_roots(std::move(roots)) {}
    std::shared_ptr<const std::vector<ObjectDescription>> m_roots;
};

}  // namespace tovos::platform
