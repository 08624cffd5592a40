#include "SqliteConnection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <initializer_list>
#include <utility>

namespace ost {

namespace {
constexpr int beginAttempts = 5;
constexpr int commitAttempts = 5;

// SQLite makes a new database file with the process's umask and gives its -wal and -shm files the
// database file's mode: a file made first for the owner alone keeps all three private. An existing
// file keeps its mode.
void createPrivately(const std::filesystem::path& path) {
    // Without O_EXCL an existing file is merely opened and its content stays untouched; the
    // owner-only mode applies just to a file made by this call.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        ::close(fd);
    }
}
}  // namespace

std::optional<SqliteConnection> SqliteConnection::open(const std::filesystem::path& path,
                                                       std::string& error) {
    // WAL lets the queue's reads run beside the other connection's writes; NORMAL sync is the usual
    // pairing with WAL (a crash can lose the last commits, never corrupt the file).
    return openWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL", "PRAGMA foreign_keys = ON"},
                    error);
}

std::optional<SqliteConnection> SqliteConnection::openForReading(const std::filesystem::path& path,
                                                                 std::string& error) {
    return openWith(path, SQLITE_OPEN_READONLY, {"PRAGMA query_only = ON"}, error);
}

std::optional<SqliteConnection> SqliteConnection::openWith(const std::filesystem::path& path, int flags,
                                                           std::initializer_list<const char*> pragmas,
                                                           std::string& error) {
    if ((flags & SQLITE_OPEN_CREATE) != 0) {
        createPrivately(path);
    }
    sqlite3* handle = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &handle, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    // SQLite usually sets the handle even when opening fails, and that handle must be closed too.
    // Wrapping it before the check leaves this to the destructor on every return.
    SqliteConnection connection(handle);
    if (code != SQLITE_OK) {
        // The handle is null only when SQLite could not allocate it; the text then has to come
        // from the code alone.
        error = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(code);
        return std::nullopt;
    }
    // Extended codes keep the basic code in their low byte, which is why isBusy masks with 0xff:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff = 5, SQLITE_BUSY.
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, static_cast<int>(busyTimeout.count()));
    for (const char* pragma : pragmas) {
        if (auto result = connection.executeScript(pragma); !result.ok()) {
            error = result.message;
            return std::nullopt;
        }
    }
    return connection;
}

SqliteConnection::~SqliteConnection() {
    // Null, as in a moved-from connection, is a no-op. With statements still open, close_v2 puts
    // off the real close until the last of them is finalized.
    sqlite3_close_v2(handle_);
}

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
    if (this != &other) {
        sqlite3_close_v2(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

SqliteStatus SqliteConnection::status(int code) const {
    SqliteStatus result{code, {}};
    if (!result.ok()) {
        result.message = lastErrorMessage();
    }
    return result;
}

std::string SqliteConnection::lastErrorMessage() const {
    return handle_ != nullptr ? sqlite3_errmsg(handle_) : "no connection";
}

SqliteStatus SqliteConnection::executeScript(const std::string& sql) {
    char* message = nullptr;
    int code = sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &message);
    SqliteStatus result{code, {}};
    if (!result.ok()) {
        result.message = message != nullptr ? message : lastErrorMessage();
    }
    sqlite3_free(message);
    return result;
}

std::optional<SqliteStatement> SqliteConnection::prepare(std::string_view sql, SqliteStatus& status) {
    sqlite3_stmt* handle = nullptr;
    // The length is passed because a string_view need not end in a zero byte. With no tail
    // pointer, text after the first statement is not run.
    int code = sqlite3_prepare_v2(handle_, sql.data(), static_cast<int>(sql.size()), &handle, nullptr);
    status = this->status(code);
    if (code != SQLITE_OK || handle == nullptr) {
        sqlite3_finalize(handle);
        // Empty text or a lone comment prepares with SQLITE_OK but gives no statement. The status
        // is turned into an error, so that a missing statement never comes with an ok status.
        if (status.ok()) {
            status = {SQLITE_MISUSE, "no statement in the text"};
        }
        return std::nullopt;
    }
    return SqliteStatement(handle);
}

SqliteStatus SqliteConnection::execute(std::string_view sql, std::span<const FieldValue> values) {
    SqliteStatus result;
    auto statement = prepare(sql, result);
    if (!statement) {
        return result;
    }
    if (result = statement->bindAll(values); !result.ok()) {
        return result;
    }
    return statement->execute();
}

SqliteStatus SqliteConnection::inImmediateTransaction(const std::function<bool()>& work) {
    SqliteStatus begun;
    // Each attempt can itself wait for the busy timeout of 5000 ms, so five of them may block the
    // caller for about 25 seconds.
    for (int attempt = 0; attempt < beginAttempts; ++attempt) {
        begun = executeScript("BEGIN IMMEDIATE");
        if (!begun.isBusy()) {
            break;
        }
    }
    if (!begun.ok()) {
        return begun;
    }
    if (!work()) {
        return executeScript("ROLLBACK");
    }
    SqliteStatus committed;
    // A COMMIT that finds the database busy leaves the transaction open, so the same COMMIT can be
    // tried again without running the work twice.
    for (int attempt = 0; attempt < commitAttempts; ++attempt) {
        committed = executeScript("COMMIT");
        if (!committed.isBusy()) {
            break;
        }
    }
    // Autocommit is off while a transaction is open, so zero means that the failed COMMIT left it
    // open and a later BEGIN would fail. After some errors SQLite has already rolled back by
    // itself, and there is nothing left to end.
    if (!committed.ok() && !sqlite3_get_autocommit(handle_)) {
        (void)executeScript("ROLLBACK");
    }
    return committed;
}

}  // namespace ost
