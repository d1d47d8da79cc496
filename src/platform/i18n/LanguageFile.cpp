/*
 * Turns a language file into a table of texts in two stages: parseLanguageFile parses the text and
 * passes a parse error on unchanged, then readLanguageTable checks the shape and copies the
 * entries. The first entry that is not a string ends the read, so the caller gets a whole table or
 * an error.
 */
#include "platform/i18n/LanguageFile.h"

#include "platform/assets/JsonAssets.h"
#include "platform/core/TextCodes.h"
#include "platform/core/TextJoin.h"

namespace tovos::platform {
namespace {

// The JSON pointer of a top-level key.
std::string pointerTo(std::string_view key) {
    return joinText("/", jsonPointerToken(key));
}

}  // namespace

Result<LanguageTable> readLanguageTable(const nlohmann::json& json, std::string_view file) {
    if (!json.is_object()) {
        return Error{std::string(file) +
                     ": a language file is one JSON object of key to text, not " +
                     json.type_name()};
    }
    LanguageTable table;
    // An object without entries passes and gives an empty table.
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            return Error{std::string(file) + ": " + pointerTo(key) +
                         ": the text must be a string, not " + value.type_name()};
        }
        table.emplace(key, value.get<std::string>());
    }
    return table;
}

Result<LanguageTable> parseLanguageFile(std::string_view text, std::string_view file) {
    Result<nlohmann::json> json = parseJsonText(text, file);
    if (!json) {
        return json.error();
    }
    return readLanguageTable(json.value(), file);
}

}  // namespace tovos::platform
