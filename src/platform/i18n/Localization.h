#pragma once
// The UI's text lookup: texts by key in the current language, one language file per language
// (JSON assets of kind Language, "i18n/<Language>.json"). Languages are named "English",
// "Chinese", ...

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "platform/assets/JsonAssets.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Result.h"
#include "platform/i18n/LanguageFile.h"

namespace tovos::platform {

class Localization {
  public:
    // The source must outlive the localization.
    explicit Localization(const JsonAssetSource& assets) : m_assets(assets) {}

    // Loads the language's file and makes it current, then tells the change handlers. On failure
    // (no such language, a malformed file) the current language stays and the error says why.
    Status setLanguage(std::string_view language);
    // Empty until a language has been set.
    const std::string& language() const { return m_language; }

    // The key's text in the current language. A key the language lacks gives the key itself and
    // is logged, once per key and language.
    std::string text(std::string_view key) const;
    bool hasText(std::string_view key) const { return m_table.contains(key); }

    // Called after every successful setLanguage, so shown texts can be refreshed.
    HandlerId addLanguageChangedHandler(std::function<void()> handler);
    void removeLanguageChangedHandler(HandlerId id) { m_changed.remove(id); }

  private:
    const JsonAssetSource& m_assets;
    std::string m_language;
    LanguageTable m_table;
    mutable std::set<std::string, std::less<>> m_reportedMissing;
    HandlerList<> m_changed;
};

}  // namespace tovos::platform
