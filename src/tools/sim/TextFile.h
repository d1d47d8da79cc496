#pragma once
// Reading the simulator's input files: levels, configurations and scripts are small plain text
// files, so anything else (a folder, a device, a pipe, a huge file) is refused by name.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace tovos::sim {

inline constexpr std::size_t kMaxTextFileBytes = 4 * 1024 * 1024;

// The whole file; `what` names it in messages ("level", "script").
Result<std::string> readTextFile(const std::filesystem::path& path, std::string_view what);

// Writes the whole file through a temporary beside it, so a reader never sees half of it.
Status writeTextFile(const std::filesystem::path& path, std::string_view text);

// Ok when `path` is a folder; otherwise the error says what it is.
Status checkFolder(const std::filesystem::path& path, std::string_view what);

}  // namespace tovos::sim
