#pragma once
// Arrays over the stored settings: each array is one text value under its key (see ArrayText.h
// for the forms). An empty array is never stored. A stored text that does not read as the array
// asked for is treated as absent, with one log line naming the key and the bad piece, so a
// damaged value costs that value and never fails every launch.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/Settings.h"

namespace tovos {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend bool operator==(const Vector3&, const Vector3&) = default;
};

class StoredSettingsExtend {
  public:
    using Settings = platform::Settings;

    // Each Set stores the joined text at once; false, storing nothing, for an empty array, and
    // false when the store could not keep it.
    static bool SetIntArray(Settings& store, std::string_view key, std::span<const int32_t> values);
    // The stored array, whatever its length; empty when absent (or unreadable).
    static std::vector<int32_t> GetIntArray(const Settings& store, std::string_view key);
    // As above, but an absent (or unreadable) key gives defaultSize copies of defaultValue.
    static std::vector<int32_t> GetIntArray(const Settings& store, std::string_view key,
                                            int32_t defaultValue, int32_t defaultSize);

    static bool SetFloatArray(Settings& store, std::string_view key, std::span<const float> values);
    static std::vector<float> GetFloatArray(const Settings& store, std::string_view key);
    static std::vector<float> GetFloatArray(const Settings& store, std::string_view key,
                                            float defaultValue, int32_t defaultSize);

    static bool SetBoolArray(Settings& store, std::string_view key,
                             const std::vector<bool>& values);
    static std::vector<bool> GetBoolArray(const Settings& store, std::string_view key);
    static std::vector<bool> GetBoolArray(const Settings& store, std::string_view key,
                                          bool defaultValue, int32_t defaultSize);

    // Strings are joined by the separator (line feed when none is given); a string that contains
    // the separator comes back as more than one element.
    static bool SetStringArray(Settings& store, std::string_view key, char separator,
                               std::span<const std::string> values);
    static bool SetStringArray(Settings& store, std::string_view key,
                               std::span<const std::string> values);
    // The stored text split at the separator, empty pieces kept; empty when absent.
    static std::vector<std::string> GetStringArray(const Settings& store, std::string_view key,
                                                   char separator);
    static std::vector<std::string> GetStringArray(const Settings& store, std::string_view key);
    static std::vector<std::string> GetStringArray(const Settings& store, std::string_view key,
                                                   char separator, std::string_view defaultValue,
                                                   int32_t defaultSize);
    static std::vector<std::string> GetStringArray(const Settings& store, std::string_view key,
                                                   std::string_view defaultValue,
                                                   int32_t defaultSize);

    // Stored as the float array x, y, z; the zero vector when fewer than three are stored.
    static bool SetVector3(Settings& store, std::string_view key, const Vector3& value);
    static Vector3 GetVector3(const Settings& store, std::string_view key);

    static constexpr char kLineFeed = '\n';
};

}  // namespace tovos
