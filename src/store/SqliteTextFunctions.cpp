/*
 * Gives a SQLite connection a collation backed by NaturalTextOrder and a one-argument function
 * backed by ost_foldedForSearch. After install has registered them, SQLite calls back into this
 * code while it runs queries, and once more to release the order object.
 */
#include "SqliteTextFunctions.h"

#include <memory>
#include <string_view>

#include "model/NaturalTextOrder.h"
#include "model/OSTStringAdditions.h"

namespace ost {

namespace {

int compareNaturally(void* order, int lengthA, const void* a, int lengthB, const void* b) {
    // SQLite passes lengths in bytes and does not promise a closing zero byte, so the views are
    // built from the lengths.
    return static_cast<const NaturalTextOrder*>(order)->compare(
        std::string_view(static_cast<const char*>(a), static_cast<size_t>(lengthA)),
        std::string_view(static_cast<const char*>(b), static_cast<size_t>(lengthB)));
}

void releaseOrder(void* order) {
    delete static_cast<NaturalTextOrder*>(order);
}

void foldForSearch(sqlite3_context* context, int /*argumentCount*/, sqlite3_value** arguments) {
    // NULL stays NULL, so a condition such as instr(...) > 0 is not true for an unset text.
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    // Asked for after the text, since fetching it may convert the value, a number for example, and
    // change its length.
    int length = sqlite3_value_bytes(arguments[0]);
    std::string folded = ost_foldedForSearch(std::string_view(text, static_cast<size_t>(length)));
    // The folded string is local to this call, so SQLite must take a copy.
    sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

}  // namespace

SqliteStatus SqliteTextFunctions::install(sqlite3* connection, const std::string& localeId) {
    auto order = std::make_unique<NaturalTextOrder>(localeId);
    int code = sqlite3_create_collation_v2(connection, collationName, SQLITE_UTF8, order.get(),
                                           compareNaturally, releaseOrder);
    if (code == SQLITE_OK) {
        order.release();  // the connection releases it when it closes (a failed registration does not)
        // SQLITE_DETERMINISTIC promises the same result for the same text, which lets SQLite
        // evaluate a call with constant arguments just once per statement.
        code = sqlite3_create_function_v2(connection, foldFunctionName, 1,
                                          SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                          foldForSearch, nullptr, nullptr, nullptr);
    }
    // Holds the code of whichever registration came last: the function is not tried when the
    // collation has failed.
    SqliteStatus status{code, {}};
    if (!status.ok()) {
        status.message = sqlite3_errmsg(connection);
    }
    return status;
}

}  // namespace ost
