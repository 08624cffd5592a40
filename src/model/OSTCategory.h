#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "FieldTable.h"
#include "ResultSet.h"

namespace ost {

// One category of a hotel's catalogue, identified within the hotel by its display order.
struct OSTCategory {
    std::optional<std::string> tesselCode;  // set by the service layer before mapping
    std::optional<std::string> name;
    std::optional<int64_t> displayOrder;

    static FieldTable<OSTCategory> fieldTable();
    static OSTCategory fromResultSet(const ResultSet& row);
};

}  // namespace ost
