/*
 * Binds the members of a catalogue item to their names and service keys, builds an item from a
 * store row, and answers two questions about how it may be requested.
 */
#include "OSTItem.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "RecordMapping.h"

namespace ost {

namespace {

using I = OSTItem;

const std::array<Field<I>, 7> fields{{
    {"tesselCode", "tessel_code", &I::tesselCode},
    {"code", "code", &I::code},
    {"name", "name", &I::name},
    {"itemDescription", "description", &I::itemDescription},
    {"popularityRank", "popularity_rank", &I::popularityRank},
    {"purchaseType", "purchase_type", &I::purchaseType},
    {"maxOrder", "max_order", &I::maxOrder},
}};

}  // namespace

FieldTable<OSTItem> OSTItem::fieldTable() {
    return fields;
}

OSTItem OSTItem::fromResultSet(const ResultSet& row) {
    return recordFromResultSet<OSTItem>(row);
}

bool OSTItem::isBorrowOrBuy() const {
    constexpr std::string_view borrowOrBuy = "borrow/buy";
    // The four-iterator std::equal also compares lengths, so "borrow" fails while "Borrow/Buy"
    // matches. Only the item's text is lower-cased, so the constant must stay in lower case.
    return purchaseType &&
           std::equal(purchaseType->begin(), purchaseType->end(), borrowOrBuy.begin(), borrowOrBuy.end(),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == b; });
}

bool OSTItem::canAdjustQuantityForRequest() const {
    return maxOrder.value_or(0) > 1;
}

}  // namespace ost
