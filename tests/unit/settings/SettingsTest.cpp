// The behaviour every settings store shares, run against each of them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "platform/settings/MemorySettings.h"
#include "platform/settings/OpeningSettings.h"
#include "platform/settings/sqlite/SqliteSettings.h"
#include "support/TempDir.h"

namespace tovos::platform {
namespace {

// Runs the same checks against three ways of opening a store: in memory, on SQLite, and on SQLite
// through a wrapper that opens it on another thread. A Backend pairs a name with a function that
// opens a store on a folder. The instantiation near the end supplies the backends, and the fixture
// opens a new store in a fresh folder for each test. Those tests use the store only through the
// Settings interface. The last test stands outside the fixture and checks which thread opens the
// store and what is left after closing.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<Settings>(const std::filesystem::path&)> open;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Backend's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

// Becomes the last part of the test's name, so backend names must be unique and hold only letters,
// digits and underscores.
std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param.name;
}

class SettingsTest : public ::testing::TestWithParam<Backend> {
  protected:
    testing::TempDir dir;
    // Must stay below dir: members are built in order and destroyed in reverse, so the folder
    // exists before the store opens and outlives it.
    std::unique_ptr<Settings> store = GetParam().open(dir.path());
};

TEST_P(SettingsTest, EachTypeReadsBackWhatWasStored) {
    ASSERT_TRUE(store->setInt("coin", -2147483647 - 1));
    ASSERT_TRUE(store->setFloat("PlayTime", 1234.5678f));
    // The length of 5 keeps the bytes after the NUL; without it the string would end at "a".
    ASSERT_TRUE(store->setString("GetHeartTime", std::string("a\0b|\n", 5)));
    EXPECT_EQ(store->getInt("coin"), -2147483647 - 1);
    EXPECT_EQ(store->getFloat("PlayTime"), 1234.5678f);
    EXPECT_EQ(store->getString("GetHeartTime"), std::string("a\0b|\n", 5));
}

TEST_P(SettingsTest, AbsentKeyOrOtherTypeGivesTheFallback) {
    EXPECT_FALSE(store->hasKey("coin"));
    EXPECT_EQ(store->getInt("coin"), 0);
    EXPECT_EQ(store->getInt("coin", 7), 7);
    EXPECT_EQ(store->getString("coin", "none"), "none");

    // The text looks like a number but is not converted: getInt gives the fallback 7, not 12.
    ASSERT_TRUE(store->setString("coin", "12"));
    EXPECT_TRUE(store->hasKey("coin"));
    EXPECT_EQ(store->getInt("coin", 7), 7);
    EXPECT_EQ(store->getFloat("coin", 0.5f), 0.5f);
    EXPECT_EQ(store->getString("coin"), "12");
}

TEST_P(SettingsTest, SettingAKeyReplacesItsValueAndType) {
    ASSERT_TRUE(store->setInt("HeartCount", 3));
    ASSERT_TRUE(store->setFloat("HeartCount", 2.5f));
    EXPECT_EQ(store->getInt("HeartCount", -1), -1);
    EXPECT_EQ(store->getFloat("HeartCount"), 2.5f);
}

TEST_P(SettingsTest, KeysWithQuotesAndSqlAreJustKeys) {
    // Pasted into a statement, the quote would end the literal and the rest would drop the table.
    const std::string key = "x'); DROP TABLE settings; --";
    ASSERT_TRUE(store->setInt(key, 5));
    ASSERT_TRUE(store->setInt("other", 6));
    EXPECT_EQ(store->getInt(key), 5);
    EXPECT_EQ(store->getInt("other"), 6);
}

TEST_P(SettingsTest, DeleteKeyAndDeleteAll) {
    ASSERT_TRUE(store->setInt("a", 1));
    ASSERT_TRUE(store->setString("b", "2"));
    ASSERT_TRUE(store->deleteKey("a"));
    ASSERT_TRUE(store->deleteKey("never stored"));
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_TRUE(store->hasKey("b"));
    ASSERT_TRUE(store->deleteAll());
    EXPECT_FALSE(store->hasKey("b"));
    ASSERT_TRUE(store->setInt("a", 3));
    EXPECT_EQ(store->getInt("a"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsTest,
    ::testing::Values(Backend{"Memory",
                              [](const std::filesystem::path&) -> std::unique_ptr<Settings> {
                                  return std::make_unique<MemorySettings>();
                              }},
                      Backend{"Sqlite",
                              [](const std::filesystem::path& dir) -> std::unique_ptr<Settings> {
                                  return std::make_unique<SqliteSettings>(dir);
                              }},
                      Backend{"SqliteOpenedOnAThread",
                              [](const std::filesystem::path& dir) -> std::unique_ptr<Settings> {
                                  return std::make_unique<OpeningSettings>(
                                      [dir] { return std::make_unique<SqliteSettings>(dir); });
                              }}),
    backendName);

TEST(OpeningSettingsTest, TheStoreOpensOnAThreadOfItsOwnAndKeepsWhatWasWritten) {
    testing::TempDir dir;
    std::thread::id openedOn;
    {
        OpeningSettings settings([&] {
            openedOn = std::this_thread::get_id();
            return std::make_unique<SqliteSettings>(dir.path());
        });
        ASSERT_TRUE(settings.setInt("coin", 100).ok());
        EXPECT_NE(openedOn, std::this_thread::get_id());
        EXPECT_TRUE(settings.notice().empty());
    }
    // Never used: closing still waits for the store, which holds the folder until then.
    {
        OpeningSettings unused([&] { return std::make_unique<SqliteSettings>(dir.path()); });
    }
    // Opened without the wrapper, so the 100 can only come from the file.
    SqliteSettings reopened(dir.path());
    EXPECT_EQ(reopened.getInt("coin"), 100);
}

}  // namespace
}  // namespace tovos::platform
