#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "store/OSTDatabaseController.h"
#include "store/SqliteConnection.h"
#include "support/TestContext.h"

namespace ost::test {

// A fresh context with its own database file, and a second, independent connection to that file for
// looking at the rows exactly as stored.
class StoreTest : public ::testing::Test {
  protected:
    OSTDatabaseController& database() { return OSTDatabaseController::shared(); }

    // The first column of every row of the query, as text; "NULL" for SQL NULL.
    std::vector<std::string> column(const std::string& sql) {
        std::string error;
        auto db = SqliteConnection::open(database().appDatabasePath(), error);
        EXPECT_TRUE(db) << error;
        std::vector<std::string> values;
        if (!db) {
            return values;
        }
        SqliteStatus status;
        auto statement = db->prepare(sql, status);
        EXPECT_TRUE(statement) << status.message;
        if (!statement) {
            return values;
        }
        while ((status = statement->step()).hasRow()) {
            const unsigned char* text = sqlite3_column_text(statement->handle(), 0);
            values.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "NULL");
        }
        EXPECT_TRUE(status.ok()) << status.message;
        return values;
    }

    int64_t rowCount(const std::string& table) {
        return std::stoll(column("SELECT COUNT(*) FROM " + table).at(0));
    }

    void executeRaw(const std::string& sql) {
        std::string error;
        auto db = SqliteConnection::open(database().appDatabasePath(), error);
        ASSERT_TRUE(db) << error;
        auto result = db->executeScript(sql);
        ASSERT_TRUE(result.ok()) << result.message;
    }

    TestContext context_;
};

}  // namespace ost::test
