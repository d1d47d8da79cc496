/*
 * Turns tagged text into runs of one colour in a single pass from left to right. Plain bytes
 * gather in a buffer; a recognised tag first flushes that buffer under the colour in force, then
 * switches colour. A stack of earlier colours lets tags nest. Stripping joins the runs of the same
 * parse, so both functions agree on what counts as a tag.
 */
#include "platform/widgets/ColorTags.h"

#include "platform/core/TextCodes.h"

namespace tovos::platform {
namespace {

// Reads "[rrggbb]" / "[rrggbbaa]" at the start of `text`; returns the tag length or 0.
std::size_t readColorTag(std::string_view text, Color& color) {
    for (std::size_t digits : {6u, 8u}) {
        if (text.size() < digits + 2 || text[digits + 1] != ']') {
            continue;
        }
        // Alpha stays 255 unless eight digits are given: "[ff8000]" yields 255, 128, 0, 255.
        int bytes[4] = {0, 0, 0, 255};
        bool good = true;
        for (std::size_t i = 0; i < digits / 2 && good; ++i) {
            const int hi = hexDigitValue(text[1 + 2 * i]);
            const int lo = hexDigitValue(text[2 + 2 * i]);
            good = hi >= 0 && lo >= 0;
            bytes[i] = hi * 16 + lo;
        }
        if (good) {
            color = Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
            return digits + 2;
        }
    }
    return 0;
}

}  // namespace

std::vector<TextRun> parseColorTags(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    std::string current;
    Color currentColor;
    auto flush = [&] {
        if (!current.empty()) {
            runs.push_back({std::move(current), currentColor});
            // A moved-from string has unspecified content, so it is emptied explicitly.
            current.clear();
        }
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '[') {
            const std::string_view rest = text.substr(i);
            if (rest.starts_with("[-]")) {
                flush();
                // With no tag open, "[-]" is still removed but the colour stays.
                if (!stack.empty()) {
                    currentColor = stack.back();
                    stack.pop_back();
                }
                i += 3;
                continue;
            }
            Color color;
            if (const std::size_t length = readColorTag(rest, color)) {
                flush();
                stack.push_back(currentColor);
                currentColor = color;
                i += length;
                continue;
            }
        }
        // A '[' that starts no valid tag also lands here and stays in the text.
        current += text[i];
        ++i;
    }
    flush();
    return runs;
}

std::string stripColorTags(std::string_view text) {
    std::string out;
    for (const TextRun& run : parseColorTags(text)) {
        out += run.text;
    }
    return out;
}

}  // namespace tovos::platform
