#pragma once
// Stored settings: the player's persistent values by text key. Each key holds one integer, float
// or text; setting a key replaces its value and its type. Every set is stored at once.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace tovos::platform {

// What a key holds. Other: something no setter writes (a file edited outside the game).
enum class StoredType { Absent, Integer, Float, Text, Other };

class Settings {
  public:
    virtual ~Settings() = default;

    // The value under the key, or fallback when the key is absent or holds another type. A
    // stored number beyond the answer's type is brought to its nearest end.
    virtual int32_t getInt(std::string_view key, int32_t fallback = 0) const = 0;
    virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback = {}) const = 0;

    // Stores the value at once; an error means the store could not keep it (it is logged).
    virtual Status setInt(std::string_view key, int32_t value) = 0;
    virtual Status setFloat(std::string_view key, float value) = 0;
    virtual Status setString(std::string_view key, std::string_view value) = 0;

    // True when the key holds a value of any type.
    virtual bool hasKey(std::string_view key) const = 0;
    virtual StoredType typeOf(std::string_view key) const = 0;
    virtual Status deleteKey(std::string_view key) = 0;
    virtual Status deleteAll() = 0;

    // For the player, once: why this run's progress will not be kept; empty while it is.
    virtual std::string_view notice() const { return {}; }
};

}  // namespace tovos::platform
