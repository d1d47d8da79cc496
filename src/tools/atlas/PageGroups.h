#pragma once
// Page groups of an atlas, from a text file, in page order: a word ending in ':' starts a group,
// the sprite names after it (on its line and the lines below) belong to it; blank lines and
// lines starting with '#' are skipped. Sprites no group names come after every group.

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace tovos::atlas {

// Sprite name to group number (0 for the first group). A name before the first label, or a
// sprite named twice, is an error naming the file and the line.
Result<std::map<std::string, int>> readPageGroups(std::string_view fileName, std::string_view text);

}  // namespace tovos::atlas
