/*
 * Keeps lists and vectors in a settings store by packing each into one text under one key. Setters
 * format the values and pass through storeText, which refuses empty lists. Number and bool getters
 * go through readArray, which folds a missing key and an unreadable text into nullopt, and then
 * fall back to an empty list or to a default list. String lists split without a parse error, so
 * their getters look only at whether the key exists.
 */
#include "progress/StoredSettingsExtend.h"

#include <optional>

#include "platform/core/Log.h"
#include "progress/ArrayText.h"

namespace tovos {
namespace {

using platform::Settings;

// Refusing an empty list leaves whatever the key held before, so a list cannot be cleared this
// way. The result false therefore means either an empty list or a failed write; callers cannot
// tell which.
bool storeText(Settings& store, std::string_view key, bool empty, const std::string& text) {
    if (empty) {
        return false;
    }
    return store.setString(key, text).ok();
}

// The array stored under the key, or nullopt when absent or unreadable (logged once per read).
template <class T, class Parse>
std::optional<std::vector<T>> readArray(const Settings& store, std::string_view key, Parse parse) {
    // A missing key is ordinary, as on a first launch, so it returns before the warning below.
    if (!store.hasKey(key)) {
        return std::nullopt;
    }
    Result<std::vector<T>> parsed = parse(store.getString(key));
    if (!parsed) {
        // The text itself stays in the store, and a later successful set under the same key
        // replaces it.
        logWarning("stored array \"" + std::string(key) + "\" does not read (" +
                   parsed.error().message + "); treated as absent");
        return std::nullopt;
    }
    return std::move(parsed).value();
}

// A stored list keeps its own length and is never padded: two stored entries with a defaultSize of
// 4 still give two. Code that needs a fixed length has to extend the result itself.
template <class T>
std::vector<T> orDefault(std::optional<std::vector<T>> values, T defaultValue,
                         int32_t defaultSize) {
    if (values) {
        return std::move(*values);
    }
    // A negative size counts as 0; cast directly, -1 would become an enormous count. A default of
    // 0 with size 4 gives four zeros.
    return std::vector<T>(defaultSize > 0 ? static_cast<std::size_t>(defaultSize) : 0,
                          defaultValue);
}

}  // namespace

bool StoredSettingsExtend::SetIntArray(Settings& store, std::string_view key,
                                       std::span<const int32_t> values) {
    return storeText(store, key, values.empty(), formatIntArray(values));
}

std::vector<int32_t> StoredSettingsExtend::GetIntArray(const Settings& store,
                                                       std::string_view key) {
    // An empty result stands for both a missing key and an unreadable text.
    return readArray<int32_t>(store, key, parseIntArray).value_or(std::vector<int32_t>{});
}

std::vector<int32_t> StoredSettingsExtend::GetIntArray(const Settings& store, std::string_view key,
                                                       int32_t defaultValue, int32_t defaultSize) {
    return orDefault(readArray<int32_t>(store, key, parseIntArray), defaultValue, defaultSize);
}

bool StoredSettingsExtend::SetFloatArray(Settings& store, std::string_view key,
                                         std::span<const float> values) {
    return storeText(store, key, values.empty(), formatFloatArray(values));
}

std::vector<float> StoredSettingsExtend::GetFloatArray(const Settings& store,
                                                       std::string_view key) {
    return readArray<float>(store, key, parseFloatArray).value_or(std::vector<float>{});
}

std::vector<float> StoredSettingsExtend::GetFloatArray(const Settings& store, std::string_view key,
                                                       float defaultValue, int32_t defaultSize) {
    return orDefault(readArray<float>(store, key, parseFloatArray), defaultValue, defaultSize);
}

// Takes the vector itself because std::vector<bool> packs its elements as bits and cannot be
// viewed as a span of bool.
bool StoredSettingsExtend::SetBoolArray(Settings& store, std::string_view key,
                                        const std::vector<bool>& values) {
    return storeText(store, key, values.empty(), formatBoolArray(values));
}

std::vector<bool> StoredSettingsExtend::GetBoolArray(const Settings& store, std::string_view key) {
    return readArray<bool>(store, key, parseBoolArray).value_or(std::vector<bool>{});
}

std::vector<bool> StoredSettingsExtend::GetBoolArray(const Settings& store, std::string_view key,
                                                     bool defaultValue, int32_t defaultSize) {
    return orDefault(readArray<bool>(store, key, parseBoolArray), defaultValue, defaultSize);
}

bool StoredSettingsExtend::SetStringArray(Settings& store, std::string_view key, char separator,
                                          std::span<const std::string> values) {
    return storeText(store, key, values.empty(), joinStrings(values, separator));
}

// Pairs with the getters that take no separator, which split at the same kLineFeed; a list stored
// with another separator must be read with that one.
bool StoredSettingsExtend::SetStringArray(Settings& store, std::string_view key,
                                          std::span<const std::string> values) {
    return SetStringArray(store, key, kLineFeed, values);
}

std::vector<std::string> StoredSettingsExtend::GetStringArray(const Settings& store,
                                                              std::string_view key,
                                                              char separator) {
    // Without this test a missing key would be split like a stored text.
    if (!store.hasKey(key)) {
        return {};
    }
    return splitStrings(store.getString(key), separator);
}

std::vector<std::string> StoredSettingsExtend::GetStringArray(const Settings& store,
                                                              std::string_view key) {
    return GetStringArray(store, key, kLineFeed);
}

std::vector<std::string> StoredSettingsExtend::GetStringArray(const Settings& store,
                                                              std::string_view key, char separator,
                                                              std::string_view defaultValue,
                                                              int32_t defaultSize) {
    // The default depends on the key alone: once anything is stored, the split text is returned at
    // its own length, whatever defaultSize says. A negative size gives an empty list.
    if (!store.hasKey(key)) {
        return std::vector<std::string>(defaultSize > 0 ? static_cast<std::size_t>(defaultSize) : 0,
                                        std::string(defaultValue));
    }
    return splitStrings(store.getString(key), separator);
}

std::vector<std::string> StoredSettingsExtend::GetStringArray(const Settings& store,
                                                              std::string_view key,
                                                              std::string_view defaultValue,
                                                              int32_t defaultSize) {
    return GetStringArray(store, key, kLineFeed, defaultValue, defaultSize);
}

// Stored as a float list in the order x, y, z, which GetVector3 relies on. Three values are never
// an empty list, so false here means that the store did not keep them.
bool StoredSettingsExtend::SetVector3(Settings& store, std::string_view key, const Vector3& value) {
    const float xyz[] = {value.x, value.y, value.z};
    return SetFloatArray(store, key, xyz);
}

Vector3 StoredSettingsExtend::GetVector3(const Settings& store, std::string_view key) {
    const std::vector<float> xyz = GetFloatArray(store, key);
    // Covers a missing key and an unreadable text, which arrive as an empty list, as well as a
    // list that is too short. Two floats give the default vector and not a partly filled one; a
    // fourth would be ignored.
    if (xyz.size() < 3) {
        return {};
    }
    return {xyz[0], xyz[1], xyz[2]};
}

}  // namespace tovos
