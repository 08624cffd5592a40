#pragma once

#include <sqlite3.h>

#include <string>

#include "SqliteStatus.h"

namespace ost {

// The locale-aware text comparisons the app's queries use, installed on each connection:
//  - the collation `ost_natural`: the locale's alphabetical order with numbers compared by value
//    (`ORDER BY name COLLATE ost_natural`);
//  - the function `ost_folded(text)`: the text case folded and without accents, for matching a search
//    word folded the same way (`instr(ost_folded(name), ?) > 0`).
// Each connection gets its own collator, released when the connection closes.
class SqliteTextFunctions {
  public:
    static constexpr const char* collationName = "ost_natural";
    static constexpr const char* foldFunctionName = "ost_folded";

    static SqliteStatus install(sqlite3* connection, const std::string& localeId);
};

}  // namespace ost
