#pragma once

#include <sqlite3.h>

#include <string>

namespace ost {

// The outcome of one SQLite call: its result code and, on failure, the connection's message.
// Marked [[nodiscard]] so that no statement's result is dropped without a decision.
struct [[nodiscard]] SqliteStatus {
    int code = SQLITE_OK;
    std::string message;

    static SqliteStatus success() { return {}; }

    bool ok() const { return code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE; }
    bool hasRow() const { return code == SQLITE_ROW; }
    // Another connection holds the lock: waiting and trying again can succeed.
    bool isBusy() const { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }
};

}  // namespace ost
