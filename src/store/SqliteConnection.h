#pragma once

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "SqliteStatement.h"
#include "SqliteStatus.h"
#include "model/FieldValue.h"

namespace ost {

// One open SQLite connection, closed when it goes out of scope. Move-only. `open` is the one place
// that opens and configures a connection of the app: WAL journal, a busy timeout so that the app's
// connections wait for each other instead of failing, and foreign keys enforced.
class SqliteConnection {
  public:
    static constexpr std::chrono::milliseconds busyTimeout{5000};

    // The connection, or none with the reason in `error`.
    [[nodiscard]] static std::optional<SqliteConnection> open(const std::filesystem::path& path,
                                                              std::string& error);
    // A connection that only reads (the file must exist). Under WAL each of its reads sees the last
    // committed state, never a transaction still being written by another connection.
    [[nodiscard]] static std::optional<SqliteConnection> openForReading(const std::filesystem::path& path,
                                                                        std::string& error);

    ~SqliteConnection();
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* handle() const { return handle_; }

    // Runs every statement of the text, one after another (no values can be bound).
    SqliteStatus executeScript(const std::string& sql);
    // Prepares, binds and runs one statement that returns no rows.
    SqliteStatus execute(std::string_view sql, std::span<const FieldValue> values = {});
    // The prepared statement, or none with the reason in `status`.
    [[nodiscard]] std::optional<SqliteStatement> prepare(std::string_view sql, SqliteStatus& status);

    // Runs `work` inside BEGIN IMMEDIATE ... COMMIT. The write lock is taken at the start, so that a
    // transaction never fails half-way for want of it; while another connection holds it, the busy
    // timeout waits, and a begin that still finds it busy is tried again. `work` returns false to
    // roll back. The status is that of the begin, the commit or the roll-back.
    SqliteStatus inImmediateTransaction(const std::function<bool()>& work);

    std::string lastErrorMessage() const;

  private:
    explicit SqliteConnection(sqlite3* handle) : handle_(handle) {}
    // Opens with the flags, then runs the pragmas in order; none when any step fails.
    static std::optional<SqliteConnection> openWith(const std::filesystem::path& path, int flags,
                                                    std::initializer_list<const char*> pragmas,
                                                    std::string& error);

    SqliteStatus status(int code) const;

    sqlite3* handle_ = nullptr;
};

}  // namespace ost
