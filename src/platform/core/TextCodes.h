#pragma once
// Small character codes the loaders share: hexadecimal digits, JSON pointer tokens and text
// made visible for messages.

#include <string>
#include <string_view>

namespace tovos::platform {

// The value of one hexadecimal digit (either case), or -1 when `c` is not one.
constexpr int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// One key as a JSON pointer reference token: "~" becomes "~0" and "/" becomes "~1".
inline std::string jsonPointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// The text with what would not show in a message escaped: control characters (NUL, tab, ...)
// as \xNN and the byte-order mark as \uFEFF; everything else, UTF-8 included, as it is.
inline std::string visibleText(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (text.substr(i, kByteOrderMark.size()) == kByteOrderMark) {
            out += "\\uFEFF";
            i += kByteOrderMark.size() - 1;
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace tovos::platform
