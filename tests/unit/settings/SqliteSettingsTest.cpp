// What the file store adds: values outlive the game, even a killed one, and a broken file is
// kept aside while the game starts afresh.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/settings/sqlite/SqliteSettings.h"
#include "support/TempDir.h"

namespace tovos::platform {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

TEST(SqliteSettingsTest, ValuesOutliveTheStoreInANewDataFolder) {
    testing::TempDir dir;
    const fs::path dataDir = dir.path() / "xdg" / "tovos";
    {
        SqliteSettings store(dataDir);
        EXPECT_TRUE(store.isPersistent());
        ASSERT_TRUE(store.setInt("coin", 100));
        ASSERT_TRUE(store.setFloat("PlayTime", 0.25f));
        ASSERT_TRUE(store.setString("StageStars", "3|0|2"));
    }
    SqliteSettings reopened(dataDir);
    EXPECT_EQ(reopened.path(), dataDir / "settings.sqlite");
    EXPECT_EQ(reopened.getInt("coin"), 100);
    EXPECT_EQ(reopened.getFloat("PlayTime"), 0.25f);
    EXPECT_EQ(reopened.getString("StageStars"), "3|0|2");
}

TEST(SqliteSettingsTest, BrokenFileIsKeptAsideAndTheStoreStartsEmpty) {
    testing::TempDir dir;
    const fs::path file = dir.path() / "settings.sqlite";
    std::string validStore;
    {
        SqliteSettings store(dir.path());
        ASSERT_TRUE(store.setString("StageScores", std::string(20000, '7')));
    }
    validStore = readFile(file);

    struct Case {
        const char* name;
        std::string content;
        const char* asideName;
    };
    const Case cases[] = {
        {"not a database", "these are not the settings you are looking for",
         "settings.sqlite.corrupt-1"},
        {"database cut short", validStore.substr(0, validStore.size() / 2),
         "settings.sqlite.corrupt-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir.path() / "settings.sqlite-wal");
        fs::remove(dir.path() / "settings.sqlite-shm");
        writeFile(file, c.content);
        ScopedLogCapture log;
        SqliteSettings store(dir.path());
        EXPECT_TRUE(store.isPersistent());
        EXPECT_TRUE(log.contains("could not open " + file.string()));
        EXPECT_TRUE(log.contains(c.asideName));
        // The player's broken file is kept byte for byte, never overwritten by a later one.
        EXPECT_EQ(readFile(dir.path() / c.asideName), c.content);
        EXPECT_FALSE(store.hasKey("StageScores"));
        ASSERT_TRUE(store.setInt("coin", 100));
        EXPECT_EQ(store.getInt("coin"), 100);
    }
    EXPECT_EQ(readFile(dir.path() / "settings.sqlite.corrupt-1"), cases[0].content);
}

TEST(SqliteSettingsTest, FileHeldByAnotherGameIsLeftInPlace) {
    testing::TempDir dir;
    const fs::path file = dir.path() / "settings.sqlite";
    {
        SqliteSettings store(dir.path());
        ASSERT_TRUE(store.setInt("coin", 40));
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        ScopedLogCapture log;
        SqliteSettings store(dir.path());
        EXPECT_FALSE(store.isPersistent());
        EXPECT_FALSE(fs::exists(dir.path() / "settings.sqlite.corrupt-1"));
    }
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    SqliteSettings store(dir.path());
    EXPECT_EQ(store.getInt("coin"), 40);
}

// Runs `body` in a child process and gives its exit status (what it returns, 0 for success);
// for what changes the whole process: its user, its file size limit.
int inChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        setLogSink(nullptr);
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

fs::path storeWithCoins(const fs::path& dir, int32_t coins) {
    SqliteSettings store(dir);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(store.setInt("coin", coins));
    EXPECT_TRUE(store.setString("StageStars", "3|2|1"));
    return store.path();
}

// In the child: the store runs on the file's values, writes go to memory, the player is told.
int checkRunsOnACopy(const fs::path& dir, int32_t coins) {
    SqliteSettings store(dir);
    if (store.isPersistent() || store.notice().empty()) {
        return 10;
    }
    if (store.getInt("coin") != coins || store.getString("StageStars") != "3|2|1") {
        return 11;
    }
    if (!store.setInt("coin", coins - 1) || !store.setString("Big", std::string(300000, 'x')) ||
        store.getInt("coin") != coins - 1) {
        return 12;
    }
    return 0;
}

// The file is left as it was: same values, nothing moved aside, nothing of the run written.
void expectFileUntouched(const fs::path& dir, int32_t coins) {
    EXPECT_FALSE(fs::exists(dir / "settings.sqlite.corrupt-1"));
    ScopedLogCapture log;
    SqliteSettings store(dir);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getInt("coin"), coins);
    EXPECT_EQ(store.getString("StageStars"), "3|2|1");
    EXPECT_FALSE(store.hasKey("Big"));
}

TEST(SqliteSettingsTest, ReadOnlyFileIsReadAndTheRunKeptInMemory) {
    testing::TempDir dir;
    const fs::path file = storeWithCoins(dir.path(), 40);
    // Neither the file nor its folder can be written; the check runs as a plain user, since
    // root writes read-only files anyway.
    ::chmod(dir.path().c_str(), 0555);
    ::chmod(file.c_str(), 0444);
    const int status = inChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return 20;
        }
        return checkRunsOnACopy(dir.path(), 40);
    });
    ::chmod(dir.path().c_str(), 0700);
    ::chmod(file.c_str(), 0644);
    EXPECT_EQ(status, 0);
    expectFileUntouched(dir.path(), 40);
}

TEST(SqliteSettingsTest, FullDiskMidRunMovesTheStoreIntoMemory) {
    testing::TempDir dir;
    storeWithCoins(dir.path(), 40);
    // No file may grow past 64 KiB, as if the disk were full; the big value cannot be written.
    const int status = inChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 * 1024, 64 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 20;
        }
        SqliteSettings store(dir.path());
        if (!store.isPersistent() || !store.notice().empty()) {
            return 21;
        }
        if (!store.setInt("coin", 39)) {
            return 22;
        }
        // The failed write is made again in memory, and the player told.
        if (!store.setString("Big", std::string(300000, 'x')) || store.isPersistent() ||
            store.notice().empty() || store.getString("Big").size() != 300000) {
            return 23;
        }
        return store.getInt("coin") == 39 && store.setInt("coin", 38) ? 0 : 24;
    });
    EXPECT_EQ(status, 0);
    // What was committed before the disk filled stays; nothing after it was written.
    expectFileUntouched(dir.path(), 39);
}

// Two real games on one data folder: the first keeps storing, the second sees its values but
// writes nothing back; the first is killed, and nothing it committed is lost.
TEST(SqliteSettingsTest, SecondGameOnAFolderInUseRunsOnACopyAndTheFirstIsKilled) {
    testing::TempDir dir;
    storeWithCoins(dir.path(), 40);
    int reports[2];
    ASSERT_EQ(::pipe(reports), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::close(reports[0]);
        setLogSink(nullptr);
        SqliteSettings store(dir.path());
        if (!store.isPersistent() || !store.setInt("HeartCount", 4)) {
            ::_exit(2);
        }
        for (int32_t i = 0;; ++i) {
            if (!store.setInt("PlayTime", i) || ::write(reports[1], &i, sizeof i) != sizeof i) {
                ::_exit(3);
            }
        }
    }
    ::close(reports[1]);
    int32_t last = -1;
    ASSERT_EQ(::read(reports[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    {
        ScopedLogCapture log;
        SqliteSettings second(dir.path());
        EXPECT_FALSE(second.isPersistent());
        EXPECT_NE(second.notice().find("another running game"), std::string::npos)
            << second.notice();
        EXPECT_TRUE(log.contains("another running game"));
        EXPECT_EQ(second.getInt("HeartCount"), 4);
        EXPECT_EQ(second.getInt("coin"), 40);
        EXPECT_TRUE(second.setInt("HeartCount", 3));
        EXPECT_TRUE(second.setInt("coin", 0));
    }
    ASSERT_EQ(::kill(first, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the first game stopped on its own with status " << status;
    int32_t value = 0;
    while (::read(reports[0], &value, sizeof value) == sizeof value) {
        last = value;
    }
    ::close(reports[0]);

    // The folder is free again once its game is gone, however it went.
    SqliteSettings after(dir.path());
    EXPECT_TRUE(after.isPersistent());
    EXPECT_TRUE(after.notice().empty());
    EXPECT_EQ(after.getInt("HeartCount"), 4);
    EXPECT_EQ(after.getInt("coin"), 40);
    EXPECT_GE(after.getInt("PlayTime"), last);
}

TEST(SqliteSettingsTest, ValuesWrittenOutsideTheGameReadAsTheirTypeAndWithinRange) {
    testing::TempDir dir;
    const fs::path file = storeWithCoins(dir.path(), 40);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT OR REPLACE INTO settings VALUES('coin', 9000000000);"
                           "INSERT OR REPLACE INTO settings VALUES('Debt', -9000000000);"
                           "INSERT OR REPLACE INTO settings VALUES('PlayTime', 1e308);"
                           "INSERT OR REPLACE INTO settings VALUES('HeartCount', X'00');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    SqliteSettings store(dir.path());
    EXPECT_EQ(store.getInt("coin"), 2147483647);
    EXPECT_EQ(store.getInt("Debt"), -2147483647 - 1);
    EXPECT_EQ(store.getFloat("PlayTime"), FLT_MAX);
    EXPECT_EQ(store.typeOf("HeartCount"), StoredType::Other);
    EXPECT_EQ(store.getInt("HeartCount", 7), 7);
    EXPECT_EQ(store.typeOf("StageStars"), StoredType::Text);
    EXPECT_EQ(store.typeOf("nothing"), StoredType::Absent);
}

TEST(SqliteSettingsTest, UnusableDataFolderFallsBackToMemoryForTheRun) {
    testing::TempDir dir;
    writeFile(dir.path() / "blocked", "a file where the folder should be");
    ScopedLogCapture log;
    SqliteSettings store(dir.path() / "blocked");
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(log.contains("memory only"));
    ASSERT_TRUE(store.setInt("coin", 5));
    EXPECT_EQ(store.getInt("coin"), 5);
    EXPECT_EQ(readFile(dir.path() / "blocked"), "a file where the folder should be");
}

// A child process stores values in a loop and reports each committed one through a pipe; it is
// killed mid-loop. Every value it reported must be in the store when it is opened again.
TEST(SqliteSettingsTest, KilledGameLosesNoCommittedValue) {
    testing::TempDir dir;
    int reports[2];
    ASSERT_EQ(::pipe(reports), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(reports[0]);
        setLogSink(nullptr);
        SqliteSettings store(dir.path());
        for (int32_t i = 0;; ++i) {
            if (!store.setInt("coin", i) ||
                !store.setString("key" + std::to_string(i % 50), std::to_string(i))) {
                ::_exit(2);
            }
            if (::write(reports[1], &i, sizeof i) != sizeof i) {
                ::_exit(3);
            }
        }
    }
    ::close(reports[1]);
    int32_t last = -1;
    int32_t value = 0;
    while (last < 200 && ::read(reports[0], &value, sizeof value) == sizeof value) {
        last = value;
    }
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with status " << status;
    while (::read(reports[0], &value, sizeof value) == sizeof value) {
        last = value;
    }
    ::close(reports[0]);
    ASSERT_GE(last, 200);

    ScopedLogCapture log;
    SqliteSettings store(dir.path());
    EXPECT_TRUE(store.isPersistent());
    EXPECT_FALSE(log.contains("could not open"));
    // The kill lands somewhere after the last report: the writer may have committed the next
    // coin, or the next coin and the next key, before its report went out; never the key alone.
    const int32_t coin = store.getInt("coin", -1);
    EXPECT_TRUE(coin == last || coin == last + 1) << coin << " after report " << last;
    for (int32_t i = last - 48; i <= last; ++i) {
        EXPECT_EQ(store.getString("key" + std::to_string(i % 50)), std::to_string(i)) << i;
    }
    const std::string nextKey = store.getString("key" + std::to_string((last + 1) % 50));
    if (coin == last) {
        EXPECT_EQ(nextKey, std::to_string(last - 49)) << "a key stored before its coin";
    } else {
        EXPECT_TRUE(nextKey == std::to_string(last - 49) || nextKey == std::to_string(last + 1))
            << nextKey << " after report " << last;
    }
}

}  // namespace
}  // namespace tovos::platform
