#pragma once
// Stored settings kept in memory only: for tests and for hosts that must not touch the disk.

#include <map>
#include <string>
#include <utility>
#include <variant>

#include "platform/settings/Settings.h"

namespace tovos::platform {

class MemorySettings final : public Settings {
  public:
    int32_t getInt(std::string_view key, int32_t fallback = 0) const override;
    float getFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string getString(std::string_view key, std::string_view fallback = {}) const override;

    Status setInt(std::string_view key, int32_t value) override;
    Status setFloat(std::string_view key, float value) override;
    Status setString(std::string_view key, std::string_view value) override;

    bool hasKey(std::string_view key) const override;
    StoredType typeOf(std::string_view key) const override;
    Status deleteKey(std::string_view key) override;
    Status deleteAll() override;

    // A store in memory in place of the player's file says why, for the player.
    void setNotice(std::string notice) { m_notice = std::move(notice); }
    std::string_view notice() const override { return m_notice; }

  private:
    using Value = std::variant<int32_t, float, std::string>;
    template <class T>
    const T* find(std::string_view key) const;

    std::map<std::string, Value, std::less<>> m_values;
    std::string m_notice;
};

}  // namespace tovos::platform
