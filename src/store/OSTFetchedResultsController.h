#pragma once

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "SqliteConnectionQueue.h"
#include "SqliteResultSet.h"
#include "model/FieldValue.h"
#include "model/ResultSet.h"
#include "platform/DebugLog.h"

namespace ost {

template <class Record>
concept RowRecord = requires(const ResultSet& row) {
    { Record::fromResultSet(row) } -> std::convertible_to<Record>;
};

// The records of one query, one per row in row order, built with the record type's `fromResultSet`.
// A query that fails yields no records (the failure is logged).
template <RowRecord Record>
class OSTFetchedResultsController {
  public:
    // Runs the query with its bound values as one operation on the queue.
    static OSTFetchedResultsController fetchResultsControllerWithQuery(std::string_view query,
                                                                       std::span<const FieldValue> values,
                                                                       SqliteConnectionQueue& queue) {
        OSTFetchedResultsController controller;
        queue.inDatabase([&](SqliteConnection* db) {
            if (db != nullptr) {
                controller.fetch(*db, query, values);
            }
        });
        return controller;
    }

    // Runs the query on the caller's thread through `db`, which the caller holds for this one query.
    static OSTFetchedResultsController fetchResultsControllerWithQuery(std::string_view query,
                                                                       std::span<const FieldValue> values,
                                                                       SqliteConnection& db) {
        OSTFetchedResultsController controller;
        controller.fetch(db, query, values);
        return controller;
    }

    const std::vector<Record>& allFetchedObjects() const& { return fetchedObjects_; }
    std::vector<Record> allFetchedObjects() && { return std::move(fetchedObjects_); }

  private:
    void fetch(SqliteConnection& db, std::string_view query, std::span<const FieldValue> values) {
        SqliteStatus status;
        auto statement = db.prepare(query, status);
        if (!statement) {
            OST_LOG("Error: Could not prepare the query. Details: {}", status.message);
            return;
        }
        if (status = statement->bindAll(values); !status.ok()) {
            OST_LOG("Error: Could not bind the query's values. Details: {}", status.message);
            return;
        }
        SqliteResultSet row(*statement);
        while ((status = statement->step()).hasRow()) {
            fetchedObjects_.push_back(Record::fromResultSet(row));
        }
        if (!status.ok()) {
            OST_LOG("Error: The query stopped early. Details: {}", status.message);
        }
    }

    std::vector<Record> fetchedObjects_;
};

}  // namespace ost
