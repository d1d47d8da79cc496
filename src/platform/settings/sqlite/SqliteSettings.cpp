#include "platform/settings/sqlite/SqliteSettings.h"

#include <sqlite3.h>

#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/TextJoin.h"

namespace tovos::platform {
namespace {

constexpr int kBusyTimeoutMs = 2000;

// One prepared statement; finalized with its owner.
class Statement {
  public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(m_stmt); }

    sqlite3_stmt** out() { return &m_stmt; }
    sqlite3_stmt* get() const { return m_stmt; }

  private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Resets a statement after one use, whatever way the use ends.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    ~StatementUse() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

  private:
    sqlite3_stmt* m_stmt;
};

int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

std::string quotedKey(std::string_view key) {
    return inQuotes(key, "'");
}

// The first free "<file>.corrupt-<n>" name beside the file; nullopt when the folder cannot be
// looked at (renaming onto a name that might exist could overwrite a kept file).
std::optional<std::filesystem::path> asideName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        const bool taken = std::filesystem::exists(candidate, ec);
        if (ec) {
            return std::nullopt;
        }
        if (!taken) {
            return candidate;
        }
    }
}

// Moves the store file and its log files aside so a fresh store can take its place; the moved
// copy keeps SQLite's naming, so it can still be opened together with its write-ahead log.
bool moveAside(const std::filesystem::path& file) {
    std::error_code ec;
    const std::optional<std::filesystem::path> found = asideName(file);
    if (!found) {
        logError("settings: could not find a free name to keep " + file.string() + " aside");
        return false;
    }
    const std::filesystem::path& aside = *found;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        logError("settings: could not move " + file.string() + " aside: " + ec.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path from = file;
        from += suffix;
        std::filesystem::path to = aside;
        to += suffix;
        if (std::filesystem::exists(from, ec)) {
            std::filesystem::rename(from, to, ec);
        }
    }
    logError("settings: the old store is kept as " + aside.string());
    return true;
}

// A connection closes after its statements: members are destroyed in reverse order.
class Connection {
  public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close_v2(m_db); }

    sqlite3** out() { return &m_db; }
    sqlite3* get() const { return m_db; }

  private:
    sqlite3* m_db = nullptr;
};

struct OpenFailure {
    int code;
    std::string message;
};

bool execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The single text answer of a pragma, or nullopt when it fails.
std::optional<std::string> pragmaText(sqlite3* db, const char* sql, int& code) {
    Statement stmt;
    code = sqlite3_prepare_v2(db, sql, -1, stmt.out(), nullptr);
    if (code != SQLITE_OK) {
        return std::nullopt;
    }
    code = sqlite3_step(stmt.get());
    if (code != SQLITE_ROW) {
        return std::nullopt;
    }
    const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
    std::string answer = text ? reinterpret_cast<const char*>(text) : "";
    // quick_check answers one row per problem; more than one row is never "ok".
    code = sqlite3_step(stmt.get());
    if (code == SQLITE_ROW) {
        answer += " ...";
    } else if (code != SQLITE_DONE) {
        return std::nullopt;
    }
    code = SQLITE_OK;
    return answer;
}

}  // namespace

struct SqliteSettings::Database {
    Connection connection;
    Statement select;
    Statement upsert;
    Statement erase;
    Statement eraseAll;

    sqlite3* db() const { return connection.get(); }
    std::string lastError() const { return db() ? sqlite3_errmsg(db()) : "out of memory"; }

    // Opens the named database and prepares the statements; the failure says why it could not.
    std::optional<OpenFailure> open(const std::string& name, bool inMemory);
};

std::optional<OpenFailure> SqliteSettings::Database::open(const std::string& name, bool inMemory) {
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (inMemory ? SQLITE_OPEN_MEMORY : 0);
    int code = sqlite3_open_v2(name.c_str(), connection.out(), flags, nullptr);
    if (code != SQLITE_OK) {
        return OpenFailure{code, lastError()};
    }
    sqlite3_extended_result_codes(db(), 0);
    sqlite3_busy_timeout(db(), kBusyTimeoutMs);

    std::optional<std::string> mode = pragmaText(db(), "PRAGMA journal_mode=WAL", code);
    if (!mode) {
        return OpenFailure{code, lastError()};
    }
    if (!inMemory && *mode != "wal") {
        logWarning("settings: " + name + " runs without a write-ahead log (" + *mode + ")");
    }
    std::optional<std::string> check = pragmaText(db(), "PRAGMA quick_check", code);
    if (!check) {
        return OpenFailure{code, lastError()};
    }
    if (*check != "ok") {
        return OpenFailure{SQLITE_CORRUPT, "integrity check failed: " + *check};
    }
    if (!execute(db(), "PRAGMA synchronous=FULL") ||
        !execute(
            db(),
            "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)")) {
        return OpenFailure{sqlite3_errcode(db()), lastError()};
    }
    const std::pair<Statement*, const char*> statements[] = {
        {&select, "SELECT value FROM settings WHERE key = ?1"},
        {&upsert, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)"},
        {&erase, "DELETE FROM settings WHERE key = ?1"},
        {&eraseAll, "DELETE FROM settings"},
    };
    for (const auto& [stmt, sql] : statements) {
        code = sqlite3_prepare_v2(db(), sql, -1, stmt->out(), nullptr);
        if (code != SQLITE_OK) {
            // A table of that name with other columns: not a store we can read.
            return OpenFailure{SQLITE_CORRUPT, lastError()};
        }
    }
    return std::nullopt;
}

SqliteSettings::SqliteSettings(const std::filesystem::path& dataDir)
    : m_path(dataDir / std::filesystem::path(std::string(kFileName))) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        logError("settings: could not create the data folder " + dataDir.string() + ": " +
                 ec.message());
    } else {
        m_persistent = openFile();
    }
    if (!m_persistent) {
        logError("settings: progress is kept in memory only for this run");
        m_db = std::make_unique<Database>();
        if (std::optional<OpenFailure> failure = m_db->open(":memory:", true)) {
            logError("settings: no store at all: " + failure->message);
            m_db.reset();
        }
    }
}

bool SqliteSettings::openFile() {
    const auto tryOpen = [this] {
        m_db = std::make_unique<Database>();
        std::optional<OpenFailure> failure = m_db->open(m_path.string(), false);
        if (failure) {
            m_db.reset();
            logError("settings: could not open " + m_path.string() + ": " + failure->message);
        }
        return failure;
    };
    const std::optional<OpenFailure> failure = tryOpen();
    if (!failure) {
        return true;
    }
    // Another running game holds the file: leave it to that game.
    if (failure->code == SQLITE_BUSY || failure->code == SQLITE_LOCKED) {
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::exists(m_path, ec) || !moveAside(m_path)) {
        return false;
    }
    logError("settings: starting with an empty store");
    return !tryOpen();
}

SqliteSettings::~SqliteSettings() = default;

namespace {

// Runs a read of one key; gives the statement positioned on its row, or null when absent.
// The caller keeps `use` alive while it reads the row.
sqlite3_stmt* findRow(sqlite3_stmt* select, std::string_view key,
                      const std::filesystem::path& path) {
    if (bindText(select, 1, key) != SQLITE_OK) {
        return nullptr;
    }
    const int code = sqlite3_step(select);
    if (code == SQLITE_ROW) {
        return select;
    }
    if (code != SQLITE_DONE) {
        logError("settings: could not read " + quotedKey(key) + " from " + path.string() + ": " +
                 sqlite3_errstr(code));
    }
    return nullptr;
}

Status stepWrite(sqlite3* db, sqlite3_stmt* stmt, std::string_view what,
                 const std::filesystem::path& path) {
    if (sqlite3_step(stmt) == SQLITE_DONE) {
        return {};
    }
    std::string message = "settings: could not store " + std::string(what) + " in " +
                          path.string() + ": " + sqlite3_errmsg(db);
    logError(message);
    return Error{std::move(message)};
}

Status noStore(std::string_view what) {
    std::string message = "settings: no store to keep " + std::string(what);
    logError(message);
    return Error{std::move(message)};
}

}  // namespace

int32_t SqliteSettings::getInt(std::string_view key, int32_t fallback) const {
    if (!m_db) {
        return fallback;
    }
    StatementUse use(m_db->select.get());
    sqlite3_stmt* row = findRow(m_db->select.get(), key, m_path);
    if (!row || sqlite3_column_type(row, 0) != SQLITE_INTEGER) {
        return fallback;
    }
    const sqlite3_int64 value = sqlite3_column_int64(row, 0);
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        return fallback;
    }
    return static_cast<int32_t>(value);
}

float SqliteSettings::getFloat(std::string_view key, float fallback) const {
    if (!m_db) {
        return fallback;
    }
    StatementUse use(m_db->select.get());
    sqlite3_stmt* row = findRow(m_db->select.get(), key, m_path);
    if (!row || sqlite3_column_type(row, 0) != SQLITE_FLOAT) {
        return fallback;
    }
    return static_cast<float>(sqlite3_column_double(row, 0));
}

std::string SqliteSettings::getString(std::string_view key, std::string_view fallback) const {
    if (!m_db) {
        return std::string(fallback);
    }
    StatementUse use(m_db->select.get());
    sqlite3_stmt* row = findRow(m_db->select.get(), key, m_path);
    if (!row || sqlite3_column_type(row, 0) != SQLITE_TEXT) {
        return std::string(fallback);
    }
    const unsigned char* text = sqlite3_column_text(row, 0);
    const int size = sqlite3_column_bytes(row, 0);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

Status SqliteSettings::setInt(std::string_view key, int32_t value) {
    if (!m_db) {
        return noStore(quotedKey(key));
    }
    sqlite3_stmt* stmt = m_db->upsert.get();
    StatementUse use(stmt);
    bindText(stmt, 1, key);
    sqlite3_bind_int64(stmt, 2, value);
    return stepWrite(m_db->db(), stmt, quotedKey(key), m_path);
}

Status SqliteSettings::setFloat(std::string_view key, float value) {
    if (!m_db) {
        return noStore(quotedKey(key));
    }
    sqlite3_stmt* stmt = m_db->upsert.get();
    StatementUse use(stmt);
    bindText(stmt, 1, key);
    sqlite3_bind_double(stmt, 2, static_cast<double>(value));
    return stepWrite(m_db->db(), stmt, quotedKey(key), m_path);
}

Status SqliteSettings::setString(std::string_view key, std::string_view value) {
    if (!m_db) {
        return noStore(quotedKey(key));
    }
    sqlite3_stmt* stmt = m_db->upsert.get();
    StatementUse use(stmt);
    bindText(stmt, 1, key);
    bindText(stmt, 2, value);
    return stepWrite(m_db->db(), stmt, quotedKey(key), m_path);
}

bool SqliteSettings::hasKey(std::string_view key) const {
    if (!m_db) {
        return false;
    }
    StatementUse use(m_db->select.get());
    return findRow(m_db->select.get(), key, m_path) != nullptr;
}

Status SqliteSettings::deleteKey(std::string_view key) {
    if (!m_db) {
        return noStore("the removal of " + quotedKey(key));
    }
    sqlite3_stmt* stmt = m_db->erase.get();
    StatementUse use(stmt);
    bindText(stmt, 1, key);
    return stepWrite(m_db->db(), stmt, "the removal of " + quotedKey(key), m_path);
}

Status SqliteSettings::deleteAll() {
    if (!m_db) {
        return noStore("the removal of every key");
    }
    sqlite3_stmt* stmt = m_db->eraseAll.get();
    StatementUse use(stmt);
    return stepWrite(m_db->db(), stmt, "the removal of every key", m_path);
}

}  // namespace tovos::platform
