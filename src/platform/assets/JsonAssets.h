#pragma once
// JSON assets by kind and plain name: UI assets, particle effects, animation clips, the sprite
// atlas index, the scene file and the language files. This module only finds and parses; the
// readers of each kind turn the JSON into objects.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Result.h"

namespace tovos::platform {

enum class JsonAssetKind { UI, Particles, Clips, Atlas, Scene, Language };

// The folder of a kind under an asset root: "ui", "particles", "clips", "atlas", "scene", "i18n".
std::string_view jsonAssetFolder(JsonAssetKind kind);

struct JsonAsset {
    std::string file;  // where it came from, for messages that name the file
    nlohmann::json json;
};

// Parses JSON text; a fault gives an error naming the file and the line and column of the fault.
Result<nlohmann::json> parseJsonText(std::string_view text, std::string_view file);

class JsonAssetSource {
  public:
    virtual ~JsonAssetSource() = default;

    // The parsed asset; nullopt when there is no asset of that kind and name. A name refused by
    // isPlainAssetName is an error and opens nothing; so is an unreadable or malformed file.
    virtual Result<std::optional<JsonAsset>> loadJson(JsonAssetKind kind,
                                                      std::string_view name) const = 0;
    // Every name of the kind, sorted.
    virtual std::vector<std::string> names(JsonAssetKind kind) const = 0;
};

struct JsonAssetStoreOptions {
    // Searched in order; each holds "<root>/<kind folder>/**/<name>.json". The first root is the
    // packaged asset folder; later ones may be build output (the packed atlas index).
    std::vector<std::filesystem::path> roots;
};

// JSON assets from directory trees, indexed once at construction. Within one kind a name that
// appears twice logs an error and the first (earlier root, then path order) is used.
class JsonAssetStore final : public JsonAssetSource {
  public:
    explicit JsonAssetStore(JsonAssetStoreOptions options);

    Result<std::optional<JsonAsset>> loadJson(JsonAssetKind kind,
                                              std::string_view name) const override;
    std::vector<std::string> names(JsonAssetKind kind) const override;
    // The file of the asset, or nullopt (a refused name included).
    std::optional<std::filesystem::path> findFile(JsonAssetKind kind, std::string_view name) const;

  private:
    using NameIndex = std::map<std::string, std::filesystem::path, std::less<>>;

    void indexRoot(const std::filesystem::path& root);

    std::map<JsonAssetKind, NameIndex> m_index;
};

// JSON assets held as text in memory, for tests and tools; parsed on every load like files are.
class MemoryJsonAssets final : public JsonAssetSource {
  public:
    void setText(JsonAssetKind kind, std::string name, std::string text);

    Result<std::optional<JsonAsset>> loadJson(JsonAssetKind kind,
                                              std::string_view name) const override;
    std::vector<std::string> names(JsonAssetKind kind) const override;

  private:
    std::map<std::pair<JsonAssetKind, std::string>, std::string, std::less<>> m_texts;
};

}  // namespace tovos::platform
