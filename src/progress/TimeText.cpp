/*
 * Converts between UTC milliseconds and a fixed 24-character text, using calendar arithmetic and
 * no locale. Formatting splits the moment into a day number and the milliseconds within that day,
 * and parsing joins the two again. Parsing checks the shape first, then the digits, then the
 * ranges, and each stage relies on the one before it.
 */
#include "progress/TimeText.h"

#include <chrono>
#include <cstdio>

namespace tovos {
namespace {

constexpr int64_t kMsPerDay = 86'400'000;

// Parses exactly `width` decimal digits at `at`.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t width) {
    // There is no bounds check here: the caller must already know that the text reaches at +
    // width.
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string formatUtcTime(int64_t utcMilliseconds) {
    using namespace std::chrono;
    // Floor division, so moments before 1970 land on the right day.
    int64_t days = utcMilliseconds / kMsPerDay;
    int64_t msOfDay = utcMilliseconds % kMsPerDay;
    // Division truncates toward zero, so a negative moment needs one day borrowed. For -1 the
    // remainder becomes 86,399,999 and the day -1, which gives 1969-12-31T23:59:59.999Z.
    if (msOfDay < 0) {
        msOfDay += kMsPerDay;
        --days;
    }
    const year_month_day date{sys_days{std::chrono::days{days}}};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(msOfDay / 3'600'000),
                  static_cast<int>(msOfDay / 60'000 % 60), static_cast<int>(msOfDay / 1000 % 60),
                  static_cast<int>(msOfDay % 1000));
    return text;
}

std::optional<int64_t> parseUtcTime(std::string_view text) {
    using namespace std::chrono;
    // YYYY-MM-DDTHH:MM:SS.mmmZ
    constexpr std::string_view kShape = "0000-00-00T00:00:00.000Z";
    if (text.size() != kShape.size()) {
        return std::nullopt;
    }
    // A '0' in the shape marks a digit position and is passed over here; digits() checks those
    // below.
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        if (kShape[i] != '0' && text[i] != kShape[i]) {
            return std::nullopt;
        }
    }
    const auto y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2);
    const auto h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2);
    const auto ms = digits(text, 20, 3);
    // Month and day are left to date.ok(), which knows month lengths and leap years. A leap second
    // written as 60 is refused.
    if (!y || !mo || !d || !h || !mi || !s || !ms || *h > 23 || *mi > 59 || *s > 59) {
        return std::nullopt;
    }
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)},
                              day{static_cast<unsigned>(*d)}};
    if (!date.ok()) {
        return std::nullopt;
    }
    const int64_t days = sys_days{date}.time_since_epoch().count();
    // For 1970-01-02T00:00:01.500Z this is 1 * 86,400,000 + 1 * 1000 + 500 = 86,401,500.
    return days * kMsPerDay + ((*h * 60 + *mi) * 60 + *s) * int64_t{1000} + *ms;
}

}  // namespace tovos
