#pragma once
// Helpers shared by the text asset sources (not part of the public asset interface).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace tovos::platform {

// isPlainAssetName, logging an error naming the refused text when it is not.
bool checkAssetName(std::string_view name);
// The name with NUL bytes spelled "\0", for log lines.
std::string printableName(std::string_view name);
// The content with a leading UTF-8 byte-order mark (added only when missing).
std::string withBom(std::string_view content);

// Asset files are small tables and trees; a bigger file is a mistake that must not stall the game.
inline constexpr std::uintmax_t kMaxAssetFileBytes = 4 * 1024 * 1024;

// The whole file; an error names it (also when it is over kMaxAssetFileBytes).
Result<std::string> readAssetFile(const std::filesystem::path& path);

// How the asset folders are walked: linked folders are followed like real ones (a packager may
// link config/ or levels/ in), unreadable ones skipped.
inline constexpr std::filesystem::directory_options kAssetFolderWalk =
    std::filesystem::directory_options::follow_directory_symlink |
    std::filesystem::directory_options::skip_permission_denied;

// Keeps a walk within a few folder levels, so a link back to a parent folder cannot loop.
inline void stopBelowMaxDepth(std::filesystem::recursive_directory_iterator& it) {
    constexpr int kMaxAssetFolderDepth = 8;
    if (it.depth() >= kMaxAssetFolderDepth) {
        it.disable_recursion_pending();
    }
}

}  // namespace tovos::platform
