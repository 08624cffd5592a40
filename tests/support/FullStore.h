#pragma once

#include "store/OSTDatabaseController.h"

namespace ost::test {

// While it lives, the current context's database cannot grow past its present size, as on a full
// disk: a write that needs a new page fails. (SQLite keeps the limit at no less than the present size.)
// Running as root, a read-only folder would not stop a write, so this is how tests fill the disk.
class FullStore {
  public:
    FullStore() { limitPageCount("PRAGMA max_page_count = 1"); }
    ~FullStore() { limitPageCount("PRAGMA max_page_count = 1073741823"); }
    FullStore(const FullStore&) = delete;
    FullStore& operator=(const FullStore&) = delete;

  private:
    static void limitPageCount(const char* pragma) {
        (void)OSTDatabaseController::shared().runDatabaseBlockInTransaction(
            [pragma](SqliteConnection& db, bool&) { (void)db.executeScript(pragma); });
    }
};

}  // namespace ost::test
