#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "SqliteConnection.h"
#include "platform/SerialQueue.h"

namespace ost {

// A connection that only one thread ever uses: the queue's own worker. Every operation runs there,
// one at a time, and blocks its caller until it has finished. The connection is opened on first use.
class SqliteConnectionQueue {
  public:
    // Texts compare in the order of `textLocaleId` (see SqliteTextFunctions).
    SqliteConnectionQueue(std::filesystem::path path, std::string textLocaleId);
    ~SqliteConnectionQueue();
    SqliteConnectionQueue(const SqliteConnectionQueue&) = delete;
    SqliteConnectionQueue& operator=(const SqliteConnectionQueue&) = delete;

    // `work` gets the connection, or none when it could not be opened (already logged).
    void inDatabase(const std::function<void(SqliteConnection*)>& work);

    // Runs `work` inside one immediate transaction; it commits unless `work` sets the roll-back flag.
    // Nothing runs when the transaction cannot be begun; that and a failed commit are logged. True
    // when the transaction ended as `work` asked: committed, or rolled back at its request.
    bool inTransaction(const std::function<void(SqliteConnection& db, bool& rollback)>& work);

    // True on the queue's worker, that is inside work sent to this queue.
    bool isCurrentThread() const { return queue_.isCurrentThread(); }

  private:
    SqliteConnection* connection();

    std::filesystem::path path_;
    std::string textLocaleId_;
    std::optional<SqliteConnection> connection_;  // touched only on the worker
    SerialQueue queue_;                           // declared last: it stops before the connection closes
};

}  // namespace ost
