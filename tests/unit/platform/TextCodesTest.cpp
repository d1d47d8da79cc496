/*
 * Checks three text helpers against small sets of input and expected output: reading a hex digit,
 * escaping a JSON Pointer token and making hidden characters visible in a message.
 */
#include "platform/core/TextCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tovos::platform {
namespace {

TEST(TextCodesTest, HexDigitsOfEitherCaseAndNothingElse) {
    // Most refused characters sit right beside an accepted range: '/' and ':' around the digits,
    // '@' and 'G' around A to F, '`' and 'g' around a to f.
    const struct {
        char c;
        int value;
    } cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15}, {'g', -1},
                 {'G', -1}, {'/', -1}, {':', -1}, {'@', -1}, {'`', -1}, {' ', -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(hexDigitValue(c.c), c.value) << "'" << c.c << "'";
    }
}

TEST(TextCodesTest, PointerTokensEscapeTildeBeforeSlash) {
    EXPECT_EQ(jsonPointerToken("plain"), "plain");
    EXPECT_EQ(jsonPointerToken(""), "");
    // "~1" must stay "~01", not read back as a slash.
    EXPECT_EQ(jsonPointerToken("a/b~1c~"), "a~1b~01c~0");
}

TEST(TextCodesTest, VisibleTextEscapesWhatAMessageWouldHide) {
    using namespace std::string_literals;
    // The s suffix keeps the NUL and what follows it; a plain literal would end there.
    const std::pair<std::string, std::string> cases[] = {
        {"plain words", "plain words"},
        {"nul\0here"s, "nul\\x00here"},
        {"tab\tand\x7f", "tab\\x09and\\x7F"},
        {"\xEF\xBB\xBFset", "\\uFEFFset"},
        {"\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87"},  // other UTF-8 stays
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(visibleText(text), shown);
    }
}

}  // namespace
}  // namespace tovos::platform
