#pragma once
// Building a text from pieces in one allocation. Messages are joined with these rather than with
// a chain of operator+ that starts at a literal: `"(" + std::to_string(x)` inserts into the front
// of a temporary, which GCC 12 at -O3 reports as an overlapping copy (-Wrestrict, a false
// positive) and which copies the text once more besides.

#include <string>
#include <string_view>

namespace tovos::platform {

// The pieces (literals, strings, string views) one after another.
template <class... Pieces>
std::string joinText(const Pieces&... pieces) {
    std::string text;
    text.reserve((std::string_view(pieces).size() + ... + 0));
    (text.append(std::string_view(pieces)), ...);
    return text;
}

// The text between two marks, "\"name\"" by default, for messages that show a name.
inline std::string inQuotes(std::string_view text, std::string_view mark = "\"") {
    return joinText(mark, text, mark);
}

}  // namespace tovos::platform
