#pragma once
// The player's progress as one JSON file, and back: every stored-settings key of the progress
// (hearts, coins, stages, stars, scores, failures, tutorial and dialogue marks, sound and comfort
// choices, play time) with its value in its stored type.
//
//   {"format": "tovos-save", "version": 1,
//    "values": {"coin": 120, "GetHeartTime": "2026-12-23T06:23:27.123Z", "PlayTime": 812.5,
//               "StageStars": "3|2|0", ...}}
//
// A key the store does not hold is left out. Reading checks the whole file before anything is
// stored: a file of a newer version, an unknown key, a value of the wrong type or outside its
// range is refused with a message naming the file and the key, and the store is left as it was.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/settings/Settings.h"

namespace tovos {

inline constexpr int32_t kSaveFormatVersion = 1;
inline constexpr std::size_t kMaxSaveFileBytes = 1024 * 1024;
// The file name in the data folder, the same for export and import.
inline constexpr std::string_view kSaveFileName = "tovos-save.json";

// The progress in the store as the JSON text (ending in a line feed).
std::string exportSave(const platform::Settings& settings);

// Replaces the progress in the store with the file's: keys the file leaves out are deleted.
// `fileName` names the file in errors. Nothing changes when the file is refused; should the store
// fail part-way, what it held before is put back.
Status importSave(platform::Settings& settings, std::string_view text, std::string_view fileName);

// The same through a file: written whole (made or replaced), or read when it is a plain file of
// at most kMaxSaveFileBytes. The errors name the file.
Status exportSaveFile(const platform::Settings& settings, const std::filesystem::path& file);
Status importSaveFile(platform::Settings& settings, const std::filesystem::path& file);

}  // namespace tovos
