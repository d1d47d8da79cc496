/*
 * Finds data-slice by plain text search in the root start tag, without an XML parser, then turns
 * its four numbers into whole pixels and checks them against the sprite's size. A missing
 * attribute is a success holding an empty optional; one that is found gives either a complete
 * border or an error.
 */
#include "tools/atlas/SliceBorder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace tovos::atlas {

namespace {

// Includes the opening quote, so a match ends exactly where the value begins.
constexpr std::string_view kAttribute = "data-slice=\"";

// The text of the root element's start tag, "<svg ... >"; empty when there is none.
std::string_view rootTag(std::string_view svg) {
    std::size_t start = svg.find("<svg");
    // Skip a match inside a longer name such as "<svgx".
    while (start != std::string_view::npos && start + 4 < svg.size() &&
           !(svg[start + 4] == ' ' || svg[start + 4] == '\t' || svg[start + 4] == '\n' ||
             svg[start + 4] == '\r' || svg[start + 4] == '>' || svg[start + 4] == '/')) {
        start = svg.find("<svg", start + 4);
    }
    if (start == std::string_view::npos) {
        return {};
    }
    // The closing '>' is left out of the result; without one the tag runs to the end of the text.
    const std::size_t end = svg.find('>', start);
    return svg.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

bool isSeparator(char c) {
    return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

Result<std::optional<SliceBorder>> readSliceBorder(std::string_view fileName, std::string_view svg,
                                                   double scale, int widthPx, int heightPx) {
    const std::string_view tag = rootTag(svg);
    const std::size_t at = tag.find(kAttribute);
    if (at == std::string_view::npos) {
        return std::optional<SliceBorder>{};
    }
    const std::size_t valueStart = at + kAttribute.size();
    const std::size_t valueEnd = tag.find('"', valueStart);
    // With no closing quote, at most 40 characters are taken, enough to show in the error.
    const std::string_view value =
        tag.substr(valueStart, valueEnd == std::string_view::npos ? 40 : valueEnd - valueStart);
    const auto fail = [&](const std::string& why) {
        return Error{std::string(fileName) + ": data-slice \"" + std::string(value.substr(0, 40)) +
                     "\": " + why};
    };
    if (valueEnd == std::string_view::npos) {
        return fail("no closing quote");
    }

    std::array<int, 4> pixels{};
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < value.size()) {
        if (isSeparator(value[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < value.size() && !isSeparator(value[j])) {
            ++j;
        }
        double units = 0;
        const auto [end, ec] = std::from_chars(value.data() + i, value.data() + j, units);
        // The number must fill the whole word: "12px" stops at the p and is refused. from_chars
        // also reads "inf" and "nan", hence the isfinite test.
        if (ec != std::errc() || end != value.data() + j || !std::isfinite(units) || units < 0) {
            return fail("\"" + std::string(value.substr(i, j - i)) +
                        "\" is not a number of units at least 0");
        }
        // A fifth value is refused here, before it could be written past the array.
        if (count == pixels.size()) {
            return fail("expected four values: left bottom right top");
        }
        // Bounded by the check against the sprite below; clamp first so the cast cannot overflow.
        pixels[count++] = static_cast<int>(std::lround(std::min(units * scale, 1e9)));
        i = j;
    }
    // Catches too few values, an empty attribute included.
    if (count != pixels.size()) {
        return fail("expected four values: left bottom right top");
    }
    // At scale 2 the value "4 4.2 6 3" arrives here as 8, 8, 12, 6. On a sprite 20 px wide, 8 + 12
    // still passes: borders may meet but not overlap. With each value clamped to 1e9, a sum of two
    // fits a 32-bit int.
    const SliceBorder border{pixels[0], pixels[1], pixels[2], pixels[3]};
    if (border.left + border.right > widthPx || border.bottom + border.top > heightPx) {
        return fail("borders larger than the " + std::to_string(widthPx) + " x " +
                    std::to_string(heightPx) + " px sprite");
    }
    return std::optional<SliceBorder>{border};
}

}  // namespace tovos::atlas
