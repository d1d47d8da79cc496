/*
 * Holds the player's hearts and stage progress between the settings store and the game. Hearts are
 * a count plus GetHeartTime, the moment the current refill is counted from; ReadHeart must load
 * both before UseHeart, AddHeart or RefreshHeart work on them and store them again. Stage progress
 * is read by loadStageProgress, which needs TotalStageCount set beforehand. Loaded values are
 * corrected in memory, and the stored ones change only when something is stored.
 */
#include "progress/GlobalVars.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

#include "platform/core/Log.h"
#include "progress/SettingsKeys.h"
#include "progress/StoredSettingsExtend.h"
#include "progress/StoredValues.h"
#include "progress/TimeText.h"

namespace tovos {

GlobalVars::GlobalVars(platform::Settings& settings, const WallClock& clock)
    : m_settings(settings), m_clock(clock) {}

void GlobalVars::ReadHeart() {
    const int64_t now = m_clock.utcMilliseconds();
    // Without a stored count the player starts with full hearts; nothing is written until a heart
    // is used or added.
    if (!m_settings.hasKey(keys::kHeartCount)) {
        HeartCount = kMaxHearts;
        GetHeartTime = now;
        return;
    }
    // The range is dereferenced without a test, so storedIntRangeOf must know this key.
    HeartCount = readStoredInt(m_settings, keys::kHeartCount, *storedIntRangeOf(keys::kHeartCount));
    const std::optional<std::string> timeText = readStoredText(m_settings, keys::kGetHeartTime);
    const std::optional<int64_t> time = timeText ? parseUtcTime(*timeText) : std::nullopt;
    // An absent or empty time starts the refill now without a log line; only text that fails to
    // parse is reported.
    if (!time && timeText && !timeText->empty()) {
        logWarning("stored GetHeartTime \"" + *timeText +
                   "\" does not read; the refill starts now");
    }
    GetHeartTime = time.value_or(now);
    // A time ahead of the clock would hold the refill back until that day comes.
    if (GetHeartTime > now) {
        logWarning("stored GetHeartTime \"" + timeText.value_or("") +
                   "\" is in the future; the refill starts now");
        GetHeartTime = now;
    }
}

void GlobalVars::UseHeart() {
    // With full hearts no refill is running, so it starts with this heart. Below full, the time is
    // left alone to keep the progress already made. The test must come before the count drops.
    if (HeartCount >= kMaxHearts) {
        GetHeartTime = m_clock.utcMilliseconds();
        storeHeartTime();
    }
    HeartCount = std::max(HeartCount - 1, 0);
    storeHeartCount();
}

void GlobalVars::AddHeart(int32_t count) {
    // Added in 64 bits so that a large count can't overflow before the clamp. A negative count
    // takes hearts away, down to 0.
    const int64_t sum = int64_t{HeartCount} + count;
    HeartCount = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, kMaxHearts));
    storeHeartCount();
}

// Gives one heart for each whole interval passed. With 600 s and 1500 s elapsed, two hearts are
// added and GetHeartTime moves on by 1200 s, so the remaining 300 s count toward the next. An
// interval of 0 or less turns the refill off and keeps the division valid.
void GlobalVars::RefreshHeart() {
    if (HeartCount >= kMaxHearts || m_heartInterval <= 0) {
        return;
    }
    const int64_t interval = int64_t{m_heartInterval} * 1000;
    const int64_t elapsed = millisecondsSinceHeartTime();
    // Also covers a negative elapsed time, when the clock was set back after loading. At exactly
    // one interval nothing is given yet.
    if (elapsed <= interval) {
        return;
    }
    const int64_t refilled = elapsed / interval;
    // Limited before the cast, because a long absence with a short interval could exceed 32 bits.
    AddHeart(static_cast<int32_t>(std::min<int64_t>(refilled, kMaxHearts)));
    GetHeartTime += refilled * interval;
    storeHeartTime();
}

int64_t GlobalVars::millisecondsSinceHeartTime() const {
    return m_clock.utcMilliseconds() - GetHeartTime;
}

// Keys with a known range are read through it; for the others the raw value is returned, or 0 when
// absent.
int32_t GlobalVars::getPlayerData(std::string_view key) const {
    if (const std::optional<StoredIntRange> range = storedIntRangeOf(key)) {
        return readStoredInt(m_settings, key, *range);
    }
    return m_settings.getInt(key, 0);
}

// Writes the value unchecked; a range applies only when getPlayerData reads it.
void GlobalVars::setPlayerData(std::string_view key, int32_t value) {
    (void)m_settings.setInt(key, value);  // a failure is logged by the store
}

int32_t GlobalVars::getStars() const {
    // The int64_t start value makes accumulate add in 64 bits; with a plain 0 the sum would be an
    // int.
    const int64_t sum = std::accumulate(StageStarArray.begin(), StageStarArray.end(), int64_t{0});
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

namespace {

// Brings every entry into min..max, with one log line per list that needed it.
void clampStored(std::vector<int32_t>& values, std::string_view key, int32_t min, int32_t max) {
    bool clamped = false;
    for (int32_t& value : values) {
        if (value < min || value > max) {
            value = std::clamp(value, min, max);
            clamped = true;
        }
    }
    if (clamped) {
        logWarning("stored " + std::string(key) + " has entries outside " + std::to_string(min) +
                   ".." + std::to_string(max) + "; they are clamped");
    }
}

}  // namespace

void GlobalVars::loadStageProgress() {
    const auto unlocked = [this](std::string_view key) {
        const int32_t stored = getPlayerData(key);
        // With 200 stages a stored 250 becomes 200 and is logged, while 0 becomes 1 silently. The
        // inner max keeps the result at 1 even when there are no stages.
        const int32_t kept = std::min(std::max(stored, 1), std::max(TotalStageCount, 1));
        if (stored != kept && stored != 0) {
            logWarning("stored " + std::string(key) + " " + std::to_string(stored) +
                       " is outside 1.." + std::to_string(TotalStageCount) + "; using " +
                       std::to_string(kept));
        }
        return kept;
    };
    AvailabeStageCount = unlocked(keys::kStageAvailableCount);
    HeadStagePos = unlocked(keys::kHeadStagePos);
    StageStarArray = loadStageArray(keys::kStageStars);
    StageScoreArray = loadStageArray(keys::kStageScores);
    StageFailedArray = loadStageArray(keys::kStageFailed);
    constexpr int32_t kMaxStars = 3;
    clampStored(StageStarArray, keys::kStageStars, 0, kMaxStars);
    // With the largest int32_t as upper limit, only negative entries are changed, to 0.
    clampStored(StageScoreArray, keys::kStageScores, 0, std::numeric_limits<int32_t>::max());
    clampStored(StageFailedArray, keys::kStageFailed, 0, std::numeric_limits<int32_t>::max());
}

// The whole list is written under one key, and the result goes back to the caller, unlike the
// heart writes below, which drop it.
bool GlobalVars::storeStageStars() {
    return StoredSettingsExtend::SetIntArray(m_settings, keys::kStageStars, StageStarArray);
}

bool GlobalVars::storeStageScores() {
    return StoredSettingsExtend::SetIntArray(m_settings, keys::kStageScores, StageScoreArray);
}

bool GlobalVars::storeStageFailed() {
    return StoredSettingsExtend::SetIntArray(m_settings, keys::kStageFailed, StageFailedArray);
}

void GlobalVars::storeHeartCount() {
    (void)m_settings.setInt(keys::kHeartCount, HeartCount);
}

// ReadHeart reads this text with parseUtcTime, so the two formats must stay matched, or the refill
// would restart at each load.
void GlobalVars::storeHeartTime() {
    (void)m_settings.setString(keys::kGetHeartTime, formatUtcTime(GetHeartTime));
}

// Pads a shorter list with zeros, so with 5 stages and 3 stored entries the last two are 0 and
// each stage has an entry. A longer list is not cut.
std::vector<int32_t> GlobalVars::loadStageArray(std::string_view key) const {
    std::vector<int32_t> values =
        StoredSettingsExtend::GetIntArray(m_settings, key, 0, TotalStageCount);
    if (values.size() < static_cast<std::size_t>(std::max(TotalStageCount, 0))) {
        values.resize(static_cast<std::size_t>(TotalStageCount), 0);
    }
    return values;
}

}  // namespace tovos
