/*
 * Splits a comma list into views of the caller's text, so that text must outlive the pieces, and
 * builds a strict two-integer parser on top of the split.
 */
#include "stage/CommaList.h"

#include "config/ConfigOperator.h"

namespace tovos {

std::vector<std::string_view> splitCommaList(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // Ends without adding a piece when the last comma closes the text: "100,200," gives 2 pieces,
    // while "1,,2" gives 3 with an empty one in the middle.
    while (start < text.size()) {
        const size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return pieces;
}

std::optional<std::pair<int32_t, int32_t>> parseIntPair(std::string_view text) {
    const std::vector<std::string_view> pieces = splitCommaList(text);
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const std::optional<int32_t> first = ParseConfigInt(pieces[0]);
    const std::optional<int32_t> second = ParseConfigInt(pieces[1]);
    if (!first || !second) {
        return std::nullopt;
    }
    return std::pair{*first, *second};
}

}  // namespace tovos
