#pragma once
// Helpers shared by the text asset sources (not part of the public asset interface).

#include <string>
#include <string_view>

namespace tovos::platform {

// isPlainAssetName, logging an error naming the refused text when it is not.
bool checkAssetName(std::string_view name);
// The name with NUL bytes spelled "\0", for log lines.
std::string printableName(std::string_view name);
// The content with a leading UTF-8 byte-order mark (added only when missing).
std::string withBom(std::string_view content);

}  // namespace tovos::platform
