/*
 * Turns locale strings into language names, and those names into one of two game languages, by
 * case-sensitive comparison; the returned views point at string literals, so they outlive the
 * argument.
 */
#include "platform/i18n/DeviceLanguage.h"

namespace tovos::platform {

std::string_view gameLanguageForDevice(std::string_view deviceLanguage) {
    if (deviceLanguage == "Chinese" || deviceLanguage == "Chinese (Simplified)" ||
        deviceLanguage == "Chinese (Traditional)") {
        return "Chinese";
    }
    return "English";
}

std::string_view deviceLanguageFromLocale(std::string_view locale) {
    // "ll_RR.codeset@modifier": the language is everything before the first '_', '-', '.' or '@'.
    const std::size_t languageEnd = locale.find_first_of("_-.@");
    const std::string_view language = locale.substr(0, languageEnd);
    if (language == "zh") {
        // For a bare "zh" there is no separator, and npos + 1 would wrap to 0, making rest the
        // whole locale.
        const std::string_view rest =
            languageEnd == std::string_view::npos ? "" : locale.substr(languageEnd + 1);
        // Prefixes are enough because more may follow: "zh_TW.UTF-8" leaves "TW.UTF-8", while
        // "zh_Hans_HK" leaves "Hans_HK" and so counts as Simplified.
        if (rest.starts_with("TW") || rest.starts_with("HK") || rest.starts_with("MO") ||
            rest.starts_with("Hant")) {
            return "Chinese (Traditional)";
        }
        if (rest.starts_with("CN") || rest.starts_with("SG") || rest.starts_with("Hans")) {
            return "Chinese (Simplified)";
        }
        // Neither script nor region recognised, as in "zh" or "zh.UTF-8".
        return "Chinese";
    }
    struct Name {
        std::string_view code;
        std::string_view name;
    };
    static constexpr Name kNames[] = {
        {"en", "English"}, {"fr", "French"},   {"de", "German"},  {"es", "Spanish"},
        {"it", "Italian"}, {"ja", "Japanese"}, {"ko", "Korean"},  {"pt", "Portuguese"},
        {"ru", "Russian"}, {"nl", "Dutch"},    {"sv", "Swedish"}, {"pl", "Polish"},
    };
    for (const Name& entry : kNames) {
        // The whole code must match: "en_GB" gives "en", but "eng" finds nothing.
        if (language == entry.code) {
            return entry.name;
        }
    }
    return "Unknown";
}

}  // namespace tovos::platform
