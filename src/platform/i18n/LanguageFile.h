#pragma once
// The language file: one JSON object per language mapping each text key to its text, e.g.
//   { "Play": "Play", "StageTitle": "Stage" }
// Texts are UTF-8 and may hold blanks and line breaks.

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Result.h"

namespace tovos::platform {

using LanguageTable = std::map<std::string, std::string, std::less<>>;

// Reads a parsed language file; a value that is not a string fails the whole file, naming the
// file and the key's JSON path.
Result<LanguageTable> readLanguageTable(const nlohmann::json& json, std::string_view file);

// Parses and reads a language file's text.
Result<LanguageTable> parseLanguageFile(std::string_view text, std::string_view file);

}  // namespace tovos::platform
