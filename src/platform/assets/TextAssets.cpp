#include "platform/assets/TextAssets.h"

#include "platform/assets/AssetNames.h"
#include "platform/core/Log.h"

namespace tovos::platform {

bool isPlainAssetName(std::string_view name) {
    if (name.empty() || name == ".") {
        return false;
    }
    if (name.find("..") != std::string_view::npos) {
        return false;
    }
    for (char c : name) {
        // ':' would name a drive or a stream on Windows.
        if (c == '/' || c == '\\' || c == ':' || c == '\0') {
            return false;
        }
    }
    return true;
}

bool checkAssetName(std::string_view name) {
    if (isPlainAssetName(name)) {
        return true;
    }
    logError("refused asset name \"" + printableName(name) + "\": not a plain asset name");
    return false;
}

std::string printableName(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '\0') {
            out += "\\0";
        } else {
            out += c;
        }
    }
    return out;
}

std::string withBom(std::string_view content) {
    if (content.starts_with(kUtf8Bom)) {
        return std::string(content);
    }
    std::string out(kUtf8Bom);
    out += content;
    return out;
}

}  // namespace tovos::platform
