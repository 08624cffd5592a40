/*
 * Queries and replaces rows of the item table through the shared OSTDatabaseController. Each read
 * binds its values to a SELECT and hands the resulting vector to the success callback before
 * returning, so an empty vector is also how "nothing found" reaches the caller. Text search runs
 * in two stages: the text is first turned into a statement with a matching list of values, and
 * that pair is then run like the other reads. Writing goes the other way, deleting one property's
 * rows and storing the new list in a single replaceAllRows call.
 */
#include "OSTItemDatabaseController.h"

#include "OSTDatabaseController.h"
#include "model/OSTStringAdditions.h"
#include "model/RecordMapping.h"
#include "platform/AppContext.h"

namespace ost {

namespace {

// The white space a search word is trimmed of: tab and the Unicode space separators, UTF-8 encoded.
size_t whiteSpaceLengthAt(std::string_view text, size_t at) {
    // No entry is the beginning of another, so the first match is the only possible one. Line
    // breaks are not in the list and therefore count as text.
    static constexpr std::string_view spaces[] = {
        "\t",     " ",      "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004",
        "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u202F", "\u205F", "\u3000",
    };
    for (std::string_view space : spaces) {
        // The position must not lie past the end of the text, because substr would throw; isBlank
        // keeps to this with its loop condition.
        if (text.substr(at).starts_with(space)) {
            return space.size();
        }
    }
    // Zero can only mean "no white space here", since each entry is at least one byte long.
    return 0;
}

// Empty text counts as blank, which is what makes leading, trailing and doubled spaces in a search
// harmless.
bool isBlank(std::string_view text) {
    size_t at = 0;
    while (at < text.size()) {
        size_t length = whiteSpaceLengthAt(text, at);
        if (length == 0) {
            return false;
        }
        // Steps over the whole encoded character, for example three bytes for U+3000, so the next
        // comparison never starts inside one.
        at += length;
    }
    return true;
}

}  // namespace

OSTItemDatabaseController& OSTItemDatabaseController::shared() {
    return AppContext::current().shared<OSTItemDatabaseController>();
}

void OSTItemDatabaseController::fetchItemsForCategory(const OSTCategory& category,
                                                      const GroupedItemsCallback& onSuccess,
                                                      const FailureCallback& /*onFailure*/) {
    // The statement has two parameters, so an absent field still needs a value in its place, and
    // the order here must follow the order of the question marks.
    FieldValue tesselCode = category.tesselCode ? FieldValue(*category.tesselCode) : FieldValue();
    FieldValue displayOrder = category.displayOrder ? FieldValue(*category.displayOrder) : FieldValue();
    // A category is identified by property code and display order together, so equal display
    // orders in two properties stay apart. Only the item columns are selected, which keeps the
    // joined tables' columns out of the records.
    auto items =
        OSTDatabaseController::shared()
            .runFetchForClass<OSTItem>(
                "SELECT item.* FROM item INNER JOIN itemToCategory ON item.tesselCode = "
                "itemToCategory.tesselCode AND item.code = itemToCategory.itemCode INNER JOIN category ON "
                "itemToCategory.tesselCode = category.tesselCode AND itemToCategory.categoryDisplayOrder = "
                "category.displayOrder WHERE category.tesselCode = ? AND category.displayOrder = ? "
                "ORDER BY purchaseType, name COLLATE ost_natural",
                {tesselCode, displayOrder})
            .allFetchedObjects();
    // All three lists exist before sorting out begins, so callers can index 0 to 2 even when a
    // group, or the whole result, is empty. Appending keeps the row order inside each list.
    std::vector<std::vector<OSTItem>> groups(3);
    for (auto& item : items) {
        // The comparison is exact, so a value that differs only in case lands in the last group.
        size_t group = item.purchaseType == "complimentary" ? 0 : item.purchaseType == "borrow/buy" ? 1 : 2;
        groups[group].push_back(std::move(item));
    }
    onSuccess(std::move(groups));
}

void OSTItemDatabaseController::fetchPopularRequestItemsWithTesselCode(const std::string& tesselCode,
                                                                       const ItemsCallback& onSuccess,
                                                                       const FailureCallback& /*onFailure*/) {
    // The limit applies after the ordering, so a tie in rank for fifth place is decided by name.
    onSuccess(OSTDatabaseController::shared()
                  .runFetchForClass<OSTItem>("SELECT * FROM item WHERE tesselCode = ? ORDER BY "
                                             "popularityRank, name COLLATE ost_natural LIMIT 5",
                                             {FieldValue(tesselCode)})
                  .allFetchedObjects());
}

void OSTItemDatabaseController::fetchItemsWithTesselCode(const std::string& tesselCode,
                                                         std::string_view searchText,
                                                         const ItemsCallback& onSuccess,
                                                         const FailureCallback& /*onFailure*/) {
    SearchQuery query = generateSearchSqlWithTesselCode(tesselCode, searchText);
    onSuccess(OSTDatabaseController::shared()
                  .runFetchForClass<OSTItem>(query.sql, query.values)
                  .allFetchedObjects());
}

OSTItemDatabaseController::SearchQuery OSTItemDatabaseController::generateSearchSqlWithTesselCode(
    const std::string& tesselCode, std::string_view searchText) {
    // The property code fills the first parameter. From here on each added condition must append
    // exactly one value, or the parameters and values no longer line up.
    SearchQuery query{"SELECT * FROM item WHERE tesselCode = ?", {FieldValue(tesselCode)}};
    size_t start = 0;
    // The start may equal the size, for empty text or after a trailing space; the word is then
    // empty and the loop ends. For "red  wine" the words are "red", "" and "wine", giving two
    // conditions and three values with the property code.
    while (start <= searchText.size()) {
        size_t space = searchText.find(' ', start);
        std::string_view word =
            searchText.substr(start, space == std::string_view::npos ? space : space - start);
        if (!isBlank(word)) {
            // The word folded here once; each name is folded by the same function in the query.
            query.sql += " AND instr(ost_folded(name), ?) > 0";
            // Binding the word keeps quotes in it from altering the statement, and instr compares
            // literally, so a percent sign or underscore matches only itself.
            query.values.emplace_back(ost_foldedForSearch(word));
        }
        if (space == std::string_view::npos) {
            break;
        }
        start = space + 1;
    }
    // The ordering has to come after the last condition, so it is appended once the loop is done.
    query.sql += " ORDER BY name COLLATE ost_natural";
    return query;
}

bool OSTItemDatabaseController::replaceAllItemsForTesselCode(const std::string& tesselCode,
                                                             const std::vector<OSTItem>& items) {
    static const std::vector<std::string> columns = storedFieldNames<OSTItem>();
    // Only this property's rows are deleted. The items are not checked against the code here, and
    // one carrying another code would not be cleared by the next replacement for this property.
    const FieldValue scope[] = {FieldValue(tesselCode)};
    return OSTDatabaseController::shared().replaceAllRows(
        "item", columns, "DELETE FROM item WHERE tesselCode = ?", scope, items);
}

}  // namespace ost
