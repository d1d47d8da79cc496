#include "platform/settings/sqlite/SqliteSettings.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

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

std::string quoted(std::string_view key) {
    return "'" + std::string(key) + "'";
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

// Only these mean the file itself is broken; anything else (read-only, full disk, busy) leaves a
// healthy file that must never be moved away from the player.
bool isCorrupt(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// An exclusive hold on "<file>.lock" for as long as the descriptor stays open; the system drops
// it when the process ends, however it ends. -1 when the folder is taken (inUse) or cannot hold
// a lock file (a read-only folder: the store then finds out for itself).
int holdDataFolder(const std::filesystem::path& file, bool& inUse) {
    inUse = false;
    const std::string lockName = file.string() + ".lock";
    const int fd = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        inUse = errno == EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    return fd;
}

// The path as an SQLite URI, for opening options that plain names cannot carry.
std::string fileUri(const std::string& path, const char* options) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + "?" + options;
}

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
    // A store in memory holding a copy of `source`'s values; null when they cannot be read.
    static std::unique_ptr<Database> copyOf(sqlite3* source);
    // A store in memory holding a copy of the file's values, read without writing to it.
    static std::unique_ptr<Database> copyOfFile(const std::string& file);

  private:
    std::optional<OpenFailure> connect(const std::string& name, int flags);
    std::optional<OpenFailure> prepare(const std::string& name, bool inMemory);
};

std::optional<OpenFailure> SqliteSettings::Database::connect(const std::string& name, int flags) {
    const int code = sqlite3_open_v2(name.c_str(), connection.out(), flags, nullptr);
    if (code != SQLITE_OK) {
        return OpenFailure{code, lastError()};
    }
    sqlite3_extended_result_codes(db(), 0);
    sqlite3_busy_timeout(db(), kBusyTimeoutMs);
    return std::nullopt;
}

std::optional<OpenFailure> SqliteSettings::Database::open(const std::string& name, bool inMemory) {
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (inMemory ? SQLITE_OPEN_MEMORY : 0);
    if (std::optional<OpenFailure> failure = connect(name, flags)) {
        return failure;
    }
    return prepare(name, inMemory);
}

std::unique_ptr<SqliteSettings::Database> SqliteSettings::Database::copyOf(sqlite3* source) {
    auto copy = std::make_unique<Database>();
    if (copy->connect(":memory:",
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY)) {
        return nullptr;
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy->db(), "main", source, "main");
    if (backup == nullptr) {
        return nullptr;
    }
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || copy->prepare(":memory:", true)) {
        return nullptr;
    }
    return copy;
}

std::unique_ptr<SqliteSettings::Database> SqliteSettings::Database::copyOfFile(
    const std::string& file) {
    // Read-only first; a file whose log files cannot be opened is read as it stands on disk.
    const std::string names[] = {fileUri(file, "mode=ro"), fileUri(file, "immutable=1")};
    for (const std::string& name : names) {
        Database reader;
        if (reader.connect(name, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)) {
            continue;
        }
        if (std::unique_ptr<Database> copy = copyOf(reader.db())) {
            return copy;
        }
    }
    return nullptr;
}

std::optional<OpenFailure> SqliteSettings::Database::prepare(const std::string& name,
                                                             bool inMemory) {
    int code = SQLITE_OK;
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
            // A table of that name with other columns: not a store we can use, but not broken
            // either, so it is left where it is.
            return OpenFailure{sqlite3_errcode(db()), lastError()};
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
        bool inUse = false;
        m_lockFd = holdDataFolder(m_path, inUse);
        if (inUse) {
            // Two games writing one store would undo each other's changes.
            runOnCopy("another running game uses the data folder " + dataDir.string(), nullptr);
        } else {
            m_persistent = openFile();
        }
    }
    if (!m_persistent && !m_db) {
        logError("settings: progress is kept in memory only for this run");
        openEmptyMemoryStore();
    }
}

void SqliteSettings::openEmptyMemoryStore() {
    m_db = std::make_unique<Database>();
    if (std::optional<OpenFailure> failure = m_db->open(":memory:", true)) {
        logError("settings: no store at all: " + failure->message);
        m_db.reset();
    }
}

void SqliteSettings::runOnCopy(const std::string& reason, const Database* source) {
    m_persistent = false;
    m_db =
        source != nullptr ? Database::copyOf(source->db()) : Database::copyOfFile(m_path.string());
    m_notice = "Progress cannot be saved this run: " + reason + ".";
    if (m_db) {
        m_notice += " The game goes on with the stored progress; changes are kept until it ends.";
    } else {
        m_notice += " The stored progress could not be read either; the game starts afresh.";
        openEmptyMemoryStore();
    }
    logError("settings: " + m_notice);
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
        if (sqlite3_db_readonly(m_db->db(), "main") == 1) {
            const std::unique_ptr<Database> file = std::move(m_db);
            runOnCopy(m_path.string() + " cannot be written", file.get());
            return false;
        }
        return true;
    }
    std::error_code ec;
    if (!std::filesystem::exists(m_path, ec)) {
        return false;
    }
    if (!isCorrupt(failure->code)) {
        // Healthy as far as SQLite can tell: the player's progress stays where it is.
        runOnCopy(m_path.string() + " cannot be used: " + failure->message, nullptr);
        return false;
    }
    if (!moveAside(m_path)) {
        return false;
    }
    logError("settings: starting with an empty store");
    return !tryOpen();
}

SqliteSettings::~SqliteSettings() {
    m_db.reset();
    if (m_lockFd >= 0) {
        ::close(m_lockFd);
    }
}

template <class Write>
Status SqliteSettings::store(const std::string& what, Write write) {
    if (!m_db) {
        std::string message = "settings: no store to keep " + what;
        logError(message);
        return Error{std::move(message)};
    }
    if (write(*m_db)) {
        return {};
    }
    std::string message =
        "settings: could not store " + what + " in " + m_path.string() + ": " + m_db->lastError();
    logError(message);
    if (!m_persistent) {
        return Error{std::move(message)};
    }
    // The file refuses writes (full disk, taken away): keep playing on what it holds.
    const std::unique_ptr<Database> file = std::move(m_db);
    runOnCopy(m_path.string() + " cannot be written: " + file->lastError(), file.get());
    if (m_db && write(*m_db)) {
        return {};
    }
    return Error{std::move(message)};
}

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
        logError("settings: could not read " + quoted(key) + " from " + path.string() + ": " +
                 sqlite3_errstr(code));
    }
    return nullptr;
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
    return static_cast<int32_t>(std::clamp<sqlite3_int64>(
        value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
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
    // A double beyond float's range would not convert; SQLite never stores NaN.
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(sqlite3_column_double(row, 0), -kMax, kMax));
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

namespace {

// Binds the key (and the value, when `bindValue` is given) and runs the write once.
template <class Bind>
bool runWrite(sqlite3_stmt* stmt, std::string_view key, Bind bindValue) {
    StatementUse use(stmt);
    if (bindText(stmt, 1, key) != SQLITE_OK || !bindValue(stmt)) {
        return false;
    }
    return sqlite3_step(stmt) == SQLITE_DONE;
}

}  // namespace

Status SqliteSettings::setInt(std::string_view key, int32_t value) {
    return store(quoted(key), [&](Database& db) {
        return runWrite(db.upsert.get(), key, [&](sqlite3_stmt* stmt) {
            return sqlite3_bind_int64(stmt, 2, value) == SQLITE_OK;
        });
    });
}

Status SqliteSettings::setFloat(std::string_view key, float value) {
    return store(quoted(key), [&](Database& db) {
        return runWrite(db.upsert.get(), key, [&](sqlite3_stmt* stmt) {
            return sqlite3_bind_double(stmt, 2, static_cast<double>(value)) == SQLITE_OK;
        });
    });
}

Status SqliteSettings::setString(std::string_view key, std::string_view value) {
    return store(quoted(key), [&](Database& db) {
        return runWrite(db.upsert.get(), key,
                        [&](sqlite3_stmt* stmt) { return bindText(stmt, 2, value) == SQLITE_OK; });
    });
}

bool SqliteSettings::hasKey(std::string_view key) const {
    return typeOf(key) != StoredType::Absent;
}

StoredType SqliteSettings::typeOf(std::string_view key) const {
    if (!m_db) {
        return StoredType::Absent;
    }
    StatementUse use(m_db->select.get());
    sqlite3_stmt* row = findRow(m_db->select.get(), key, m_path);
    if (row == nullptr) {
        return StoredType::Absent;
    }
    switch (sqlite3_column_type(row, 0)) {
        case SQLITE_INTEGER:
            return StoredType::Integer;
        case SQLITE_FLOAT:
            return StoredType::Float;
        case SQLITE_TEXT:
            return StoredType::Text;
        default:
            return StoredType::Other;
    }
}

Status SqliteSettings::deleteKey(std::string_view key) {
    return store("the removal of " + quoted(key), [&](Database& db) {
        return runWrite(db.erase.get(), key, [](sqlite3_stmt*) { return true; });
    });
}

Status SqliteSettings::deleteAll() {
    return store("the removal of every key", [](Database& db) {
        StatementUse use(db.eraseAll.get());
        return sqlite3_step(db.eraseAll.get()) == SQLITE_DONE;
    });
}

}  // namespace tovos::platform
