/*
 * Holds what the JSON asset sources share, the folder name of each kind and the parser that turns
 * exceptions into error results, along with the in-memory source. That source keeps raw text and
 * parses it on each load, so malformed text shows up in loadJson and not in setText.
 */
#include "platform/assets/JsonAssets.h"

#include "platform/assets/AssetNames.h"
#include "platform/assets/TextAssets.h"

namespace tovos::platform {

std::string_view jsonAssetFolder(JsonAssetKind kind) {
    switch (kind) {
        case JsonAssetKind::UI:
            return "ui";
        case JsonAssetKind::Particles:
            return "particles";
        case JsonAssetKind::Clips:
            return "clips";
        case JsonAssetKind::Atlas:
            return "atlas";
        case JsonAssetKind::Scene:
            return "scene";
        case JsonAssetKind::Language:
            return "i18n";
    }
    // Reached only by a value that matches no case above.
    return "";
}

Result<nlohmann::json> parseJsonText(std::string_view text, std::string_view file) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& fault) {
        // The library's text already says "parse error at line L, column C: ..."; drop its
        // "[json.exception.parse_error.101] " tag.
        std::string_view reason = fault.what();
        if (const std::size_t tagEnd = reason.find("] "); tagEnd != std::string_view::npos) {
            reason.remove_prefix(tagEnd + 2);
        }
        return Error{std::string(file) + ": " + std::string(reason)};
    }
}

Result<std::optional<JsonAsset>> MemoryJsonAssets::loadJson(JsonAssetKind kind,
                                                            std::string_view name) const {
    if (!isPlainAssetName(name)) {
        return Error{"refused asset name \"" + printableName(name) + "\": not a plain asset name"};
    }
    auto found = m_texts.find(std::pair{kind, std::string(name)});
    if (found == m_texts.end()) {
        return std::optional<JsonAsset>{};
    }
    // A made-up path such as "memory:ui/Menu" lets messages name the source as they would name a
    // real file.
    std::string file = "memory:" + std::string(jsonAssetFolder(kind)) + "/" + std::string(name);
    Result<nlohmann::json> parsed = parseJsonText(found->second, file);
    if (!parsed) {
        return parsed.error();
    }
    return std::optional<JsonAsset>{JsonAsset{std::move(file), std::move(parsed).value()}};
}

void MemoryJsonAssets::setText(JsonAssetKind kind, std::string name, std::string text) {
    // Replaces any earlier text. The name is not checked here; loadJson refuses one that is not
    // plain.
    m_texts[std::pair{kind, std::move(name)}] = std::move(text);
}

std::vector<std::string> MemoryJsonAssets::names(JsonAssetKind kind) const {
    std::vector<std::string> out;
    // Keys order by kind and then name, so the names picked out for one kind come out sorted.
    for (const auto& [key, text] : m_texts) {
        if (key.first == kind) {
            out.push_back(key.second);
        }
    }
    return out;
}

}  // namespace tovos::platform
