/*
 * Reads a statement's current row by column name. The constructor copies the names once; each
 * getter then finds its index through indexOf and asks SQLite for that column. The statement is
 * not owned: it must outlive this object and be positioned on a row when values are read.
 */
#include "SqliteResultSet.h"

namespace ost {

namespace {

// Folds only A to Z, so "RoomId" equals "roomid", while bytes outside ASCII must match exactly.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x != y) {
            if (x >= 'A' && x <= 'Z') {
                x = static_cast<char>(x - 'A' + 'a');
            }
            if (y >= 'A' && y <= 'Z') {
                y = static_cast<char>(y - 'A' + 'a');
            }
            if (x != y) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

SqliteResultSet::SqliteResultSet(const SqliteStatement& statement) : statement_(statement.handle()) {
    int count = statement.columnCount();
    names_.reserve(static_cast<size_t>(count));
    for (int column = 0; column < count; ++column) {
        std::string_view name = statement.columnName(column);
        // Columns id, name, ID end up as "", "name", "ID". The cleared name keeps its place, so
        // that positions here still equal SQLite's column indexes.
        for (auto& earlier : names_) {
            if (equalsIgnoringAsciiCase(earlier, name)) {
                earlier.clear();
            }
        }
        names_.emplace_back(name);
    }
}

int SqliteResultSet::indexOf(std::string_view column) const {
    size_t count = names_.size();
    // An empty name would otherwise match a cleared duplicate.
    if (column.empty()) {
        return -1;
    }
    for (size_t step = 0; step < count; ++step) {
        // The search wraps round: with 3 columns and the last hit at 2, nextGuess_ is 3 and 3 % 3
        // = 0 starts at the front. With no columns the loop body never runs, so nothing is divided
        // by zero.
        size_t index = (nextGuess_ + step) % count;
        if (equalsIgnoringAsciiCase(names_[index], column)) {
            nextGuess_ = index + 1;
            return static_cast<int>(index);
        }
    }
    return -1;
}

bool SqliteResultSet::hasColumn(std::string_view column) const {
    return indexOf(column) >= 0;
}

bool SqliteResultSet::isNull(std::string_view column) const {
    int index = indexOf(column);
    return index < 0 || sqlite3_column_type(statement_, index) == SQLITE_NULL;
}

std::optional<std::string> SqliteResultSet::text(std::string_view column) const {
    int index = indexOf(column);
    if (index < 0) {
        return std::nullopt;
    }
    // The text is fetched before its size because the fetch may convert the value, and the size
    // must be that of the converted text. Using the size also keeps embedded zero bytes.
    const unsigned char* value = sqlite3_column_text(statement_, index);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(value),
                       static_cast<size_t>(sqlite3_column_bytes(statement_, index)));
}

int64_t SqliteResultSet::integer(std::string_view column) const {
    int index = indexOf(column);
    // A stored NULL reads as 0 as well, just like an unknown column; isNull tells it from a real
    // 0, though not from an unknown column.
    return index < 0 ? 0 : sqlite3_column_int64(statement_, index);
}

double SqliteResultSet::real(std::string_view column) const {
    int index = indexOf(column);
    return index < 0 ? 0 : sqlite3_column_double(statement_, index);
}

}  // namespace ost
