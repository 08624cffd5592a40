/*
 * Owns one prepared statement and wraps its cycle: bind the parameters, step through the rows,
 * reset, bind again. Result codes pass through status, which adds a message on failure. Once
 * stepping has begun, reset must come before the next bind, or SQLite refuses it with
 * SQLITE_MISUSE.
 */
#include "SqliteStatement.h"

#include <utility>
#include <variant>

namespace ost {

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(handle_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // The statement held so far is finalized before the other's is taken over. Without the
        // check above, a self-move would finalize the handle it is about to keep.
        sqlite3_finalize(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

SqliteStatus SqliteStatement::status(int code) const {
    SqliteStatus result{code, {}};
    if (!result.ok()) {
        // SQLite keeps the detailed message on the connection, reached here through the statement.
        // Without a statement only the general text for the code is left.
        sqlite3* db = handle_ != nullptr ? sqlite3_db_handle(handle_) : nullptr;
        result.message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    }
    return result;
}

SqliteStatus SqliteStatement::bind(int index, const FieldValue& value) {
    return std::visit(
        [&](const auto& v) -> SqliteStatus {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return bindNull(index);
            } else if constexpr (std::is_same_v<V, int64_t>) {
                return bindInteger(index, v);
            } else if constexpr (std::is_same_v<V, double>) {
                return bindReal(index, v);
            } else {
                // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the value may be
                // destroyed right afterwards.
                return status(
                    sqlite3_bind_text64(handle_, index, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
            }
        },
        value);
}

SqliteStatus SqliteStatement::bindAll(std::span<const FieldValue> values) {
    for (size_t i = 0; i < values.size(); ++i) {
        // Parameters count from 1, so values[0] goes to parameter 1. The first failure ends the
        // loop with the earlier values already bound. Parameters beyond the given values keep
        // their previous binding, or NULL if they never had one.
        if (auto result = bind(static_cast<int>(i) + 1, values[i]); !result.ok()) {
            return result;
        }
    }
    return SqliteStatus::success();
}

SqliteStatus SqliteStatement::bindBorrowedText(int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite keep the pointer instead of a copy. A view whose data pointer is
    // null binds NULL, not an empty text.
    return status(sqlite3_bind_text64(handle_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
}

SqliteStatus SqliteStatement::bindInteger(int index, int64_t value) {
    return status(sqlite3_bind_int64(handle_, index, value));
}

SqliteStatus SqliteStatement::bindReal(int index, double value) {
    return status(sqlite3_bind_double(handle_, index, value));
}

SqliteStatus SqliteStatement::bindNull(int index) {
    return status(sqlite3_bind_null(handle_, index));
}

SqliteStatus SqliteStatement::step() {
    return status(sqlite3_step(handle_));
}

SqliteStatus SqliteStatement::execute() {
    while (true) {
        SqliteStatus result = step();
        // Rows are skipped, so a statement that does return some still runs to its end. What is
        // returned is SQLITE_DONE, which counts as ok, or the error that stopped it.
        if (!result.hasRow()) {
            return result;
        }
    }
}

SqliteStatus SqliteStatement::reset() {
    // After a failed step, sqlite3_reset returns that step's error again, so a failure here need
    // not mean that the reset itself went wrong.
    return status(sqlite3_reset(handle_));
}

SqliteStatus SqliteStatement::clearBindings() {
    return status(sqlite3_clear_bindings(handle_));
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(handle_);
}

std::string_view SqliteStatement::columnName(int column) const {
    const char* name = sqlite3_column_name(handle_, column);
    // The view points into memory owned by the statement and dies with it at the latest, so a
    // caller that keeps the name must copy it, as SqliteResultSet does.
    return name != nullptr ? std::string_view(name) : std::string_view();
}

}  // namespace ost
