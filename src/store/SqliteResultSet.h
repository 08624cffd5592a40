#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "SqliteStatement.h"
#include "model/ResultSet.h"

namespace ost {

// The row a statement is positioned on, read by column name. Column names are looked up once per
// statement (case-insensitively, as SQLite names them); when two columns share a name the last one
// counts. Reading an unknown column gives NULL.
class SqliteResultSet final : public ResultSet {
  public:
    explicit SqliteResultSet(const SqliteStatement& statement);

    bool hasColumn(std::string_view column) const override;
    bool isNull(std::string_view column) const override;
    std::optional<std::string> text(std::string_view column) const override;
    int64_t integer(std::string_view column) const override;
    double real(std::string_view column) const override;

    // The column's index, or -1.
    int indexOf(std::string_view column) const;

  private:
    sqlite3_stmt* statement_;
    std::vector<std::string> names_;  // by index; a shadowed duplicate is left empty
    // Records read their columns in declaration order, which is mostly the table's order, so the
    // search starts just after the previous hit.
    mutable size_t nextGuess_ = 0;
};

}  // namespace ost
