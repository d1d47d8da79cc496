/*
 * Reads single stored numbers and texts so that a damaged value ends as something usable instead
 * of an error. Each read asks the store for the value's type first and fetches the value only when
 * that type fits. Numbers then pass through one clamp that logs when it changes something, while a
 * wrong type gives the range's whenAbsent value. The ranges themselves come from the caller, and
 * storedIntRangeOf supplies them for the integer keys it knows.
 */
#include "progress/StoredValues.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "progress/SettingsKeys.h"

namespace tovos {
namespace {

using platform::StoredType;

constexpr int32_t kMaxCoins = 999'999'999;
constexpr int32_t kMaxHeartCount = 5;

void logBadType(std::string_view key, std::string_view expected, std::string_view usedText) {
    logWarning("stored " + std::string(key) + " is not " + std::string(expected) + "; using " +
               std::string(usedText));
}

// The stored number brought into [low, high], with a line naming the key when it had to move.
template <class Number>
Number clampedLogged(std::string_view key, Number stored, Number low, Number high) {
    // std::clamp needs low <= high, so a range must be built that way round. With 0..5, a stored 9
    // becomes 5 and a stored -2 becomes 0, each with one warning.
    const Number value = std::clamp(stored, low, high);
    if (value != stored) {
        logWarning("stored " + std::string(key) + " " + std::to_string(stored) + " is outside " +
                   std::to_string(low) + ".." + std::to_string(high) + "; using " +
                   std::to_string(value));
    }
    return value;
}

}  // namespace

int32_t readStoredInt(const platform::Settings& settings, std::string_view key,
                      StoredIntRange range) {
    const StoredType type = settings.typeOf(key);
    if (type == StoredType::Absent) {
        return range.whenAbsent;
    }
    if (type != StoredType::Integer) {
        logBadType(key, "an integer", std::to_string(range.whenAbsent));
        return range.whenAbsent;
    }
    // The type is known to be an integer here, so what is left to correct is the size of the
    // number.
    return clampedLogged(key, settings.getInt(key, range.whenAbsent), range.low, range.high);
}

float readStoredFloat(const platform::Settings& settings, std::string_view key,
                      StoredFloatRange range) {
    const StoredType type = settings.typeOf(key);
    float stored = range.whenAbsent;
    if (type == StoredType::Absent) {
        return range.whenAbsent;
    }
    if (type == StoredType::Float) {
        stored = settings.getFloat(key, range.whenAbsent);
    } else if (type == StoredType::Integer) {
        // Integers beyond 2^24 may be rounded by this conversion, because a float cannot hold each
        // of them exactly.
        stored = static_cast<float>(settings.getInt(key, 0));
    } else {
        logBadType(key, "a number", std::to_string(range.whenAbsent));
        return range.whenAbsent;
    }
    // NaN must go before the clamp: it compares false with both limits, so std::clamp would hand
    // it back unchanged. Infinities need no such test, as they clamp to low or high.
    if (std::isnan(stored)) {
        logBadType(key, "a number", std::to_string(range.whenAbsent));
        return range.whenAbsent;
    }
    return clampedLogged(key, stored, range.low, range.high);
}

std::optional<std::string> readStoredText(const platform::Settings& settings,
                                          std::string_view key) {
    const StoredType type = settings.typeOf(key);
    if (type == StoredType::Absent) {
        return std::nullopt;
    }
    if (type != StoredType::Text) {
        logWarning("stored " + std::string(key) + " is not a text; it is left unread");
        return std::nullopt;
    }
    return settings.getString(key);
}

std::optional<StoredIntRange> storedIntRangeOf(std::string_view key) {
    if (key == keys::kCoin) {
        return StoredIntRange{0, kMaxCoins, 0};
    }
    if (key == keys::kHeartCount) {
        // A first launch has full hearts; so has a count that no longer reads.
        return StoredIntRange{0, kMaxHeartCount, kMaxHeartCount};
    }
    // A switch is held as 0 or 1 and is on when absent; a stored 7 reads as 1.
    if (key == keys::kMusic || key == keys::kSFX) {
        return StoredIntRange{0, 1, 1};
    }
    if (key == keys::kUsedItemCount) {
        // The upper limit is the largest int32_t, so only negative counts are ever moved.
        return StoredIntRange{0, 2147483647, 0};
    }
    return std::nullopt;
}

}  // namespace tovos
