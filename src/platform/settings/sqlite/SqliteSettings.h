#pragma once
// Stored settings in one SQLite file of the player's data folder. Each set is its own committed
// transaction (write-ahead log, full sync), so a game that is killed loses nothing it stored.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/settings/Settings.h"

namespace tovos::platform {

class SqliteSettings final : public Settings {
  public:
    static constexpr std::string_view kFileName = "settings.sqlite";

    // Opens dataDir/settings.sqlite, creating the folder and the file when needed. It never
    // fails:
    // - a file SQLite reports as not a database or corrupt is logged, kept beside the new one as
    //   "settings.sqlite.corrupt-<n>" (never overwritten), and the game starts with an empty
    //   store;
    // - a healthy file that cannot be written (read-only, full disk), or a data folder that
    //   another running game uses, is copied into memory: the game runs on its values, this
    //   run's changes are kept in memory only, and notice() says so (logged once);
    // - when no file can be made or read at all, the store starts empty in memory.
    // A write that fails later (the disk fills up) moves the store into memory the same way.
    explicit SqliteSettings(const std::filesystem::path& dataDir);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    // The store's file; isPersistent() is false when the store fell back to memory.
    const std::filesystem::path& path() const { return m_path; }
    bool isPersistent() const { return m_persistent; }
    std::string_view notice() const override { return m_notice; }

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

  private:
    struct Database;

    // Opens the file, or a fresh one after moving a broken file aside; false when the store
    // could not be kept in the file (then it runs in memory).
    bool openFile();
    // Carries on in memory from a copy of the file (read through `source` when given), telling
    // the player why; an empty store when the file cannot be read either.
    void runOnCopy(const std::string& reason, const Database* source);
    void openEmptyMemoryStore();
    // Runs one write; when the file refuses it, moves the store into memory and writes there.
    template <class Write>
    Status store(const std::string& what, Write write);

    std::filesystem::path m_path;
    bool m_persistent = false;
    std::string m_notice;
    int m_lockFd = -1;  // holds the data folder for this game while the store lives
    std::unique_ptr<Database> m_db;
};

}  // namespace tovos::platform
