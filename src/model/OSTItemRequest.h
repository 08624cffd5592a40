#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "FieldTable.h"
#include "OSTItem.h"
#include "ResultSet.h"

namespace ost {

// One item the guest asked for during a stay, with its quantity and processing status, and the item.
struct OSTItemRequest {
    OSTItem item;  // from the joined item row when read from the store; not mapped from JSON
    std::optional<std::string> tesselCode;         // set by the service layer
    std::optional<std::string> reservationNameId;  // set by the service layer
    std::optional<std::string> itemCode;
    std::optional<std::string> status;  // the service's own words, shown unchanged
    std::optional<int64_t> quantity;
    std::optional<int64_t> displayOrder;

    static FieldTable<OSTItemRequest> fieldTable();
    // Reads a row of the item-request query, which joins each request with its item: the request's
    // columns and the item's columns come from the same row.
    static OSTItemRequest fromResultSet(const ResultSet& row);
};

}  // namespace ost
