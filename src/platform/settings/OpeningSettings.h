#pragma once
// A store that opens on a thread of its own: the desktop game opens its SQLite file (for a new
// player creating it, with a sync to disk) while SDL opens the window. Every call waits until
// the store is open, then goes to it; the first call is the only one that can wait.

#include <functional>
#include <future>
#include <memory>

#include "platform/settings/Settings.h"

namespace tovos::platform {

class OpeningSettings final : public Settings {
  public:
    using Open = std::function<std::unique_ptr<Settings>()>;

    // Starts `open` on its own thread; it must give a store (not null) and must not throw.
    explicit OpeningSettings(Open open);
    // Waits for the store, then closes it.
    ~OpeningSettings() override;
    OpeningSettings(const OpeningSettings&) = delete;
    OpeningSettings& operator=(const OpeningSettings&) = delete;

    // The open store, waiting for it the first time.
    Settings& store() const;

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
    std::string_view notice() const override;

  private:
    mutable std::future<std::unique_ptr<Settings>> m_opening;
    mutable std::unique_ptr<Settings> m_store;
};

}  // namespace tovos::platform
