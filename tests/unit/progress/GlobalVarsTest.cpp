/*
 * Checks how GlobalVars reads, changes and stores hearts, coins and stage progress. The fixture
 * gives one in-memory store and one hand-set clock to the GlobalVars under test; further instances
 * built over the same store show what was really written. Time moves only when a test moves the
 * clock, so refill sums are exact to the millisecond. Where a log line is expected, a
 * ScopedLogCapture has to exist before the read that logs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Log.h"
#include "platform/settings/MemorySettings.h"
#include "progress/GlobalVars.h"
#include "progress/TimeText.h"

namespace tovos {
namespace {

constexpr int64_t kMinute = 60'000;
constexpr int64_t kT0 = 1798010607123;  // 2026-12-23T07:23:27.123Z

class GlobalVarsTest : public ::testing::Test {
  protected:
    // vars works on this very store and clock, so both are declared before it: members are built
    // in this order and destroyed in reverse.
    platform::MemorySettings store;
    ManualWallClock clock{kT0};
    GlobalVars vars{store, clock};

    // What a fresh launch would read back from the store.
    std::unique_ptr<GlobalVars> relaunch() {
        // Shares the store and the clock but no fields with vars, so only values that were really
        // written can come back.
        auto next = std::make_unique<GlobalVars>(store, clock);
        next->ReadHeart();
        return next;
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void storeHearts(int32_t count, int64_t heartTime) {
        ASSERT_TRUE(store.setInt("HeartCount", count));
        ASSERT_TRUE(store.setString("GetHeartTime", formatUtcTime(heartTime)));
    }
};

TEST_F(GlobalVarsTest, FirstLaunchHasFullHeartsFromNowAndStoresNothing) {
    vars.ReadHeart();
    EXPECT_EQ(vars.HeartCount, 5);
    EXPECT_EQ(vars.GetHeartTime, kT0);
    EXPECT_FALSE(store.hasKey("HeartCount"));
    EXPECT_FALSE(store.hasKey("GetHeartTime"));
}

TEST_F(GlobalVarsTest, HeartTimeReadsBackToTheMillisecond) {
    // Spending from full hearts makes this moment the refill time. The clock then moves on, so a
    // read that fell back to the current time would be three minutes off and fail.
    clock.set(kT0 + 987);
    vars.UseHeart();
    clock.advance(3 * kMinute);
    const auto next = relaunch();
    EXPECT_EQ(next->HeartCount, 4);
    EXPECT_EQ(next->GetHeartTime, kT0 + 987);
}

TEST_F(GlobalVarsTest, DamagedStoredHeartsAreRepairedOnRead) {
    struct Case {
        int32_t storedCount;
        const char* storedTime;
        int32_t hearts;
        int64_t heartTime;
        bool logged;
    };
    // 07:00:00.000 lies 23 minutes and 27123 ms before kT0, hence the sums. A time that does not
    // read becomes the clock's now and leaves the count alone; a count outside 0 to 5 is limited
    // and leaves the time alone.
    const Case cases[] = {
        {3, "", 3, kT0, false},
        {3, "23.12.2026 07:23", 3, kT0, true},
        {9, "2026-12-23T07:00:00.000Z", 5, kT0 - 23 * kMinute - 27123, true},
        {-1, "2026-12-23T07:00:00.000Z", 0, kT0 - 23 * kMinute - 27123, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedCount) + " " + c.storedTime);
        ASSERT_TRUE(store.setInt("HeartCount", c.storedCount));
        ASSERT_TRUE(store.setString("GetHeartTime", c.storedTime));
        // Built anew for each row, so the lines of an earlier row cannot satisfy this one.
        ScopedLogCapture log;
        vars.ReadHeart();
        EXPECT_EQ(vars.HeartCount, c.hearts);
        EXPECT_EQ(vars.GetHeartTime, c.heartTime);
        EXPECT_EQ(!log.lines().empty(), c.logged);
    }
}

// Values a store can hold after a hand edit or damage: each is brought into range on read, and
// the log line names the key.
TEST_F(GlobalVarsTest, WrongTypesAndFutureRefillTimesAreRepairedNamingTheKey) {
    struct Case {
        const char* name;
        // Goes through the store's typed setters, because that is how a key comes to hold the
        // wrong type.
        std::function<void(platform::MemorySettings&)> store;
        int32_t hearts;
        int64_t heartTime;
        const char* logged;
    };
    const std::string before = "2026-12-23T07:00:00.000Z";
    const int64_t beforeMs = kT0 - 23 * kMinute - 27123;
    // The two fields are repaired separately. A count of the wrong type becomes the full 5 while
    // its good time stays; a time of the wrong type or in the future becomes now while the good
    // count of 2 stays.
    const Case cases[] = {
        {"count as text",
         [&](auto& s) {
             (void)s.setString("HeartCount", "abc");
             (void)s.setString("GetHeartTime", before);
         },
         5, beforeMs, "HeartCount is not an integer"},
        {"count as float",
         [&](auto& s) {
             (void)s.setFloat("HeartCount", 2.0f);
             (void)s.setString("GetHeartTime", before);
         },
         5, beforeMs, "HeartCount is not an integer"},
        {"time as integer",
         [](auto& s) {
             (void)s.setInt("HeartCount", 2);
             (void)s.setInt("GetHeartTime", 5);
         },
         2, kT0, "GetHeartTime is not a text"},
        {"time in the year 2999",
         [](auto& s) {
             (void)s.setInt("HeartCount", 2);
             (void)s.setString("GetHeartTime", "2999-01-01T00:00:00.000Z");
         },
         2, kT0, "GetHeartTime \"2999-01-01T00:00:00.000Z\" is in the future"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each row, so no key or type carries over from the row before.
        platform::MemorySettings damaged;
        c.store(damaged);
        GlobalVars read(damaged, clock);
        ScopedLogCapture log;
        read.ReadHeart();
        EXPECT_EQ(read.HeartCount, c.hearts);
        EXPECT_EQ(read.GetHeartTime, c.heartTime);
        EXPECT_TRUE(log.contains(c.logged));
    }
    // A refill moved back to now runs again: the first heart comes one interval later.
    storeHearts(2, parseUtcTime("2999-01-01T00:00:00.000Z").value());
    vars.ReadHeart();
    // The interval is in seconds, and int64_t keeps the product out of 32-bit arithmetic. The
    // extra millisecond is needed because exactly one interval does not grant a heart yet.
    clock.advance(vars.heartInterval() * int64_t{1000} + 1);
    vars.RefreshHeart();
    EXPECT_EQ(vars.HeartCount, 3);
}

TEST_F(GlobalVarsTest, StoredCoinsAndOptionsAreClampedNamingTheKey) {
    // Key, stored number, number read back: -5000 rises to 0, the largest int32 falls to
    // 999999999, and Music 7 falls to 1.
    const std::tuple<const char*, int32_t, int32_t> cases[] = {
        {"coin", -5000, 0},
        {"coin", 2147483647, 999999999},
        {"Music", 7, 1},
    };
    for (const auto& [key, stored, expected] : cases) {
        ASSERT_TRUE(store.setInt(key, stored));
        ScopedLogCapture log;
        EXPECT_EQ(vars.getPlayerData(key), expected) << key << " " << stored;
        EXPECT_TRUE(log.contains(std::string("stored ") + key)) << key;
    }
    // Puts a text under the key that just held an integer; it reads as 0.
    ASSERT_TRUE(store.setString("coin", "lots"));
    ScopedLogCapture log;
    EXPECT_EQ(vars.getPlayerData("coin"), 0);
    EXPECT_TRUE(log.contains("stored coin is not an integer"));
}

TEST_F(GlobalVarsTest, UseHeartStartsTheRefillOnlyFromFullAndNeverGoesBelowZero) {
    struct Case {
        int32_t hearts;
        int32_t left;
        bool restartsRefill;
    };
    // Only the step from 5 to 4 starts the timer, as full hearts have no refill running. Going
    // from 4 to 3 keeps the time, so spending another heart does not cost the player minutes
    // already waited.
    const Case cases[] = {{5, 4, true}, {4, 3, false}, {1, 0, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hearts);
        vars.HeartCount = c.hearts;
        // Two minutes back, so that a restart at kT0 and an untouched time can be told apart.
        vars.GetHeartTime = kT0 - 2 * kMinute;
        vars.UseHeart();
        EXPECT_EQ(vars.HeartCount, c.left);
        // -99 is a count that cannot occur, so a missing key would fail here and not pass as 0.
        EXPECT_EQ(store.getInt("HeartCount", -99), c.left);
        EXPECT_EQ(vars.GetHeartTime, c.restartsRefill ? kT0 : kT0 - 2 * kMinute);
    }
}

TEST_F(GlobalVarsTest, AddHeartKeepsTheCountBetweenZeroAndFive) {
    struct Case {
        int32_t hearts;
        int32_t added;
        int32_t result;
    };
    // 4 + 2147483647 does not fit an int32, so a plain 32-bit sum limited afterwards would already
    // have overflowed. The lowest int32 is written as -2147483647 - 1 because the literal
    // 2147483648 does not fit an int.
    const Case cases[] = {
        {2, 5, 5}, {2, -7, 0}, {3, 1, 4}, {4, 2147483647, 5}, {1, -2147483647 - 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hearts) + " + " + std::to_string(c.added));
        vars.HeartCount = c.hearts;
        vars.GetHeartTime = kT0 - kMinute;
        vars.AddHeart(c.added);
        EXPECT_EQ(vars.HeartCount, c.result);
        EXPECT_EQ(store.getInt("HeartCount", -99), c.result);
        // Added hearts leave the refill time where it was, even when they fill the count up.
        EXPECT_EQ(vars.GetHeartTime, kT0 - kMinute);
    }
}

TEST_F(GlobalVarsTest, RefreshGrantsWholeIntervalsAndCarriesTheRest) {
    constexpr int64_t kDays3 = 3 * 24 * 60 * kMinute;
    struct Case {
        const char* name;
        int32_t interval;  // seconds
        int32_t hearts;
        int64_t elapsed;  // milliseconds since GetHeartTime
        int32_t resultHearts;
        int64_t timeMoved;  // how far GetHeartTime moves on
    };
    // More than one interval has to pass: 300000 ms give nothing, 300001 give a heart. Eleven
    // minutes are 660000 ms, so two intervals are granted, the time moves on by 600000 and 60000
    // carry over. Three days hold 864 intervals: only two hearts are missing, yet the time moves
    // over all 864 and the 1234 ms left over remain.
    const Case cases[] = {
        {"exactly one interval is not yet enough", 300, 2, 300'000, 2, 0},
        {"one millisecond later a heart comes", 300, 2, 300'001, 3, 300'000},
        {"eleven minutes give two hearts", 300, 2, 11 * kMinute, 4, 10 * kMinute},
        {"three days fill up", 300, 3, kDays3 + 1234, 5, kDays3},
        {"full hearts refill nothing", 300, 5, kDays3, 5, 0},
        {"a time in the future refills nothing", 300, 2, -60 * kMinute, 2, 0},
        {"an interval of 0 refills nothing", 0, 2, kDays3, 2, 0},
        {"a negative interval refills nothing", -300, 2, kDays3, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that the check for an absent key below speaks for this row alone.
        ASSERT_TRUE(store.deleteAll());
        vars.setHeartInterval(c.interval);
        vars.HeartCount = c.hearts;
        vars.GetHeartTime = kT0 - c.elapsed;
        vars.RefreshHeart();
        EXPECT_EQ(vars.HeartCount, c.resultHearts);
        EXPECT_EQ(vars.GetHeartTime, kT0 - c.elapsed + c.timeMoved);
        // When the time moves, count and time must both be in the store for the next launch. When
        // it does not, the refresh must not write the time.
        if (c.timeMoved > 0) {
            const auto next = relaunch();
            EXPECT_EQ(next->HeartCount, c.resultHearts);
            EXPECT_EQ(next->GetHeartTime, vars.GetHeartTime);
        } else {
            EXPECT_FALSE(store.hasKey("GetHeartTime"));
        }
    }
}

TEST_F(GlobalVarsTest, NextHeartFollowsFourMinutesAfterAnElevenMinuteRefill) {
    storeHearts(2, kT0 - 11 * kMinute);
    // RefreshHeart works on the fields, so the stored hearts have to be read into them first.
    vars.ReadHeart();
    vars.RefreshHeart();
    ASSERT_EQ(vars.HeartCount, 4);
    // The refill left one minute over, so four more make exactly 300000 ms, which is not enough
    // yet. The single millisecond after that brings the fifth heart.
    clock.advance(4 * kMinute);
    vars.RefreshHeart();
    EXPECT_EQ(vars.HeartCount, 4);
    clock.advance(1);
    vars.RefreshHeart();
    EXPECT_EQ(vars.HeartCount, 5);
}

TEST_F(GlobalVarsTest, PlayerDataAndStars) {
    EXPECT_EQ(vars.getPlayerData("coin"), 0);
    // The value goes to the store at once, with no separate save call.
    vars.setPlayerData("coin", 100);
    EXPECT_EQ(vars.getPlayerData("coin"), 100);
    EXPECT_EQ(store.getInt("coin"), 100);

    EXPECT_EQ(vars.getStars(), 0);
    vars.StageStarArray = {3, 0, 2, 1};
    EXPECT_EQ(vars.getStars(), 6);
}

TEST_F(GlobalVarsTest, StageProgressLoadsPaddedToTheStageCount) {
    // Set before the load, which takes from it the length the lists are padded to and the limit
    // for the open stages: the stored 99 becomes 6.
    vars.TotalStageCount = 6;
    ASSERT_TRUE(store.setString("StageStars", "3|2"));               // the game grew new stages
    ASSERT_TRUE(store.setString("StageFailed", "1|x"));              // damaged
    ASSERT_TRUE(store.setString("StageScores", "1|2|3|4|5|6|7|8"));  // longer: kept whole
    ASSERT_TRUE(store.setInt("StageAvailableCount", 99));
    ScopedLogCapture log;
    vars.loadStageProgress();
    EXPECT_EQ(vars.StageStarArray, (std::vector<int32_t>{3, 2, 0, 0, 0, 0}));
    // One bad piece drops the whole list, the readable 1 included, and zeros take its place.
    EXPECT_EQ(vars.StageFailedArray, std::vector<int32_t>(6, 0));
    EXPECT_EQ(vars.StageScoreArray, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(vars.AvailabeStageCount, 6);
    EXPECT_EQ(vars.HeadStagePos, 1);
    EXPECT_TRUE(log.contains("StageFailed"));
}

TEST_F(GlobalVarsTest, StoredProgressOutOfRangeIsClampedWithALogLine) {
    vars.TotalStageCount = 3;
    ASSERT_TRUE(store.setString("StageStars", "7|-1|2"));
    ASSERT_TRUE(store.setString("StageScores", "-50|300|0"));
    ASSERT_TRUE(store.setString("StageFailed", "0|-2|1"));
    ASSERT_TRUE(store.setInt("HeadStagePos", -4));
    ScopedLogCapture log;
    vars.loadStageProgress();
    // Each entry is limited on its own and keeps its position. Stars stay within 0 to 3, so 7
    // becomes 3; negative scores and failures become 0, while a score of 300 passes.
    EXPECT_EQ(vars.StageStarArray, (std::vector<int32_t>{3, 0, 2}));
    EXPECT_EQ(vars.StageScoreArray, (std::vector<int32_t>{0, 300, 0}));
    EXPECT_EQ(vars.StageFailedArray, (std::vector<int32_t>{0, 0, 1}));
    // The lowest head position is 1, not 0, so -4 ends there.
    EXPECT_EQ(vars.HeadStagePos, 1);
    for (const char* key : {"StageStars", "StageScores", "StageFailed", "HeadStagePos"}) {
        EXPECT_TRUE(log.contains(key)) << key;
    }
}

TEST_F(GlobalVarsTest, FreshStoreLoadsOneOpenStageAndEmptyLists) {
    vars.TotalStageCount = 4;
    vars.loadStageProgress();
    EXPECT_EQ(vars.AvailabeStageCount, 1);
    EXPECT_EQ(vars.HeadStagePos, 1);
    EXPECT_EQ(vars.StageStarArray, std::vector<int32_t>(4, 0));
}

TEST_F(GlobalVarsTest, StoredListsReadBackAtTheNextLoad) {
    vars.TotalStageCount = 3;
    // This load gives the lists their three entries, so the indexed writes below stay in range.
    vars.loadStageProgress();
    vars.StageStarArray[1] = 3;
    vars.StageScoreArray[1] = 12500;
    vars.StageFailedArray[2] = 4;
    // Changing an entry touches memory only; each list has its own call that writes it.
    ASSERT_TRUE(vars.storeStageStars());
    ASSERT_TRUE(vars.storeStageScores());
    ASSERT_TRUE(vars.storeStageFailed());
    // relaunch() would read the hearts only, so this instance is built by hand and given its stage
    // count before it loads.
    GlobalVars next(store, clock);
    next.TotalStageCount = 3;
    next.loadStageProgress();
    EXPECT_EQ(next.StageStarArray, (std::vector<int32_t>{0, 3, 0}));
    EXPECT_EQ(next.StageScoreArray, (std::vector<int32_t>{0, 12500, 0}));
    EXPECT_EQ(next.StageFailedArray, (std::vector<int32_t>{0, 0, 4}));
}

}  // namespace
}  // namespace tovos
