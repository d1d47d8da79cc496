#pragma once
// Stored settings in one SQLite file of the player's data folder. Each set is its own committed
// transaction (write-ahead log, full sync), so a game that is killed loses nothing it stored.

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/settings/Settings.h"

namespace tovos::platform {

class SqliteSettings final : public Settings {
  public:
    static constexpr std::string_view kFileName = "settings.sqlite";

    // Opens dataDir/settings.sqlite, creating the folder and the file when needed. It never
    // fails: a file that cannot be opened or is corrupt is logged, kept beside the new one as
    // "settings.sqlite.corrupt-<n>" (never overwritten), and the game starts with an empty store;
    // when no file can be made at all (or another game holds it), the store lives in memory for
    // this run, with an error logged.
    explicit SqliteSettings(const std::filesystem::path& dataDir);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    // The store's file; isPersistent() is false when the store fell back to memory.
    const std::filesystem::path& path() const { return m_path; }
    bool isPersistent() const { return m_persistent; }

    int32_t getInt(std::string_view key, int32_t fallback = 0) const override;
    float getFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string getString(std::string_view key, std::string_view fallback = {}) const override;

    Status setInt(std::string_view key, int32_t value) override;
    Status setFloat(std::string_view key, float value) override;
    Status setString(std::string_view key, std::string_view value) override;

    bool hasKey(std::string_view key) const override;
    Status deleteKey(std::string_view key) override;
    Status deleteAll() override;

  private:
    struct Database;

    // Opens the file, or a fresh one after moving a broken file aside; false when neither opens.
    bool openFile();

    std::filesystem::path m_path;
    bool m_persistent = false;
    std::unique_ptr<Database> m_db;
};

}  // namespace tovos::platform
