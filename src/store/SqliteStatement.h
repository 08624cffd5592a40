#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <span>
#include <string_view>

#include "SqliteStatus.h"
#include "model/FieldValue.h"

namespace ost {

// A prepared statement, finalized when it goes out of scope. Move-only. Parameter indexes start at 1,
// column indexes at 0.
class SqliteStatement {
  public:
    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* handle) : handle_(handle) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    sqlite3_stmt* handle() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

    // Binds a copy of the value.
    SqliteStatus bind(int index, const FieldValue& value);
    SqliteStatus bindAll(std::span<const FieldValue> values);
    // Binds without copying: the text must stay alive and unchanged until the next step or reset.
    SqliteStatus bindBorrowedText(int index, std::string_view text);
    SqliteStatus bindInteger(int index, int64_t value);
    SqliteStatus bindReal(int index, double value);
    SqliteStatus bindNull(int index);

    // SQLITE_ROW while rows remain, SQLITE_DONE at the end, an error code otherwise.
    SqliteStatus step();
    // Steps until the statement is done, for statements that return no rows.
    SqliteStatus execute();
    // Makes the statement ready to run again; bindings stay unless cleared.
    SqliteStatus reset();
    SqliteStatus clearBindings();

    int columnCount() const;
    std::string_view columnName(int column) const;

  private:
    SqliteStatus status(int code) const;

    sqlite3_stmt* handle_ = nullptr;
};

}  // namespace ost
