/*
 * Checks the conversion between UTC milliseconds since 1970 and text, and that neither it nor the
 * system clock follows the local time zone. parseUtcTime has to undo formatUtcTime exactly and
 * gives nullopt for a text in another shape or with an impossible date.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "progress/TimeText.h"
#include "progress/WallClock.h"

namespace tovos {
namespace {

TEST(TimeTextTest, MomentsReadBackToTheMillisecond) {
    struct Case {
        int64_t utcMs;
        const char* text;
    };
    // -1 must borrow from the second before and end in 59.999, where plain division would leave a
    // negative rest. The last two rows are the ends of the four-digit years.
    const Case cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {1798010607123, "2026-12-23T07:23:27.123Z"},
        {-1, "1969-12-31T23:59:59.999Z"},
        {1709208000000, "2024-02-29T12:00:00.000Z"},
        {253402300799999, "9999-12-31T23:59:59.999Z"},
        {-62135596800000, "0001-01-01T00:00:00.000Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatUtcTime(c.utcMs), c.text);
        EXPECT_EQ(parseUtcTime(c.text), c.utcMs);
    }
}

// The refill time is UTC wherever the player lives: a time zone far from UTC changes nothing.
TEST(TimeTextTest, TextsAndTheClockAreUtcInAnyTimeZone) {
    const char* previous = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the text that getenv points to.
    const std::string kept = previous != nullptr ? previous : "";
    ::setenv("TZ", "JST-9", 1);
    ::tzset();
    EXPECT_EQ(formatUtcTime(1798010607123), "2026-12-23T07:23:27.123Z");
    EXPECT_EQ(parseUtcTime("2026-12-23T07:23:27.123Z"), 1798010607123);
    const int64_t clockMs = SystemWallClock().utcMilliseconds();
    const int64_t epochMs = int64_t{std::time(nullptr)} * 1000;
    // std::time drops the fraction, so up to a second of difference is normal. A clock in local
    // time would be nine hours off.
    EXPECT_LT(std::llabs(clockMs - epochMs), 5000) << "the wall clock is not UTC";
    // TZ belongs to the whole process, so later tests need it back, and unset if it was unset.
    if (previous != nullptr) {
        ::setenv("TZ", kept.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

TEST(TimeTextTest, OtherTextsDoNotRead) {
    const char* const texts[] = {
        "",
        "2026-02-30T00:00:00.000Z",  // no such day
        "2025-02-29T00:00:00.000Z",  // not a leap year
        "2026-13-01T00:00:00.000Z",
        "2026-12-23T24:00:00.000Z",
        "2026-12-23T23:60:00.000Z",
        "2026-12-23 07:23:27.123Z",
        "2026-12-23T07:23:27.123",
        "2026-12-23T07:23:27.123Z ",
        "2026-12-23T07:23:27Z",
        "12/23/2026 7:23:27 AM",
        "+026-12-23T07:23:27.123Z",
        "1798010607123",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseUtcTime(text), std::nullopt);
    }
}

}  // namespace
}  // namespace tovos
