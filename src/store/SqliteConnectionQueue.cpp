/*
 * Runs database work on a serial queue's worker while the caller waits. Both inDatabase and
 * inTransaction get the connection from connection(), which opens it, installs the text functions
 * and keeps it for later calls. A failed open keeps nothing, so the next call tries again.
 */
#include "SqliteConnectionQueue.h"

#include "SqliteTextFunctions.h"
#include "platform/DebugLog.h"

namespace ost {

SqliteConnectionQueue::SqliteConnectionQueue(std::filesystem::path path, std::string textLocaleId)
    : path_(std::move(path)), textLocaleId_(std::move(textLocaleId)) {}

SqliteConnectionQueue::~SqliteConnectionQueue() {
    // The connection belongs to the worker: close it there, after all work sent so far.
    queue_.sync([this] { connection_.reset(); });
}

SqliteConnection* SqliteConnectionQueue::connection() {
    if (!connection_) {
        std::string error;
        connection_ = SqliteConnection::open(path_, error);
        if (!connection_) {
            OST_LOG("Error: Could not open database. Details: {}", error);
            return nullptr;
        }
        if (auto installed = SqliteTextFunctions::install(connection_->handle(), textLocaleId_);
            !installed.ok()) {
            // The connection stays in use after this, but a query that names the missing collation
            // or function fails.
            OST_LOG("Error: Could not install the text comparisons. Details: {}", installed.message);
        }
    }
    return &*connection_;
}

void SqliteConnectionQueue::inDatabase(const std::function<void(SqliteConnection*)>& work) {
    queue_.sync([&] { work(connection()); });
}

bool SqliteConnectionQueue::inTransaction(
    const std::function<void(SqliteConnection& db, bool& rollback)>& work) {
    // Stays false when the database cannot be opened, since the lambda then returns before the
    // work is called.
    bool committed = false;
    queue_.sync([&] {
        SqliteConnection* db = connection();
        if (db == nullptr) {
            return;
        }
        // Tells the failures apart in the log: still false afterwards means that BEGIN failed and
        // the work was never called.
        bool workRan = false;
        SqliteStatus result = db->inImmediateTransaction([&] {
            workRan = true;
            bool rollback = false;
            work(*db, rollback);
            return !rollback;
        });
        if (!result.ok()) {
            OST_LOG("Error: The transaction {}. Details: {}", workRan ? "did not commit" : "could not begin",
                    result.message);
        }
        // A successful ROLLBACK is ok too, so true does not prove that anything was written.
        committed = result.ok();
    });
    return committed;
}

}  // namespace ost
