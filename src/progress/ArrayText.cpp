/*
 * Turns arrays into separated text and back. Two templates do the walking, join for writing and
 * parsePieces for reading, and the public functions supply the step for one element. Number
 * conversion goes through to_chars and from_chars, which ignore the locale. The two directions
 * differ for an empty array: it is written as "", but the parsers reject "" because they see one
 * empty piece, so callers must treat that case themselves.
 */
#include "progress/ArrayText.h"

#include <charconv>
#include <system_error>

namespace tovos {
namespace {

// The flag, rather than a test for empty text, decides on the separator, because a first element
// may itself be empty: "" and "a" joined by '|' must give "|a".
template <class T, class FormatOne>
std::string join(const T& values, char separator, FormatOne formatOne) {
    std::string text;
    bool first = true;
    for (const auto& value : values) {
        if (!first) {
            text += separator;
        }
        first = false;
        formatOne(text, value);
    }
    return text;
}

// to_chars writes no terminator, so the end it returns bounds the append. Without a precision a
// float gets the shortest form that reads back to the same value. On an error the range is empty
// and nothing is added.
template <class T>
void appendNumber(std::string& text, T value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, ec == std::errc() ? end : buffer);
}

// from_chars stops at the first character it can't use, so reaching the end is checked too: "12x"
// fails. It skips no blanks and takes no leading '+', and 2147483648 fails as out of range for
// int32_t.
template <class T>
bool parseNumber(std::string_view piece, T& out) {
    const char* end = piece.data() + piece.size();
    const auto [stop, ec] = std::from_chars(piece.data(), end, out);
    return ec == std::errc() && stop == end && !piece.empty();
}

// Folds only A to Z, whatever the locale. Equal sizes are settled first, so one index fits both
// texts.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Words only: "1" and "0" are refused, and `out` is then left as it was.
bool parseBool(std::string_view piece, bool& out) {
    if (equalsIgnoringCase(piece, "True")) {
        out = true;
        return true;
    }
    if (equalsIgnoringCase(piece, "False")) {
        out = false;
        return true;
    }
    return false;
}

// Stops at the first bad piece and gives up the values read before it: "4|x|6" as integers reports
// piece 2 "x".
template <class T, class ParseOne>
Result<std::vector<T>> parsePieces(std::string_view text, const char* kind, ParseOne parseOne) {
    std::vector<T> values;
    std::size_t start = 0;
    for (int index = 1;; ++index) {
        const std::size_t bar = text.find(kArraySeparator, start);
        const std::string_view piece = text.substr(
            start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        T value{};
        if (!parseOne(piece, value)) {
            return Error{"piece " + std::to_string(index) + " \"" + std::string(piece) +
                         "\" is not " + kind};
        }
        values.push_back(value);
        if (bar == std::string_view::npos) {
            return values;
        }
        // After a trailing separator start equals the text's size, which find and substr accept.
        // "1|" therefore has an empty second piece and fails.
        start = bar + 1;
    }
}

}  // namespace

std::string formatIntArray(std::span<const int32_t> values) {
    return join(values, kArraySeparator,
                [](std::string& text, int32_t v) { appendNumber(text, v); });
}

std::string formatFloatArray(std::span<const float> values) {
    return join(values, kArraySeparator, [](std::string& text, float v) { appendNumber(text, v); });
}

std::string formatBoolArray(const std::vector<bool>& values) {
    return join(values, kArraySeparator,
                [](std::string& text, bool v) { text += v ? "True" : "False"; });
}

// Nothing is escaped: "a|b" and "c" joined by '|' come back from splitStrings as three pieces, so
// the separator must not occur in the values.
std::string joinStrings(std::span<const std::string> values, char separator) {
    return join(values, separator, [](std::string& text, const std::string& v) { text += v; });
}

Result<std::vector<int32_t>> parseIntArray(std::string_view text) {
    return parsePieces<int32_t>(text, "a 32-bit integer", parseNumber<int32_t>);
}

Result<std::vector<float>> parseFloatArray(std::string_view text) {
    return parsePieces<float>(text, "a number", parseNumber<float>);
}

Result<std::vector<bool>> parseBoolArray(std::string_view text) {
    return parsePieces<bool>(text, "True or False", parseBool);
}

// n separators give n + 1 pieces: "a||b" split at '|' is "a", "" and "b". The pieces are copies
// and don't depend on `text` afterwards.
std::vector<std::string> splitStrings(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace tovos
