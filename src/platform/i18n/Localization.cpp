/*
 * Answers text lookups from the table of the current language. setLanguage loads and checks the
 * new file in local variables and changes the members only after the last failure return, which is
 * how a failed switch leaves the old language in place.
 */
#include "platform/i18n/Localization.h"

#include "platform/core/Log.h"

namespace tovos::platform {

Status Localization::setLanguage(std::string_view language) {
    Result<std::optional<JsonAsset>> file = m_assets.loadJson(JsonAssetKind::Language, language);
    if (!file) {
        return file.error();
    }
    if (!file.value()) {
        return Error{"no language file for \"" + std::string(language) + "\" in " +
                     std::string(jsonAssetFolder(JsonAssetKind::Language)) + "/"};
    }
    Result<LanguageTable> table = readLanguageTable(file.value()->json, file.value()->file);
    if (!table) {
        return table.error();
    }
    // Handlers hear of the change last, so one that calls text() already gets the new language.
    m_table = std::move(table).value();
    m_language = language;
    m_reportedMissing.clear();
    m_changed.notify();
    return {};
}

std::string Localization::text(std::string_view key) const {
    if (auto found = m_table.find(key); found != m_table.end()) {
        return found->second;
    }
    // emplace reports true only on the first insertion, which limits the log to one line per key
    // until the next switch clears the set.
    if (m_reportedMissing.emplace(key).second) {
        logWarning("no text for key \"" + std::string(key) + "\" in language \"" +
                   (m_language.empty() ? std::string("(none set)") : m_language) + "\"");
    }
    return std::string(key);
}

HandlerId Localization::addLanguageChangedHandler(std::function<void()> handler) {
    return m_changed.add(std::move(handler));
}

}  // namespace tovos::platform
