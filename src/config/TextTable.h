#pragma once
// The game's own keyed texts, filled at start-up from "baseText" and then "errorcode"; the
// drawer shows texts from it by key. Texts are single words (the key/value format's values).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigOperator.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Result.h"

namespace tovos {

class TextTable {
  public:
    // The one text table, empty, reading its files from assets (which must outlive it). Fails
    // without crashing when a text table exists.
    static Result<std::unique_ptr<TextTable>> Create(const platform::TextAssetSource& assets);
    // The one text table, or nullptr when there is none.
    static TextTable* Singleton() { return s_singleton; }

    ~TextTable();
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;

    // Merges the key lines of the named text asset; keys already present keep their first
    // text. A missing asset adds nothing (returns false).
    bool AddTextMap(std::string_view fileName);
    // The key's text, or the empty text.
    std::string GetString(std::string_view key) const;
    // Rows of the named text asset split at tabs and blanks, comment and empty lines skipped;
    // empty for a missing asset. The map is not touched.
    std::vector<std::vector<std::string>> GetList(std::string_view fileName) const;
    // Sets the key's text, in memory only.
    void Write(std::string_view key, std::string_view text);

  private:
    explicit TextTable(const platform::TextAssetSource& assets) : m_assets(assets) {}

    static inline TextTable* s_singleton = nullptr;
    const platform::TextAssetSource& m_assets;
    ConfigOperator _textConfig;
};

}  // namespace tovos
