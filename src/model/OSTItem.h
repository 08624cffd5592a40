#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "FieldTable.h"
#include "ResultSet.h"

namespace ost {

// One requestable item of a hotel's catalogue.
struct OSTItem {
    std::optional<std::string> tesselCode;  // set on each item object by the service layer before mapping
    std::optional<std::string> code;
    std::optional<std::string> name;
    std::optional<std::string> itemDescription;
    std::optional<int64_t> popularityRank;
    std::optional<std::string> purchaseType;  // "complimentary", "borrow/buy" or another value
    std::optional<int64_t> maxOrder;

    static FieldTable<OSTItem> fieldTable();
    static OSTItem fromResultSet(const ResultSet& row);

    // `purchaseType` is "borrow/buy" in any letter case.
    bool isBorrowOrBuy() const;
    // More than one may be ordered at once; an unset `maxOrder` counts as 0.
    bool canAdjustQuantityForRequest() const;
};

}  // namespace ost
