#pragma once
// Device language names, as the platform reports them ("English", "Chinese (Simplified)", ...),
// and the game language chosen from one.

#include <string_view>

namespace tovos::platform {

// "Chinese" for "Chinese", "Chinese (Simplified)" and "Chinese (Traditional)"; "English" for
// anything else.
std::string_view gameLanguageForDevice(std::string_view deviceLanguage);

// The device language name of a POSIX locale such as "zh_CN.UTF-8" or "en_GB"; "Unknown" for a
// locale it does not know (and for "C" / "POSIX").
std::string_view deviceLanguageFromLocale(std::string_view locale);

}  // namespace tovos::platform
