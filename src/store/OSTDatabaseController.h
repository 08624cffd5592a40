#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "OSTFetchedResultsController.h"
#include "SqliteConnection.h"
#include "SqliteConnectionQueue.h"
#include "SqliteRecordBinder.h"
#include "model/FieldValue.h"

namespace ost {

// Owns the local cache database "qln.sqlite" in the documents folder: creates its tables at start,
// runs the table controllers' queries and transactions on the serialized connection queue, and wipes
// every row when the session ends. Three connections share the file: `db` for the schema and the wipe,
// the queue's own for every write, and a read-only one on which queries run on the caller's thread.
// Under WAL a query sees the last committed state, so it never meets a replacement half-written, and
// it does not wait for the queue: a keystroke's search costs the query alone, not two thread hand-offs.
class OSTDatabaseController {
  public:
    OSTDatabaseController();
    ~OSTDatabaseController();
    OSTDatabaseController(const OSTDatabaseController&) = delete;
    OSTDatabaseController& operator=(const OSTDatabaseController&) = delete;

    static OSTDatabaseController& shared();

    const std::filesystem::path& appDatabasePath() const { return databasePath_; }

    // Opens the plain connection (once) and runs the create script; failures are logged.
    void setupDatabase();

    // Runs `block` on the queue inside one transaction and returns when it has ended; false when it
    // could not begin or commit.
    bool runDatabaseBlockInTransaction(
        const std::function<void(SqliteConnection& db, bool& rollback)>& block);

    // One record per row of the query, with `values` bound to its parameters: on the caller's thread
    // through the read-only connection; on the queue's own connection inside work on the queue (which
    // must see its own transaction) or when the read-only one cannot be opened.
    template <RowRecord Record>
    OSTFetchedResultsController<Record> runFetchForClass(std::string_view selectSql,
                                                         std::span<const FieldValue> values = {}) {
        if (!dbQueue_.isCurrentThread()) {
            std::lock_guard lock(readMutex_);
            if (SqliteConnection* reader = readConnection()) {
                return OSTFetchedResultsController<Record>::fetchResultsControllerWithQuery(selectSql, values,
                                                                                            *reader);
            }
        }
        return OSTFetchedResultsController<Record>::fetchResultsControllerWithQuery(selectSql, values,
                                                                                    dbQueue_);
    }
    template <RowRecord Record>
    OSTFetchedResultsController<Record> runFetchForClass(std::string_view selectSql,
                                                         std::initializer_list<FieldValue> values) {
        return runFetchForClass<Record>(selectSql,
                                        std::span<const FieldValue>(values.begin(), values.size()));
    }

    // The record's values for the keys, in order, NULL in place of every unset value.
    template <BindableRecord Record>
    static std::vector<FieldValue> valuesOnObject(const Record& record, std::span<const std::string> keys) {
        return SqliteRecordBinder<Record>::valuesOnObject(record, keys);
    }

    // "?" followed by n - 1 times ",?"; a single "?" for n <= 1.
    static std::string toSqlArgumentHoldersWithNumHolders(int numHolders);

    // Replaces one scope of a table with `records`, in one transaction on the queue: the scope's
    // DELETE, then one INSERT per record in order, through one prepared statement bound afresh for
    // each. A row the schema refuses does not stop the others; failures are logged. Any other failure
    // (a full disk, a read-only file) rolls the whole replacement back, so the scope keeps its old
    // rows, and gives false, as does a transaction that cannot begin or commit.
    template <BindableRecord Record>
    bool replaceAllRows(std::string_view table, std::span<const std::string> columns,
                        std::string_view scopeDeleteSql, std::span<const FieldValue> scopeValues,
                        const std::vector<Record>& records) {
        std::string insertSql = insertStatement(table, columns);
        SqliteRecordBinder<Record> binder(columns);
        bool storageFailed = false;
        bool ended = runDatabaseBlockInTransaction([&](SqliteConnection& db, bool& rollback) {
            RowWriteLog writeLog(table, records.size(), storageFailed);
            writeLog.note(db.execute(scopeDeleteSql, scopeValues));
            if (!records.empty() && !storageFailed) {
                SqliteStatus status;
                auto insert = db.prepare(insertSql, status);
                writeLog.note(status);
                for (auto record = records.begin(); insert && record != records.end() && !storageFailed;
                     ++record) {
                    status = binder.bind(*insert, *record);
                    if (status.ok()) {
                        status = insert->step();
                    }
                    writeLog.note(status);
                    (void)insert->reset();
                }
            }
            rollback = storageFailed;
        });
        return ended && !storageFailed;
    }

    // Removes every row of every table; tables and indexes stay. Safe beside writes on the queue:
    // the whole wipe is one immediate transaction, tried again while the queue holds the write lock.
    void deleteAllData();

  private:
    // Brings a store made by an older app up to the create script's schema (columns added since).
    void upgradeOlderStore();

    // Collects the failures of one replacement so they are logged once, not once per row.
    class RowWriteLog {
      public:
        RowWriteLog(std::string_view table, size_t rowCount, bool& storageFailed)
            : table_(table), rowCount_(rowCount), storageFailed_(storageFailed) {}
        ~RowWriteLog();
        void note(const SqliteStatus& status);

      private:
        std::string_view table_;
        size_t rowCount_;
        size_t failures_ = 0;
        std::string firstFailure_;
        bool& storageFailed_;
    };

    static std::string insertStatement(std::string_view table, std::span<const std::string> columns);
    // The read-only connection, opened on first use; none when it cannot be opened (logged). Called
    // with readMutex_ held.
    SqliteConnection* readConnection();

    std::filesystem::path databasePath_;
    std::string textLocaleId_;  // the device's locale when the store opened: names sort and match by it
    std::mutex dbMutex_;        // the wipe may be started from more than one thread
    std::optional<SqliteConnection> db_;
    std::mutex readMutex_;  // one query at a time on the read-only connection
    std::optional<SqliteConnection> readDb_;
    SqliteConnectionQueue dbQueue_;
};

}  // namespace ost
