#pragma once
// Small character codes the loaders share: hexadecimal digits and JSON pointer tokens.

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

}  // namespace tovos::platform
