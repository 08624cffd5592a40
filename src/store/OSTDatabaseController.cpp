#include "OSTDatabaseController.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "SqliteTextFunctions.h"
#include "platform/AppContext.h"
#include "platform/DebugLog.h"

namespace ost {

namespace {

constexpr int wipeAttempts = 10;

// Wraps a name in double quotes and doubles those inside it, so a"b becomes "a""b" and stays a
// single SQL identifier.
std::string quotedIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

// The schema's version, kept in SQLite's user_version. The create script makes the newest tables;
// a store made by an older app has its tables already and gets the columns added since, in order.
constexpr int kSchemaVersion = 2;

struct AddedColumn {
    int version;
    const char* table;
    const char* column;
    const char* type;
};

constexpr AddedColumn kAddedColumns[] = {
    {1, "property", "timeZone", "TEXT"},
    {2, "reservation", "bookedCheckOutTime", "REAL"},
    {2, "reservation", "bookedTaxiPickupTime", "REAL"},
};

std::optional<int> integerOf(SqliteConnection& db, const std::string& sql) {
    SqliteStatus status;
    auto statement = db.prepare(sql, status);
    if (!statement || !statement->step().hasRow()) {
        return std::nullopt;
    }
    return sqlite3_column_int(statement->handle(), 0);
}

std::filesystem::path databasePathInDocuments() {
    return AppContext::current().documentsDirectory() / "qln.sqlite";
}

}  // namespace

// The queue is built from the path and the locale, so both must stay declared before it in the
// class: members are initialised in declaration order.
OSTDatabaseController::OSTDatabaseController()
    : databasePath_(databasePathInDocuments()),
      textLocaleId_(AppContext::current().deviceSettings().localeId()),
      dbQueue_(databasePath_, textLocaleId_) {
    setupDatabase();
}

OSTDatabaseController::~OSTDatabaseController() = default;

OSTDatabaseController& OSTDatabaseController::shared() {
    return AppContext::current().shared<OSTDatabaseController>();
}

void OSTDatabaseController::setupDatabase() {
    std::lock_guard lock(dbMutex_);
    if (!db_) {
        std::string error;
        db_ = SqliteConnection::open(databasePath_, error);
        if (!db_) {
            debugLog(fmt::format("Error: Could not open database. Details: {}", error));
            return;
        }
        if (auto installed = SqliteTextFunctions::install(db_->handle(), textLocaleId_); !installed.ok()) {
            debugLog(
                fmt::format("Error: Could not install the text comparisons. Details: {}", installed.message));
        }
    }
    std::filesystem::path scriptPath = AppContext::current().resourcePath("sql/create.sql");
    std::ifstream file(scriptPath, std::ios::binary);
    std::stringstream script;
    script << file.rdbuf();
    if (!file) {
        debugLog(fmt::format("Error: Could not create tables if they didn't exist. Details: cannot read {}",
                             scriptPath.string()));
        return;
    }
    if (auto result = db_->executeScript(script.str()); !result.ok()) {
        debugLog(
            fmt::format("Error: Could not create tables if they didn't exist. Details: {}", result.message));
        return;
    }
    upgradeOlderStore();
}

void OSTDatabaseController::upgradeOlderStore() {
    SqliteConnection& db = *db_;
    std::optional<int> version = integerOf(db, "PRAGMA user_version");
    if (!version || *version >= kSchemaVersion) {
        return;
    }
    SqliteStatus ended = db.inImmediateTransaction([&] {
        for (const auto& added : kAddedColumns) {
            if (added.version <= *version) {
                continue;
            }
            // A store the create script has just made has the column already.
            auto present =
                integerOf(db, fmt::format("SELECT count(*) FROM pragma_table_info('{}') WHERE name = '{}'",
                                          added.table, added.column));
            if (present && *present > 0) {
                continue;
            }
            SqliteStatus status =
                db.execute(fmt::format("ALTER TABLE {} ADD COLUMN {} {}", quotedIdentifier(added.table),
                                       quotedIdentifier(added.column), added.type));
            if (!status.ok()) {
                OST_LOG("Error: Could not add {}.{}. Details: {}", added.table, added.column, status.message);
                return false;
            }
        }
        return db.execute(fmt::format("PRAGMA user_version = {}", kSchemaVersion)).ok();
    });
    if (!ended.ok()) {
        OST_LOG("Error: Could not upgrade the stored data. Details: {}", ended.message);
    }
}

// A null result sends the caller to the queue's connection instead. Nothing is remembered about
// the failure, so the next query tries to open the reader again.
SqliteConnection* OSTDatabaseController::readConnection() {
    if (!readDb_) {
        std::string error;
        readDb_ = SqliteConnection::openForReading(databasePath_, error);
        if (!readDb_) {
            OST_LOG("Error: Could not open the database for reading. Details: {}", error);
            return nullptr;
        }
        if (auto installed = SqliteTextFunctions::install(readDb_->handle(), textLocaleId_);
            !installed.ok()) {
            OST_LOG("Error: Could not install the text comparisons. Details: {}", installed.message);
        }
    }
    return &*readDb_;
}

bool OSTDatabaseController::runDatabaseBlockInTransaction(
    const std::function<void(SqliteConnection& db, bool& rollback)>& block) {
    return dbQueue_.inTransaction(block);
}

std::string OSTDatabaseController::toSqlArgumentHoldersWithNumHolders(int numHolders) {
    std::string holders = "?";
    // Starts at 1 because the first holder is already there: 3 gives "?,?,?".
    for (int i = 1; i < numHolders; ++i) {
        holders += ",?";
    }
    return holders;
}

// For table t with columns a and b this gives INSERT INTO t (a,b) VALUES (?,?). The names go in
// unquoted, so they must be plain identifiers.
std::string OSTDatabaseController::insertStatement(std::string_view table,
                                                   std::span<const std::string> columns) {
    return fmt::format("INSERT INTO {} ({}) VALUES ({})", table, fmt::join(columns, ","),
                       toSqlArgumentHoldersWithNumHolders(static_cast<int>(columns.size())));
}

void OSTDatabaseController::deleteAllData() {
    std::lock_guard lock(dbMutex_);
    if (!db_) {
        OST_LOG("Error: Could not delete the stored data. Details: the database is not open");
        return;
    }
    SqliteConnection& db = *db_;
    for (int attempt = 1; attempt <= wipeAttempts; ++attempt) {
        // Records a busy result met inside the block, which the status of the transaction itself
        // need not show.
        bool busy = false;
        SqliteStatus ended = db.inImmediateTransaction([&] {
            // The names are read to the end and the listing closed before anything is deleted.
            std::vector<std::string> tables;
            SqliteStatus status;
            auto listing = db.prepare("SELECT name FROM sqlite_master WHERE type = 'table'", status);
            if (!listing) {
                OST_LOG("Error: Could not list the tables. Details: {}", status.message);
                busy = status.isBusy();
                return false;
            }
            while ((status = listing->step()).hasRow()) {
                std::string_view name(
                    reinterpret_cast<const char*>(sqlite3_column_text(listing->handle(), 0)));
                // Leaves out SQLite's own tables, such as sqlite_sequence, and any name containing
                // "_idx". Kept names are copied, since the text SQLite returns lasts only until
                // the next step.
                if (!name.starts_with("sqlite_") && name.find("_idx") == std::string_view::npos) {
                    tables.emplace_back(name);
                }
            }
            listing.reset();
            for (const auto& table : tables) {
                status = db.execute("DELETE FROM " + quotedIdentifier(table));
                if (status.isBusy()) {
                    busy = true;
                    return false;
                }
                // Any failure other than busy costs only this table: it is logged and the
                // remaining tables are still emptied.
                if (!status.ok()) {
                    OST_LOG("Error: Could not delete the rows of {}. Details: {}", table, status.message);
                }
            }
            return true;
        });
        if (ended.ok() && !busy) {
            return;
        }
        // Only a busy database is worth another attempt; other transaction errors end the wipe at
        // once.
        if (!ended.isBusy() && !busy) {
            OST_LOG("Error: Could not delete the stored data. Details: {}", ended.message);
            return;
        }
        // After the first busy attempt this logs attempt 2 of 10; after the tenth the loop ends
        // and the final error is logged.
        if (attempt < wipeAttempts) {
            OST_LOG("The database is busy; deleting the stored data again (attempt {} of {})", attempt + 1,
                    wipeAttempts);
        }
    }
    OST_LOG("Error: Could not delete the stored data. Details: the database stayed busy");
}

OSTDatabaseController::RowWriteLog::~RowWriteLog() {
    if (failures_ > 0) {
        // The extra one counts the scope's DELETE, so replacing 5 records reports 6 statements.
        OST_LOG("Error: {} of {} statements writing {} failed. First failure: {}", failures_, rowCount_ + 1,
                table_, firstFailure_);
    }
}

void OSTDatabaseController::RowWriteLog::note(const SqliteStatus& status) {
    if (!status.ok()) {
        // A row the schema refuses is that row's fault; anything else is the store's.
        if ((status.code & 0xff) != SQLITE_CONSTRAINT) {
            storageFailed_ = true;
        }
        // Counts each failure but keeps only the first message, as later ones often follow from
        // it.
        if (failures_++ == 0) {
            firstFailure_ = status.message;
        }
    }
}

}  // namespace ost
