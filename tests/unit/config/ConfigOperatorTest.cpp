/*
 * Checks a table of keys, values and comments that is read from text, looked up by type, changed
 * and saved again. Read splits the lines into entries that keep their order, the typed getters
 * convert the stored text only when asked, and Save writes the entries back in a fixed layout.
 * Malformed numbers therefore show up at lookup, not at reading. MemoryTextAssets stands in for
 * the files, and saves only when told that it may.
 */
#include <gtest/gtest.h>

#include "config/ConfigOperator.h"

namespace tovos {
namespace {

using platform::MemoryTextAssets;
using TextMap = MemoryTextAssets::TextMap;

// The UTF-8 byte order mark. Save puts it in front of the text, while Read and ReadTextTable drop
// it.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

ConfigOperator parse(std::string_view text) {
    ConfigOperator table;
    // true empties the table before reading; false would add to what is there.
    table.Read(text, true);
    return table;
}

struct LineCase {
    const char* text;
    const char* key;
    std::optional<std::string> value;  // nullopt: the key is not stored
    std::string description;
};

TEST(ConfigOperatorReadTest, KeyLines) {
    // A line is stored only if it has exactly two words before any "//", so "Lone" and "StarScore
    // 100 200" leave nothing. The "//" needs no blank before it, which is why "a//b" gives the
    // value "a". Keys are case-sensitive: "Case" is not found as "case".
    const LineCase cases[] = {
        {"StepLimit 25", "StepLimit", "25", ""},
        {"StepLimit\t\t\t25\t\t\t\t// moves", "StepLimit", "25", "// moves"},
        {"  Target \t 3  ", "Target", "3", ""},
        {"Seed 12//no blank before", "Seed", "12", "//no blank before"},
        {"Lone", "Lone", std::nullopt, ""},
        {"StarScore 100 200", "StarScore", std::nullopt, ""},
        {"Case 1", "case", std::nullopt, ""},
        {"Url a//b", "Url", "a", "//b"},
    };
    for (const LineCase& c : cases) {
        ConfigOperator table = parse(c.text);
        const ConfigItem* item = table.Find(c.key);
        if (!c.value) {
            EXPECT_EQ(item, nullptr) << c.text;
            continue;
        }
        ASSERT_NE(item, nullptr) << c.text;
        EXPECT_EQ(item->Value, *c.value) << c.text;
        EXPECT_EQ(item->Description, c.description) << c.text;
    }
}

TEST(ConfigOperatorReadTest, CommentLinesAreKeptUnderTheirLineIndex) {
    // Lines are counted from 0 and blank ones count, so the comment on the third line gets the key
    // "//2". The indented comment makes no entry, because only a line that begins with "//" does.
    ConfigOperator table = parse("\nTarget 3\n// jelly stages\n   // not a comment entry\n");
    ASSERT_NE(table.Find("//2"), nullptr);
    EXPECT_EQ(table.Find("//2")->Description, "// jelly stages");
    EXPECT_EQ(table.Find("//2")->Value, "");
    EXPECT_EQ(table.Keys(), (std::vector<std::string_view>{"Target", "//2"}));
}

TEST(ConfigOperatorReadTest, EveryLineTerminatorCountsOneLine) {
    // If "\r\n" counted as two line ends, the comment in the first text would be stored as "//4".
    // The last line has no terminator and must still be read.
    for (const char* text : {"a 1\r\n\r\n//c\r\nb 2", "a 1\r\r//c\rb 2", "a 1\n\n//c\nb 2"}) {
        ConfigOperator table = parse(text);
        EXPECT_EQ(table.Keys(), (std::vector<std::string_view>{"a", "//2", "b"})) << text;
        EXPECT_EQ(table.GetStringValue("b"), "2");
    }
}

TEST(ConfigOperatorReadTest, FirstDefinitionWins) {
    ConfigOperator table = parse("Target 3\nTarget 4\n");
    EXPECT_EQ(table.GetStringValue("Target"), "3");

    // Without clearing, the first definition also wins across two reads: Target stays 3 and only
    // Seed is added.
    table.Read("Target 5\nSeed 9\n", false);
    EXPECT_EQ(table.GetStringValue("Target"), "3");
    EXPECT_EQ(table.GetStringValue("Seed"), "9");

    table.Read("Seed 1\n", true);
    EXPECT_FALSE(table.HasKey("Target"));
    EXPECT_EQ(table.GetStringValue("Seed"), "1");
}

TEST(ConfigOperatorReadTest, LeadingByteOrderMarkIsDropped) {
    ConfigOperator table = parse(std::string(kBom) + "Target 3\n");
    // With the mark left on, the key would not equal "Target" and the lookup would give the
    // default 0.
    EXPECT_EQ(table.GetIntValue("Target").value(), 3);
    EXPECT_EQ(table.Keys(), (std::vector<std::string_view>{"Target"}));
}

TEST(ConfigOperatorReadTest, ReadsTheNamedAssetAndReportsAMissingOne) {
    MemoryTextAssets assets(TextMap{{"Level1", "Target 2\n"}});
    ConfigOperator level("Level1");
    EXPECT_TRUE(level.Read(assets));
    EXPECT_EQ(level.GetIntValue("Target").value(), 2);

    ConfigOperator missing("Level9");
    // A failed read must leave the table as it was, so this entry has to survive.
    missing.Write("Kept", 1);
    EXPECT_FALSE(missing.Read(assets));
    EXPECT_TRUE(missing.HasKey("Kept"));
    EXPECT_FALSE(ConfigOperator().Read(assets));
}

struct IntCase {
    const char* text;
    std::optional<int32_t> value;
};

TEST(ConfigOperatorLookupTest, IntegersArePlain32BitDecimals) {
    // The whole text must be a number within 32 bits, with at most one sign. Leading zeros do not
    // mean octal: "007" is 7. An empty value is an error, unlike a missing key, which gives 0.
    const IntCase cases[] = {
        {"25", 25},
        {"-7", -7},
        {"+7", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", {}},
        {"-2147483649", {}},
        {"99999999999", {}},
        {"abc", {}},
        {"1.5", {}},
        {"0x10", {}},
        {"1e3", {}},
        {"+-1", {}},
        {"-", {}},
        {"12a", {}},
        {"", {}},
    };
    for (const IntCase& c : cases) {
        ConfigOperator table;
        table.Write("Key", std::string_view(c.text));
        Result<int32_t> value = table.GetIntValue("Key");
        ASSERT_EQ(value.ok(), c.value.has_value()) << '"' << c.text << '"';
        if (c.value) {
            EXPECT_EQ(value.value(), *c.value) << c.text;
        }
    }
}

struct FloatCase {
    const char* text;
    std::optional<float> value;
};

TEST(ConfigOperatorLookupTest, FloatsUseAPointWhateverTheLocale) {
    // "inf", "nan" and "0x1p3" are refused although std::strtof would take them, and "1e99"
    // because it does not fit a float.
    const FloatCase cases[] = {
        {"0.2", 0.2f},   {"75.05553", 75.05553f},
        {"-1.5", -1.5f}, {"+3", 3.0f},
        {".5", 0.5f},    {"1e-3", 1e-3f},
        {"1,5", {}},     {"abc", {}},
        {"", {}},        {"inf", {}},
        {"nan", {}},     {"1e99", {}},
        {"0x1p3", {}},   {"--1", {}},
        {"+-1", {}},
    };
    for (const FloatCase& c : cases) {
        ConfigOperator table;
        table.Write("Key", std::string_view(c.text));
        Result<float> value = table.GetFloatValue("Key");
        ASSERT_EQ(value.ok(), c.value.has_value()) << '"' << c.text << '"';
        if (c.value) {
            EXPECT_FLOAT_EQ(value.value(), *c.value) << c.text;
        }
    }
}

TEST(ConfigOperatorLookupTest, BoolsAreTrueOrFalseInAnyCase) {
    ConfigOperator table = parse("A TRUE\nB false\nC 1\nD yes\n");
    EXPECT_TRUE(table.GetBoolValue("A").value());
    EXPECT_FALSE(table.GetBoolValue("B").value());
    EXPECT_FALSE(table.GetBoolValue("C").ok());
    EXPECT_FALSE(table.GetBoolValue("D").ok());
}

TEST(ConfigOperatorLookupTest, MissingKeysGiveDefaultsAndTheOutFormResetsItsValue) {
    ConfigOperator table;
    // A missing key is not an error: the result is ok and holds the zero value of its type.
    EXPECT_EQ(table.GetIntValue("Nope").value(), 0);
    EXPECT_EQ(table.GetFloatValue("Nope").value(), 0.0f);
    EXPECT_FALSE(table.GetBoolValue("Nope").value());
    EXPECT_EQ(table.GetStringValue("Nope"), "");

    // Each variable starts with a value that is not its default, so the checks below fail if a
    // lookup for a missing key leaves the old one in place.
    int32_t number = 99;
    float real = 9.5f;
    bool flag = true;
    std::string text = "old";
    EXPECT_FALSE(table.GetIntValue("Nope", number).value());
    EXPECT_FALSE(table.GetFloatValue("Nope", real).value());
    EXPECT_FALSE(table.GetBoolValue("Nope", flag).value());
    EXPECT_FALSE(table.GetStringValue("Nope", text));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(real, 0.0f);
    EXPECT_FALSE(flag);
    EXPECT_EQ(text, "");

    table.Write("Step", 12);
    EXPECT_TRUE(table.GetIntValue("Step", number).value());
    EXPECT_EQ(number, 12);
}

TEST(ConfigOperatorLookupTest, MalformedValueNamesAssetKeyAndText) {
    MemoryTextAssets assets(TextMap{{"Level3", "StepLimit 2x5\n"}});
    ConfigOperator level("Level3");
    ASSERT_TRUE(level.Read(assets));
    int32_t step = 7;
    Result<bool> found = level.GetIntValue("StepLimit", step);
    ASSERT_FALSE(found.ok());
    EXPECT_EQ(found.error().message, "Level3: key \"StepLimit\": \"2x5\" is not an integer");
    // The output is reset even when the conversion fails, so the 7 does not survive.
    EXPECT_EQ(step, 0);
}

struct FloatTextCase {
    float value;
    const char* text;
};

TEST(ConfigOperatorWriteTest, ValuesTakeTheirTextForm) {
    // Six significant digits, the default of a stream, would turn 1234567 into 1.23457e+06 and
    // 75.05553 into 75.0555.
    const FloatTextCase cases[] = {
        {0.2f, "0.2"},           {75.05553f, "75.05553"}, {1.0f, "1"},      {-2.5f, "-2.5"},
        {1234567.0f, "1234567"}, {0.1f + 0.2f, "0.3"},    {1e-5f, "1e-05"},
    };
    for (const FloatTextCase& c : cases) {
        ConfigOperator table;
        table.Write("F", c.value);
        EXPECT_EQ(table.GetStringValue("F"), c.text);
    }
    ConfigOperator table;
    table.Write("I", -42);
    table.Write("S", "Jelly");
    EXPECT_EQ(table.GetStringValue("I"), "-42");
    EXPECT_EQ(table.GetStringValue("S"), "Jelly");
}

TEST(ConfigOperatorWriteTest, RewritingKeepsPositionAndComment) {
    ConfigOperator table = parse("Target 3 // goal\nSeed 5\n");
    // Writing to an existing key replaces only its value, so Target stays first with its comment;
    // a new key goes to the end.
    table.Write("Target", 4);
    table.Write("New", 1);
    EXPECT_EQ(table.Keys(), (std::vector<std::string_view>{"Target", "Seed", "New"}));
    EXPECT_EQ(table.Find("Target")->Description, "// goal");
    EXPECT_EQ(table.GetStringValue("Target"), "4");
}

TEST(ConfigOperatorSaveTest, FreshMapSavesTwoLines) {
    // The second argument allows saving; without it, Save succeeds but writes nothing.
    MemoryTextAssets assets(TextMap{}, true);
    ConfigOperator level("Level5");
    level.Write("Target", 3);
    level.Write("NewFormat", 1);
    ASSERT_TRUE(level.Save(assets).ok());
    // Each line is key, three tabs, value, four tabs and comment. The tabs stay even when there is
    // no comment.
    EXPECT_EQ(assets.loadText("Level5"),
              std::string(kBom) + "Target\t\t\t3\t\t\t\t\nNewFormat\t\t\t1\t\t\t\t\n");
}

TEST(ConfigOperatorSaveTest, SavedFileReadsBackWithCommentsInPlace) {
    MemoryTextAssets assets(
        TextMap{{"GameConfig", "// tuning\n\nGameSpeed  1 // clock\nSeed\t5\n"}}, true);
    ConfigOperator config("GameConfig");
    ASSERT_TRUE(config.Read(assets));
    config.Write("Seed", 6);
    ASSERT_TRUE(config.Save(assets).ok());
    // A comment entry is written as its text alone, without its "//0" key. The blank line made no
    // entry, so it is gone from the saved text.
    EXPECT_EQ(
        assets.loadText("GameConfig"),
        std::string(kBom) + "// tuning\nGameSpeed\t\t\t1\t\t\t\t// clock\nSeed\t\t\t6\t\t\t\t\n");

    ConfigOperator again("GameConfig");
    ASSERT_TRUE(again.Read(assets));
    EXPECT_EQ(again.Keys(), (std::vector<std::string_view>{"//0", "GameSpeed", "Seed"}));
    EXPECT_EQ(again.GetIntValue("Seed").value(), 6);
}

TEST(ConfigOperatorSaveTest, SavingWritesNothingWhereNotAllowed) {
    MemoryTextAssets assets(TextMap{{"Level1", "Target 2\n"}});
    ConfigOperator level("Level1");
    level.Write("Target", 3);
    // A store that may not save is not an error: Save and Dispose both report ok, and Dispose
    // still empties the table.
    EXPECT_TRUE(level.Save(assets).ok());
    EXPECT_TRUE(level.Dispose(assets).ok());
    EXPECT_EQ(level.Count(), 0u);
    EXPECT_EQ(assets.loadText("Level1"), "Target 2\n");
    EXPECT_TRUE(assets.savedNames().empty());

    assets.setCanSave(true);
    ConfigOperator unnamed;
    unnamed.Write("Target", 3);
    // Once saving is allowed, a table without an asset name has nowhere to go, and that is an
    // error.
    EXPECT_FALSE(unnamed.Save(assets).ok());
}

TEST(ConfigOperatorSaveTest, RefusesEntriesThatWouldNotReadBack) {
    // Read would take these apart differently: a blank or tab adds a word, a newline ends the
    // line, "//" starts a comment, and an empty key leaves only the value.
    const std::pair<const char*, const char*> cases[] = {
        {"Name", "two words"}, {"Tab", "a\tb"},  {"Line", "a\nb"},
        {"Url", "a//b"},       {"Bad key", "1"}, {"", "1"},
    };
    for (const auto& [key, value] : cases) {
        MemoryTextAssets assets(TextMap{}, true);
        ConfigOperator level("Level2");
        // This entry is valid by itself, so an empty list of saved names shows that one bad entry
        // stops the whole save.
        level.Write("Target", 3);
        level.Write(key, value);
        Status saved = level.Save(assets);
        EXPECT_FALSE(saved.ok()) << key;
        EXPECT_TRUE(assets.savedNames().empty()) << key;
    }
    MemoryTextAssets assets(TextMap{}, true);
    ConfigOperator level("Level2");
    level.Write("Empty", "");
    EXPECT_TRUE(level.Save(assets).ok());
}

TEST(ConfigOperatorRowsTest, SplitsRowsAndSkipsCommentsAndEmptyLines) {
    const std::string text = std::string(kBom) +
                             "Click\t0 1  Hello\n"
                             "\n"
                             "// header\n"
                             "Move 1 //inline\n"
                             "   \n"
                             "a,,b\r\n"
                             "x<>y<>z";
    // A row with "//" anywhere is dropped whole, so "Move 1 //inline" leaves nothing, where Read
    // would keep its key and value. Neighbouring separators give no empty cells, and "a,,b" stays
    // whole because a comma is no separator here.
    EXPECT_EQ(ConfigOperator::ReadTextTable(text, {"\t", " "}),
              (std::vector<std::vector<std::string>>{
                  {"Click", "0", "1", "Hello"}, {"a,,b"}, {"x<>y<>z"}}));
    // A separator may be longer than one character, and an empty one is ignored.
    EXPECT_EQ(ConfigOperator::ReadTextTable("a,,b\nx<>y<>z\n", {",", "<>", ""}),
              (std::vector<std::vector<std::string>>{{"a", "b"}, {"x", "y", "z"}}));
}

}  // namespace
}  // namespace tovos
