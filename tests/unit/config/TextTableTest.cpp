/*
 * Checks how text files become lookups through a TextTable, using in-memory assets first and the
 * shipped ones last. Key lookups need AddTextMap beforehand, while GetList reads its file by name
 * directly. Only one table may exist at a time, so each test lets its own go before the next
 * creates one.
 */
#include <gtest/gtest.h>

#include "config/TextTable.h"

namespace tovos {
namespace {

using platform::MemoryTextAssets;
using TextMap = MemoryTextAssets::TextMap;

TEST(TextTableTest, EarlierFilesWinAndMissingKeysAreEmpty) {
    // "Retry" is in both files, so the value from baseText, added first, must stay. The text from
    // "//" on is dropped along with the blank before it.
    MemoryTextAssets assets(TextMap{{"baseText", "Play Play\nRetry Again // button\n"},
                                    {"errorcode", "Retry Failed\nE1 Offline\n"}});
    auto created = TextTable::Create(assets);
    ASSERT_TRUE(created.ok());
    TextTable& table = *created.value();
    EXPECT_TRUE(table.AddTextMap("baseText"));
    EXPECT_TRUE(table.AddTextMap("errorcode"));
    EXPECT_FALSE(table.AddTextMap("Dialog"));

    EXPECT_EQ(table.GetString("Retry"), "Again");
    EXPECT_EQ(table.GetString("E1"), "Offline");
    EXPECT_EQ(table.GetString("Nothing"), "");
    table.Write("Play", "Go");
    EXPECT_EQ(table.GetString("Play"), "Go");
}

TEST(TextTableTest, ListRowsSplitAtTabsAndBlanks) {
    // Comment and empty lines give no row, and a run of blanks separates once, so "0  Hello" is
    // two cells.
    MemoryTextAssets assets(TextMap{{"DialogEvent", "// stage event\n1\t0  Hello\n\n2 1 Bye\n"}});
    auto created = TextTable::Create(assets);
    ASSERT_TRUE(created.ok());
    EXPECT_EQ(created.value()->GetList("DialogEvent"),
              (std::vector<std::vector<std::string>>{{"1", "0", "Hello"}, {"2", "1", "Bye"}}));
    EXPECT_TRUE(created.value()->GetList("Missing").empty());
    EXPECT_EQ(created.value()->GetString("1"), "");
}

TEST(TextTableTest, OnlyOneTableAtATime) {
    MemoryTextAssets assets;
    auto first = TextTable::Create(assets);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(TextTable::Singleton(), first.value().get());
    EXPECT_FALSE(TextTable::Create(assets).ok());
    first.value().reset();
    EXPECT_EQ(TextTable::Singleton(), nullptr);
}

TEST(TextTableTest, ShippedTablesLoad) {
    platform::AssetStore assets({TOVOS_DEFAULT_ASSET_DIR});
    auto created = TextTable::Create(assets);
    ASSERT_TRUE(created.ok());
    EXPECT_TRUE(created.value()->AddTextMap("baseText"));
    EXPECT_TRUE(created.value()->AddTextMap("errorcode"));
    EXPECT_EQ(created.value()->GetString("Play"), "Play");
    EXPECT_EQ(created.value()->GetString("E1003"), "NotEnoughCoins");
}

}  // namespace
}  // namespace tovos
