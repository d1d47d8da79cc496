/*
 * Loads the player's choices into a plain struct and writes each one back as it is changed. load
 * only reads: it starts from the struct's defaults and takes each key through readStoredInt with a
 * lowest, highest and default value. The setters bring the value into an allowed form, keep it in
 * the field and store that same value, so the next load finds what the game was using. Flags are
 * stored as 1 and 0.
 */
#include "progress/ComfortSettings.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "progress/SettingsKeys.h"
#include "progress/StoredValues.h"

namespace tovos {

namespace {

// Limits to the nearest end: -5 becomes 0 and 130 becomes 100.
int32_t volumeIn(int32_t percent) {
    return std::clamp(percent, 0, ComfortSettings::kFullVolume);
}

}  // namespace

bool ComfortSettings::isHintDelay(int32_t seconds) {
    return std::find(kHintDelays.begin(), kHintDelays.end(), seconds) != kHintDelays.end();
}

// Steps 0, 3, 6, 10 and back to 0. A value not in the list, such as 5, also leads to 0; that test
// comes first because found + 1 is only valid for a found entry.
int32_t ComfortSettings::nextHintDelay(int32_t seconds) {
    const auto* found = std::find(kHintDelays.begin(), kHintDelays.end(), seconds);
    if (found == kHintDelays.end() || found + 1 == kHintDelays.end()) {
        return kHintDelays.front();
    }
    return *(found + 1);
}

ComfortSettings ComfortSettings::load(const platform::Settings& settings, bool mousePointer) {
    ComfortSettings comfort;
    comfort.musicVolume =
        readStoredInt(settings, keys::kMusicVolume, {0, kFullVolume, kFullVolume});
    comfort.effectsVolume =
        readStoredInt(settings, keys::kEffectsVolume, {0, kFullVolume, kFullVolume});
    // back() serves as the upper limit, so kHintDelays must stay in ascending order.
    const int32_t delay =
        readStoredInt(settings, keys::kHintDelay, {0, kHintDelays.back(), kDefaultHintDelay});
    // Being in 0..10 is not enough: a stored 5 passes the range but is no choice. The field then
    // keeps the default it was constructed with.
    if (isHintDelay(delay)) {
        comfort.hintDelay = delay;
    } else {
        logWarning("stored " + std::string(keys::kHintDelay) + " " + std::to_string(delay) +
                   " is not one of the hint waits; using " + std::to_string(kDefaultHintDelay));
    }
    comfort.leftHanded = readStoredInt(settings, keys::kLeftHanded, {0, 1, 0}) == 1;
    // Used only as the default, so a stored 0 keeps click to swap off even with a mouse.
    const int32_t clickDefault = mousePointer ? 1 : 0;
    comfort.clickToSwap = readStoredInt(settings, keys::kClickToSwap, {0, 1, clickDefault}) == 1;
    comfort.reducedMotion = readStoredInt(settings, keys::kReducedMotion, {0, 1, 0}) == 1;
    comfort.largerText = readStoredInt(settings, keys::kLargerText, {0, 1, 0}) == 1;
    comfort.colourAid = readStoredInt(settings, keys::kColourAid, {0, 1, 0}) == 1;
    return comfort;
}

// The result of the write is dropped: if storing fails, the new volume still holds for this run.
void ComfortSettings::setMusicVolume(platform::Settings& settings, int32_t percent) {
    musicVolume = volumeIn(percent);
    (void)settings.setInt(keys::kMusicVolume, musicVolume);  // a failure is logged by the store
}

void ComfortSettings::setEffectsVolume(platform::Settings& settings, int32_t percent) {
    effectsVolume = volumeIn(percent);
    (void)settings.setInt(keys::kEffectsVolume, effectsVolume);
}

// Unlike the volumes, a wait that is no choice goes to the default, not to the nearest: 9 becomes
// 6.
void ComfortSettings::setHintDelay(platform::Settings& settings, int32_t seconds) {
    hintDelay = isHintDelay(seconds) ? seconds : kDefaultHintDelay;
    (void)settings.setInt(keys::kHintDelay, hintDelay);
}

void ComfortSettings::setLeftHanded(platform::Settings& settings, bool on) {
    leftHanded = on;
    (void)settings.setInt(keys::kLeftHanded, on ? 1 : 0);
}

// Off is written as 0 rather than by removing the key, since an absent key would turn it on again
// where a mouse is used.
void ComfortSettings::setClickToSwap(platform::Settings& settings, bool on) {
    clickToSwap = on;
    (void)settings.setInt(keys::kClickToSwap, on ? 1 : 0);
}

void ComfortSettings::setReducedMotion(platform::Settings& settings, bool on) {
    reducedMotion = on;
    (void)settings.setInt(keys::kReducedMotion, on ? 1 : 0);
}

// textScale reads the field, so it returns the new scale from this call on.
void ComfortSettings::setLargerText(platform::Settings& settings, bool on) {
    largerText = on;
    (void)settings.setInt(keys::kLargerText, on ? 1 : 0);
}

void ComfortSettings::setColourAid(platform::Settings& settings, bool on) {
    colourAid = on;
    (void)settings.setInt(keys::kColourAid, on ? 1 : 0);
}

}  // namespace tovos
