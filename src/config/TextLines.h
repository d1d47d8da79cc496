#pragma once
// Line and piece splitting shared by the readers of the key/value format.

#include <string_view>

namespace tovos {

// The text without a leading UTF-8 byte-order mark (the writer puts one there).
std::string_view WithoutBom(std::string_view text);

// Calls visit for every line; lines end at "\n", "\r" or "\r\n". A final terminator does not
// start another line.
template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            visit(text.substr(start));
            return;
        }
        visit(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
}

// Calls visit for every non-empty piece between any of the single-character separators.
template <class Visit>
void ForEachPiece(std::string_view text, std::string_view separators, Visit&& visit) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            visit(text.substr(start, end - start));
        }
        start = end + 1;
    }
}

}  // namespace tovos
