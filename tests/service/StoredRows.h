#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "store/OSTDatabaseController.h"

namespace ost::test {

// Every row of a table of the app's database, each as "table|value|value...", read through a
// connection of its own so the test sees what was committed.
inline std::vector<std::string> storedRows(const char* table) {
    std::vector<std::string> rows;
    sqlite3* database = nullptr;
    auto path = OSTDatabaseController::shared().appDatabasePath().string();
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(database);
        return {"cannot open " + path};
    }
    sqlite3_stmt* statement = nullptr;
    std::string sql = std::string("SELECT * FROM ") + table;
    if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row = table;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const unsigned char* text = sqlite3_column_text(statement, column);
                row += '|';
                row += text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
            }
            rows.push_back(std::move(row));
        }
    } else {
        rows.push_back("cannot read " + std::string(table));
    }
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return rows;
}

}  // namespace ost::test
