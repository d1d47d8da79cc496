#pragma once
// Inline colour tags of label texts: "[ff0000]red[-] plain". "[rrggbb]" or "[rrggbbaa]" starts
// a colour, "[-]" returns to the one before; any other bracketed text is shown as it is.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"

namespace tovos::platform {

struct TextRun {
    std::string text;
    // Multiplies the label's own colour; white where no tag is open.
    Color color;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits the text into runs of one colour each (tags removed, empty runs dropped).
std::vector<TextRun> parseColorTags(std::string_view text);
// The text without its colour tags.
std::string stripColorTags(std::string_view text);

}  // namespace tovos::platform
