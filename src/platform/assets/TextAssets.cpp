/*
 * Provides the name check, file reading and byte-order mark handling that the asset sources build
 * on.
 */
#include "platform/assets/TextAssets.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/assets/AssetNames.h"
#include "platform/core/Log.h"

namespace tovos::platform {

bool isPlainAssetName(std::string_view name) {
    if (name.empty() || name == ".") {
        return false;
    }
    // Refuses ".." anywhere, so "a..b" fails too, while a single dot as in "Level.1" passes.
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

Result<std::string> readAssetFile(const std::filesystem::path& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Exactly 4 * 1024 * 1024 bytes still passes. If the size cannot be read, the open below
    // decides.
    if (!ec && size > kMaxAssetFileBytes) {
        return Error{"asset file " + path.string() + " is " + std::to_string(size) +
                     " bytes; an asset file is at most 4 MB"};
    }
    // Binary mode keeps line endings and any byte-order mark as stored.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Error{"cannot open asset file " + path.string()};
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail bit on text, not on in, so it is returned as
    // an empty string.
    text << in.rdbuf();
    if (in.bad()) {
        return Error{"cannot read asset file " + path.string()};
    }
    return std::move(text).str();
}

std::string withBom(std::string_view content) {
    // Text loaded with its mark can be saved again without gaining a second one; empty content
    // becomes the mark alone.
    if (content.starts_with(kUtf8Bom)) {
        return std::string(content);
    }
    std::string out(kUtf8Bom);
    out += content;
    return out;
}

}  // namespace tovos::platform
