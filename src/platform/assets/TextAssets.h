#pragma once
// Text assets by name: the level, tutorial, configuration and text-table files the game reads.
// A name is a plain asset name ("Level12", "GameConfig"); anything that could walk out of the
// asset folder is refused before a file is touched.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace tovos::platform {

// True for a name that can only mean one asset: not empty, not absolute, without '/', '\\',
// ':', "..", NUL, and not ".".
bool isPlainAssetName(std::string_view name);

// Where text assets come from and where development saves go.
class TextAssetSource {
  public:
    virtual ~TextAssetSource() = default;

    // The asset's text as stored (a byte-order mark, if any, is kept); nullopt when there is no
    // such asset. A refused name logs an error and gives nullopt without opening anything.
    virtual std::optional<std::string> loadText(std::string_view name) const = 0;

    // True only where development saves are written (development mode on a desktop).
    virtual bool canSave() const = 0;

    // Stores the text under the name, UTF-8 with a byte-order mark (one is added when the
    // content has none), so the next loadText of that name reads it. When !canSave() it writes
    // nothing and succeeds: saving is a development facility. A refused name is an error.
    virtual Status saveText(std::string_view name, std::string_view content) = 0;
};

struct AssetStoreOptions {
    // The packaged asset folder; every "<root>/**/<name>.txt" is an asset named <name>.
    std::filesystem::path root;
    // Development mode on a desktop: saves are written, and read back before packaged files.
    bool developmentSaves = false;
    // Where development saves go. The default is relative to the working directory, like the
    // editor's historical "Assets/Config/Resources/<name>.txt"; the desktop game points it at
    // its data folder's "levels", never into the installed assets.
    std::filesystem::path saveDir = "Assets/Config/Resources";
};

// Text assets from a directory tree. The tree is indexed once at construction by file name
// without extension, per extension, so other asset kinds (JSON) can be found through findFile.
class AssetStore : public TextAssetSource {
  public:
    explicit AssetStore(AssetStoreOptions options);

    std::optional<std::string> loadText(std::string_view name) const override;
    bool canSave() const override { return m_options.developmentSaves; }
    Status saveText(std::string_view name, std::string_view content) override;

    // The packaged file "<name><extension>" (extension with its dot, e.g. ".json"), or nullopt.
    // Where two files share a name, the one whose path sorts first wins (an error was logged).
    std::optional<std::filesystem::path> findFile(std::string_view name,
                                                  std::string_view extension) const;

    const AssetStoreOptions& options() const { return m_options; }

  private:
    using NameIndex = std::map<std::string, std::filesystem::path, std::less<>>;

    void buildIndex();

    AssetStoreOptions m_options;
    std::map<std::string, NameIndex, std::less<>> m_filesByExtension;
};

// Text assets held in memory, for tests and tools. Saves land in the same map, so the next load
// reads them, exactly like a development save on the desktop.
class MemoryTextAssets : public TextAssetSource {
  public:
    using TextMap = std::map<std::string, std::string, std::less<>>;

    MemoryTextAssets() = default;
    explicit MemoryTextAssets(TextMap texts, bool canSave = false);

    std::optional<std::string> loadText(std::string_view name) const override;
    bool canSave() const override { return m_canSave; }
    Status saveText(std::string_view name, std::string_view content) override;

    void setText(std::string name, std::string text);
    void setCanSave(bool canSave) { m_canSave = canSave; }
    // Names saved through saveText, oldest first (writes that canSave() skipped are not listed).
    const std::vector<std::string>& savedNames() const { return m_savedNames; }

  private:
    TextMap m_texts;
    std::vector<std::string> m_savedNames;
    bool m_canSave = false;
};

// The UTF-8 byte-order mark, written at the start of every saved text.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace tovos::platform
